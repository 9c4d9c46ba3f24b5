/*
 * Runs a wire from a gate's port to the pointer in content coordinates. Press fixes the source,
 * the start and the set of valid ids; each move updates the end and looks up the target, which
 * marks and release then use.
 */
#include "ui/canvas/gestures/link_drag.hpp"

#include "ui/canvas/canvas_marks.hpp"
#include "ui/style/colors.hpp"

namespace zorvi::ui {

LinkDrag LinkDrag::press(NodeRef gate, const Pointer& at, const CanvasFrame& frame,
                         std::unordered_set<std::string> valid) {
    const SceneNode& node = nodeAt(frame.scene, gate);
    LinkDrag wire;
    wire.sourceGate_ = node.nodeId;
    wire.start_ = portCentre(node, frame.origins[gate.layer]);
    wire.end_ = at.content;
    wire.valid_ = std::move(valid);
    return wire;
}

GestureOutcome LinkDrag::move(const Pointer& at, const CanvasFrame& frame) {
    end_ = at.content;
    // Replaced on every move, so leaving a node also drops it as target and a release there does
    // nothing.
    target_ = wireTargetAt(frame.scene, at.content, frame.origins, valid_);
    return {};
}

// The target is the one the last move found.
GestureOutcome LinkDrag::release(const Pointer& at, const CanvasFrame&) const {
    if (!target_) return {};
    return OpenWireMenu{*target_, sourceGate_, at.screen};
}

GestureMarks LinkDrag::marks(const CanvasFrame& frame) const {
    GestureMarks marks;
    const CanvasScene& scene = frame.scene;
    for (std::size_t l = 0; l < scene.layers.size(); ++l)
        for (std::size_t i = 0; i < scene.layers[l].nodes.size(); ++i) {
            const SceneNode& node = scene.layers[l].nodes[i];
            const bool regular = node.role == InstanceRole::Gate || node.role == InstanceRole::Leaf;
            // The set holds node ids, not occurrences, so a node drawn in several places is
            // outlined at each of them.
            if (!regular || !valid_.contains(node.nodeId)) continue;
            // An empty target_ compares unequal to every NodeRef, so nothing is accented then.
            const bool under = target_ == NodeRef{l, i};
            marks.shapes.push_back(outlineAround(node, frame.origins[l], 4,
                                                 under ? palette::accent : palette::highlight,
                                                 under ? 2.6 : 1.8));
        }
    // Added last, after the outlines.
    marks.shapes.push_back(wireLine(start_, end_));
    return marks;
}

} // namespace zorvi::ui
