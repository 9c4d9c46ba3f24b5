#pragma once
// Where a gate's connector meets one of its inputs: the top of the shape the
// input is drawn with. The canvas and the exported picture both end their
// connectors here, so the two cannot disagree.

#include "ui/drawing/primitives.hpp"
#include "ui/model/node.hpp"

#include <optional>

namespace zorvi::ui::draw {

// For an input centred at `childY`; `transferSymbol` for a transfer reference
// or marker, none for `kind` when the node is unknown.
inline double connectorEndY(double childY, bool transferSymbol, std::optional<NodeKind> kind) {
    if (transferSymbol) return childY - geometry::transferHalfHeight;
    if (kind == NodeKind::Top || kind == NodeKind::Intermediate)
        return childY - geometry::gateBoxHeight / 2;
    if (kind == NodeKind::Conditional) return childY - geometry::conditionalHalfHeight;
    if (kind == NodeKind::Undeveloped) return childY - geometry::undevelopedHalfHeight;
    return childY - geometry::basicRadius; // basic events, and unknown nodes alike
}

} // namespace zorvi::ui::draw
