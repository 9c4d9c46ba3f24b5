/*
 * Labels for adding or linking child nodes, AI expansion, breaking a subtree off and zooming.
 * Being inline constexpr pointers to literals, they last for the whole run and nobody frees them.
 */
#pragma once
// The canvas's own texts, in one place.

namespace zorvi::ui::canvas_text {

inline constexpr const char* addChildHeading = "添加子节点";
inline constexpr const char* addIntermediate = "中间事件";
inline constexpr const char* addBasic = "基本事件";
inline constexpr const char* addUndeveloped = "未展开事件";
inline constexpr const char* linkExisting = "引用已有节点…";
inline constexpr const char* expandDirect = "✦ AI 展开一层";
inline constexpr const char* expandFull = "✦ AI 补全整棵子树";
inline constexpr const char* breakHere = "在此断开（转移）";
inline constexpr const char* unbreak = "取消断开";
inline constexpr const char* wireMove = "移动";
inline constexpr const char* wireLink = "引用";
inline constexpr const char* zoomOut = "缩小";
inline constexpr const char* zoomIn = "放大";
// Spells out its shortcuts (F, double-click on empty space, Shift+drag), so it must change with
// them.
inline constexpr const char* fit = "适应窗口（F / 双击空白）；Shift+拖 框选放大";
inline constexpr const char* resumeFollow = " 恢复跟随 AI";
inline constexpr const char* resumeFollowTip = "继续自动聚焦 AI 正在生成的节点";

} // namespace zorvi::ui::canvas_text
