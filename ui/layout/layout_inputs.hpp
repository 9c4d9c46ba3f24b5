#pragma once
// Whether an edit can move anything in the drawing. Labels, probabilities,
// gate types and descriptions change no position; the layout is computed
// from the top event, the break blocks and each node's kind, inputs and
// condition alone, so two documents that agree on those lay out the same.

#include "ui/model/project.hpp"

namespace zorvi::ui {

// True when layoutTree and layoutWithBlocks give `a` and `b` the same result.
// Cheap after an edit: unchanged nodes are shared between document versions
// and only the places an edit touched are compared. False may also mean that
// the documents hold their nodes in different places.
bool sameLayoutInputs(const Project& a, const Project& b);

} // namespace zorvi::ui
