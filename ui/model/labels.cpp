/*
 * Turns node kinds and gate types into fixed Chinese display text held in constexpr tables. Kinds
 * index their table directly by enum value, which a compile-time check makes sound, while gate
 * types are searched for by key, so a type without a row yields no label. The views returned point
 * at string literals and so outlive any caller.
 */
#include "ui/model/labels.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace zorvi::ui {

namespace {

struct KindLabels {
    NodeKind kind;
    std::string_view label;
    std::string_view tooltip;
    std::string_view badge;
};

constexpr std::array<KindLabels, 5> kKinds{{
    {NodeKind::Top, "顶事件", "顶事件", "顶"},
    {NodeKind::Intermediate, "中间事件", "中间事件", "中间"},
    {NodeKind::Basic, "基本事件", "基本事件", "基本"},
    {NodeKind::Undeveloped, "未展开事件", "未展开", "未展开"},
    {NodeKind::Conditional, "条件事件", "条件事件", "条件"},
}};

constexpr std::array<std::pair<GateType, std::string_view>, 4> kGateTypes{{
    {GateType::And, "与门"},
    {GateType::Or, "或门"},
    {GateType::Vote, "表决门"},
    {GateType::Inhibit, "禁门"},
}};

// Rows follow the enum's order, so a kind indexes its row.
constexpr bool rowsInEnumOrder() {
    // With the Basic and Undeveloped rows swapped, row 2 would hold kind 3 and the build would
    // stop.
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    return true;
}
static_assert(rowsInEnumOrder());

const KindLabels& labelsOf(NodeKind kind) {
    // A value cast from beyond the table makes at() throw std::out_of_range.
    return kKinds.at(static_cast<std::size_t>(kind));
}

} // namespace

std::string_view kindLabel(NodeKind kind) {
    return labelsOf(kind).label;
}
std::string_view kindTooltipLabel(NodeKind kind) {
    return labelsOf(kind).tooltip;
}
std::string_view kindBadge(NodeKind kind) {
    return labelsOf(kind).badge;
}

std::optional<std::string_view> gateTypeLabel(GateType type) {
    for (const auto& [key, label] : kGateTypes)
        if (key == type) return label;
    return std::nullopt;
}

} // namespace zorvi::ui
