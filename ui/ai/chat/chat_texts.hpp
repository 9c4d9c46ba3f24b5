/*
 * Keeps the visible wording in one place as compile-time UTF-8 strings. Some are templates: the
 * code that shows them replaces marks such as {id} or {n} by plain text search, so a mark renamed
 * here but not there would appear literally on screen.
 */
#pragma once
// The chat panel's texts.

namespace zorvi::ui::ai::chat_texts {

inline constexpr const char* kNoModel = "未设置模型";
inline constexpr const char* kNewChat = "新对话";
inline constexpr const char* kSettings = "AI 设置";
inline constexpr const char* kCollapse = "收起";
inline constexpr const char* kExpand = "展开 AI 对话";
inline constexpr const char* kRailWord = "AI";
inline constexpr const char* kResizeTitle = "拖动调整宽度";
inline constexpr const char* kEmpty = "描述系统让我生成事故树，或问关于当前这棵树的问题。";
inline constexpr const char* kPlaceholder = "描述系统让我生成事故树，或问关于当前这棵树的问题…";
inline constexpr const char* kYou = "你";
inline constexpr const char* kReasoning = "Reasoning";
inline constexpr const char* kThinkingNow = "思考中…";
inline constexpr const char* kConfirm = "确认";
// ChoiceBox puts the number of checked options for {n}: with three checked the button reads 确认（3）.
inline constexpr const char* kConfirmCount = "确认（{n}）";
inline constexpr const char* kSkip = "跳过";
// Goes into a rich text label without escaping, so it must stay free of HTML's special characters.
inline constexpr const char* kMulti = "（可多选）";
inline constexpr const char* kQuestionMark = "？";
inline constexpr const char* kDetail = "（{detail}）";
inline constexpr const char* kSelection = "▸ 当前：{id}「{label}」";
inline constexpr const char* kClearSelection = "取消选中";
inline constexpr const char* kRemoveImage = "移除图片";
inline constexpr const char* kMentionChip = "@{id}「{label}」";
inline constexpr const char* kRemoveMention = "移除 {id}";
inline constexpr const char* kUploadImage = "上传图片";
inline constexpr const char* kUploadDocument = "上传文档";
inline constexpr const char* kNoVision = "当前模型不支持图片，请切换到支持视觉的模型";
// Serves both as a tooltip and as the right-hand part of the disabled document entry in the add
// menu.
inline constexpr const char* kComingSoon = "即将支持";
inline constexpr const char* kThink = "思考";
inline constexpr const char* kDeepThink = "深度思考";
inline constexpr const char* kSend = "发送";
inline constexpr const char* kStop = "停止";

} // namespace zorvi::ui::ai::chat_texts
