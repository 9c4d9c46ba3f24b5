#pragma once
// The Chinese names of node kinds and gate types, as every view shows them.

#include "ui/model/node.hpp"

#include <optional>
#include <string_view>

namespace zorvi::ui {

// Inspector title, results view, the assistant's tree summary.
std::string_view kindLabel(NodeKind kind);
// Tooltip in the link picker.
std::string_view kindTooltipLabel(NodeKind kind);
// Short badge in the link picker.
std::string_view kindBadge(NodeKind kind);

// 与门, 或门, 表决门, 禁门; none for a type the system does not know.
std::optional<std::string_view> gateTypeLabel(GateType type);

} // namespace zorvi::ui
