#pragma once
// The engine input built from a document: what `analyze_tree` is given when the
// editor, the assistant or the CLI analyses a project.

#include "ui/model/project.hpp"
#include "zorvi/engine/model.hpp"

namespace zorvi::ui {

// The engine input JSON: every node in node-map order, unreachable ones too. A
// gate with a condition becomes an AND of the condition and an "<id>__base" gate
// over its other inputs (an AND keeps the condition among its own inputs); a
// vote gate without `k` votes 1.
Json toEngineTreeJson(const Project& project);

// The same tree decoded; throws engine::DecodeError when the document holds a
// gate the engine cannot read (an unknown type, a `k` that is not a count).
engine::Tree toEngineTree(const Project& project);

} // namespace zorvi::ui
