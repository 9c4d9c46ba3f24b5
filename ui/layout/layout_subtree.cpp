#include "ui/layout/layout_subtree.hpp"

#include "ui/layout/expansion_rules.hpp"
#include "ui/model/project.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zorvi::ui {
namespace {

constexpr double rowHeight = 120;
// A condition event hangs beside its gate, between the gate's row and its inputs' row.
constexpr double conditionDrop = 54;

// The outline of a sub-tree. Rows are stored deepest first so that a gate
// adds its own row in constant time, and relative to `offset` so that moving
// a whole sub-tree sideways costs nothing.
struct Row {
    double left;
    double right;
};
struct Contour {
    std::vector<Row> rows;
    double offset = 0;

    double left(std::size_t fromRoot) const {
        return rows[rows.size() - 1 - fromRoot].left + offset;
    }
    double right(std::size_t fromRoot) const {
        return rows[rows.size() - 1 - fromRoot].right + offset;
    }
};

// One drawn occurrence. Its x is relative to a frame (the coordinates of the
// sub-tree it roots); a frame is placed within its parent's frame by `shift`,
// so a sub-tree is moved by changing one number and the absolute x values are
// summed once at the end.
struct Slot {
    std::string_view id;
    std::int32_t parent; // -1 for the root
    double shift;
    double x;
    double y;
    bool transfer;
    Xfer xfer;
};

// A gate whose inputs are being laid out.
struct Pending {
    std::int32_t slot;
    const Node* node;
    std::optional<std::string_view> condition;
    std::size_t next; // index into the gate's children
    Contour merged;
    bool hasMerged;
    double firstX; // the first and last input's root x, in the merged frame
    double lastX;
};

// The layout runs on an explicit stack rather than by recursion, so that no
// document can exhaust the call stack.
class SubtreeBuilder {
public:
    SubtreeBuilder(const std::vector<std::string>& path, SubtreeContext& context)
        : path_(path)
        , context_(context)
        , metrics_(context.metrics) {}

    SubtreeLayout run() {
        std::optional<Contour> done = visit(path_.back(), -1);
        std::int32_t doneSlot = 0;
        while (true) {
            if (done) {
                if (stack_.empty()) return output(*done);
                deliver(std::move(*done), doneSlot);
                done.reset();
            }
            Pending& gate = stack_.back();
            const auto& children = gate.node->children();
            while (gate.next < children.size() && children[gate.next] == gate.condition)
                ++gate.next;
            if (gate.next < children.size()) {
                const std::string& child = children[gate.next++];
                const std::int32_t parent = gate.slot;
                doneSlot = static_cast<std::int32_t>(slots_.size());
                done = visit(child, parent); // may push onto the stack
            } else {
                doneSlot = gate.slot;
                done = finish(gate);
                stack_.pop_back();
            }
        }
    }

private:
    double halfWidth(const Node* node) const {
        if (node == nullptr) return metrics_.leafHW;
        switch (node->kind()) {
        case NodeKind::Top:
            return metrics_.topHW;
        case NodeKind::Intermediate:
            return metrics_.gateHW;
        default:
            return metrics_.leafHW;
        }
    }

    std::int32_t addSlot(std::string_view id, std::int32_t parent, double x, double y) {
        slots_.push_back({id, parent, 0, x, y, false, Xfer::None});
        return static_cast<std::int32_t>(slots_.size() - 1);
    }

    Contour single(double left, double right) const { return Contour{{{left, right}}, 0}; }

    // Starts the node `id` below the slot `parent`. Returns its outline when
    // it is finished at once; for a gate with inputs, pushes it and returns none.
    std::optional<Contour> visit(std::string_view id, std::int32_t parent) {
        ++context_.counter;
        const std::size_t depth = stack_.size();
        const double y = static_cast<double>(depth) * rowHeight;
        const std::int32_t slot = addSlot(id, parent, 0, y);
        const Node* node = context_.nodes.find(id);

        if (context_.breakSet != nullptr && context_.breakSet->contains(id) &&
            context_.blockRoot != id) {
            slots_[slot].xfer = Xfer::Out;
            return single(-metrics_.leafHW, metrics_.leafHW);
        }
        if (node != nullptr && isCutOff(*node, parent >= 0, path_.size() + depth, context_)) {
            slots_[slot].transfer = true;
            return single(-metrics_.leafHW, metrics_.leafHW);
        }
        if (node != nullptr && node->kind() == NodeKind::Intermediate)
            context_.seen.insert(node->id());

        const double hw = halfWidth(node);
        const std::optional<std::string_view> condition =
            node != nullptr ? conditionView(*node) : std::nullopt;
        if (node == nullptr || !hasInputs(*node, condition)) {
            Contour contour = single(-hw, hw);
            if (condition) {
                addSlot(*condition, slot, metrics_.condDX, y + conditionDrop);
                contour.rows[0].right = std::max(hw, metrics_.condDX + metrics_.condHW);
            }
            return contour;
        }
        stack_.push_back({slot, node, condition, 0, {}, false, 0, 0});
        return std::nullopt;
    }

