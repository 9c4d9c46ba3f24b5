/*
 * Fixed Chinese wording for the export dialog, held as string_view constants over literals. Being
 * inline and constexpr, they need no start-up code, and each stays one shared object however many
 * sources include the header. Most are complete labels, but the two ending in a full-width colon
 * are prefixes that expect a reason after them. The dialog's tests spell out several of these
 * texts literally, so a changed wording has to be changed there too.
 */
#pragma once
// The export dialog's texts.

#include <string_view>

namespace zorvi::ui::exporting::text {

inline constexpr std::string_view title = "导出";
inline constexpr std::string_view close = "关闭";
inline constexpr std::string_view contentHeading = "导出内容";
inline constexpr std::string_view treeCard = "树图";
inline constexpr std::string_view treeCardSub = "PNG / SVG，插入评价报告";
inline constexpr std::string_view tableCard = "数据表格";
inline constexpr std::string_view tableCardSub = "割集/径集/重要度/事件对照 · xlsx";
inline constexpr std::string_view mefCard = "Open-PSA MEF";
inline constexpr std::string_view mefCardSub = "与其他分析工具交换事故树 · xml";
inline constexpr std::string_view fileNameHeading = "文件名";
inline constexpr std::string_view fileNamePlaceholder = "文件名（不含扩展名）";
inline constexpr std::string_view formatHeading = "格式";
inline constexpr std::string_view scaleHeading = "分辨率（PNG）";
inline constexpr std::string_view labelHeading = "节点显示";
inline constexpr std::string_view fullLabels = "完整名称";
inline constexpr std::string_view idLabels = "仅编号";
inline constexpr std::string_view blocksHeading = "断块布局";
inline constexpr std::string_view merged = "合并为一张";
inline constexpr std::string_view perBlock = "每块一张";
inline constexpr std::string_view captionHeading = "图题（可选）";
inline constexpr std::string_view captionPlaceholder = "如：图 4-2 …事故树";
inline constexpr std::string_view tableNote =
    "导出 xlsx，含四表：最小割集、最小径集、重要度、事件对照。导出前会先运行一次计算。";
inline constexpr std::string_view mefNote =
    "导出 Open-PSA 模型交换格式（MEF）的 XML：与门、或门、表决门和各事件的概率；禁门写作与门，"
    "带条件事件的门写作其逻辑与条件事件之与。顶事件到达不了的节点不导出。";
inline constexpr std::string_view previewCaption = "预览";
inline constexpr std::string_view previewBlockLabel = "预览分块";
inline constexpr std::string_view mainPicture = "主图";
inline constexpr std::string_view tableSide = "数据表格（xlsx）· 四表";
inline constexpr std::string_view mefSide = "Open-PSA MEF（xml）· 事故树";
inline constexpr std::string_view cancel = "取消";
inline constexpr std::string_view exportButton = "导出";
// Replaces the confirm button's text while an export runs; the button is disabled for that time
// and gets its usual text back afterwards.
inline constexpr std::string_view exporting = "导出中…";
inline constexpr std::string_view failed = "导出失败：";
// A prefix: the compute errors follow it, joined by "；".
inline constexpr std::string_view fixTreeFirst = "先修正树再导表：";
// Takes the place of the error list after the prefix above when there is none.
inline constexpr std::string_view computeFailed = "计算未通过";
inline constexpr std::string_view untitled = "未命名";

} // namespace zorvi::ui::exporting::text
