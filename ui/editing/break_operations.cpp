/*
 * Edits break blocks on a copy of the project, leaving the one passed in untouched. Blocks form an
 * optional list of id and block pairs, searched linearly. Placing reports whether anything moved,
 * which lets a rearrangement without effect return no new project.
 */
#include "ui/editing/break_operations.hpp"

#include "ui/layout/arrange_blocks.hpp"

#include <algorithm>

namespace zorvi::ui {
namespace {

BreakBlock* findBlock(Breaks& breaks, std::string_view id) {
    const auto found = std::find_if(breaks.begin(), breaks.end(),
                                    [&](const auto& entry) { return entry.first == id; });
    return found == breaks.end() ? nullptr : &found->second;
}

// The smallest positive whole number no block uses.
double freeBlockNumber(const Breaks& breaks) {
    // With 1, 2 and 4 taken the result is 3, so numbers of removed blocks are used again.
    double n = 1;
    while (std::any_of(breaks.begin(), breaks.end(),
                       [&](const auto& entry) { return entry.second.n == n; }))
        ++n;
    return n;
}

// Moves the listed blocks; false when none of them moves.
bool place(Breaks& breaks, const BlockPositions& positions) {
    bool moved = false;
    for (const auto& [id, point] : positions) {
        BreakBlock* block = findBlock(breaks, id);
        // Ids without a block are skipped, and a block already at its target does not count as
        // moved.
        if (block == nullptr || (block->x == point.x && block->y == point.y)) continue;
        block->x = point.x;
        block->y = point.y;
        moved = true;
    }
    return moved;
}

} // namespace

std::optional<Project> toggleBreak(const Project& project, std::string_view id, DisplayMode mode) {
    const Node* node = project.nodes.find(id);
    if (node == nullptr || node->kind() != NodeKind::Intermediate) return std::nullopt;
    Project next = project;
    if (!next.breaks) next.breaks.emplace();
    Breaks& breaks = *next.breaks;
    const auto existing = std::find_if(breaks.begin(), breaks.end(),
                                       [&](const auto& entry) { return entry.first == id; });
    if (existing != breaks.end()) {
        // The remaining blocks keep their numbers and positions.
        breaks.erase(existing);
        return next;
    }
    // The number is computed before the entry is inserted. The zero coordinates are placeholders:
    // `arrangeBlocks` reads `next`, so the block must be in the list before the layout can give it
    // a place.
    breaks.emplace_back(std::string(id), BreakBlock{0, 0, freeBlockNumber(breaks)});
    place(breaks, arrangeBlocks(next, mode));
    return next;
}

std::optional<Project> moveBreak(const Project& project, std::string_view id, double x, double y) {
    if (!project.breaks) return std::nullopt;
    Project next = project;
    BreakBlock* block = findBlock(*next.breaks, id);
    if (block == nullptr) return std::nullopt;
    block->x = x;
    block->y = y;
    return next;
}

std::optional<Project> arrangeBreaks(const Project& project, const BlockPositions& positions) {
    if (!project.breaks) return std::nullopt;
    Project next = project;
    if (!place(*next.breaks, positions)) return std::nullopt;
    return next;
}

} // namespace zorvi::ui