    // Places a finished input to the right of the inputs before it.
    void deliver(Contour input, std::int32_t slot) {
        Pending& gate = stack_.back();
        const double rootX = slots_[slot].x;
        if (!gate.hasMerged) {
            gate.merged = std::move(input);
            gate.hasMerged = true;
            gate.firstX = gate.lastX = rootX;
            return;
        }
        Contour& merged = gate.merged;
        const std::size_t common = std::min(merged.rows.size(), input.rows.size());
        double shift = 0;
        for (std::size_t r = 0; r < common; ++r)
            shift = std::max(shift, merged.right(r) + metrics_.sibGap - input.left(r));
        input.offset += shift;
        slots_[slot].shift = shift;
        gate.lastX = shift + rootX;

        // Merge the shallower outline into the deeper one.
        if (input.rows.size() > merged.rows.size()) std::swap(merged, input);
        const std::size_t deep = merged.rows.size();
        for (std::size_t r = 0; r < common; ++r) {
            Row& row = merged.rows[deep - 1 - r];
            row.left = std::min(row.left + merged.offset, input.left(r)) - merged.offset;
            row.right = std::max(row.right + merged.offset, input.right(r)) - merged.offset;
        }
    }

    // Centres the gate over its first and last input and adds its own row.
    Contour finish(Pending& gate) {
        const double g = (gate.firstX + gate.lastX) / 2;
        Slot& slot = slots_[gate.slot];
        slot.x = g;
        const double y = slot.y;
        const double hw = halfWidth(gate.node);
        Contour contour = std::move(gate.merged);
        contour.rows.push_back({g - hw - contour.offset, g + hw - contour.offset});
        if (gate.condition) {
            addSlot(*gate.condition, gate.slot, g + metrics_.condDX, y + conditionDrop);
            // Only the right outline: the condition always sits to the right.
            const double edge = g + metrics_.condDX + metrics_.condHW - contour.offset;
            const std::size_t n = contour.rows.size();
            contour.rows[n - 1].right = std::max(contour.rows[n - 1].right, edge);
            if (n > 1) contour.rows[n - 2].right = std::max(contour.rows[n - 2].right, edge);
        }
        return contour;
    }

    SubtreeLayout output(const Contour& contour) const {
        SubtreeLayout out;
        out.instances.reserve(slots_.size());
        std::vector<double> frame(slots_.size());
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const Slot& slot = slots_[i];
            LayoutInstance instance;
            if (slot.parent < 0) {
                frame[i] = slot.shift;
                instance.path = path_;
            } else {
                frame[i] = frame[slot.parent] + slot.shift;
                const auto& parentPath = out.instances[slot.parent].path;
                instance.path.reserve(parentPath.size() + 1);
                instance.path.assign(parentPath.begin(), parentPath.end());
                instance.path.emplace_back(slot.id);
            }
            instance.nodeId = slot.id;
            instance.x = frame[i] + slot.x;
            instance.y = slot.y;
            instance.transfer = slot.transfer;
            instance.xfer = slot.xfer;
            out.instances.push_back(std::move(instance));
        }
        const std::size_t rows = contour.rows.size();
        out.left.reserve(rows);
        out.right.reserve(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            out.left.push_back(contour.left(r));
            out.right.push_back(contour.right(r));
        }
        return out;
    }

    const std::vector<std::string>& path_;
    SubtreeContext& context_;
    const LayoutMetrics metrics_;
    std::vector<Slot> slots_;
    std::vector<Pending> stack_;
};

} // namespace

SubtreeLayout layoutSubtree(const std::vector<std::string>& path, SubtreeContext& context) {
    return SubtreeBuilder(path, context).run();
}

TreeLayout normalizeLayout(SubtreeLayout layout) {
    TreeLayout result;
    result.instances = std::move(layout.instances);
    if (result.instances.empty()) return result;
    double minX = result.instances.front().x;
    for (const LayoutInstance& instance : result.instances) minX = std::min(minX, instance.x);
    for (LayoutInstance& instance : result.instances.edit()) {
        instance.x -= minX;
        result.width = std::max(result.width, instance.x);
        result.height = std::max(result.height, instance.y);
    }
    return result;
}

} // namespace zorvi::ui
