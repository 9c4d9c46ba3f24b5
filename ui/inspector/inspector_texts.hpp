/*
 * Keeps wording apart from the widgets: fixed texts are constants, and sentences with a count or a
 * label in them are small functions. The constants are views of string literals, so they stay
 * valid for the whole run, while the functions return new strings. They hold UTF-8, which has to
 * be converted for Qt, as the panel does with qtString.
 */
#pragma once
// Every text the inspector and the link picker show, in one place.

#include <string>
#include <string_view>

namespace zorvi::ui::inspector_text {

inline constexpr std::string_view noSelection = "未选中节点";
inline constexpr std::string_view titleSeparator = " · ";
inline constexpr std::string_view nameCaption = "名称";
inline constexpr std::string_view gateCaption = "下级逻辑门";
// Goes before one of the next two: an And gate with a condition reads "已附条件 → 条件与门".
inline constexpr std::string_view conditionNotePrefix = "已附条件 → ";
inline constexpr std::string_view conditionedAnd = "条件与门";
inline constexpr std::string_view conditionedOr = "条件或门";
inline constexpr std::string_view voteKCaption = "表决数 k（满足几项即触发）";
inline constexpr std::string_view voteKField = "表决数 k";
inline constexpr std::string_view voteKUp = "▲";
inline constexpr std::string_view voteKUpName = "表决数加一";
inline constexpr std::string_view voteKDown = "▼";
inline constexpr std::string_view voteKDownName = "表决数减一";
inline constexpr std::string_view voteKTotalPrefix = "/ ";
inline constexpr std::string_view conditionCaption = "条件";
inline constexpr std::string_view removeCondition = "移除条件";
inline constexpr std::string_view addCondition = "＋ 添加条件事件";
inline constexpr std::string_view probCaption = "发生概率 q";
inline constexpr std::string_view probPlaceholder = "（未填）";
inline constexpr std::string_view probNotANumber = "不是数字，已清空概率";
// Shown for a number such as 1.5, which is committed all the same.
inline constexpr std::string_view probOutOfRange = "须为 0~1，计算与保存会失败";
inline constexpr std::string_view expandDirect = "✦ 展开一层";
inline constexpr std::string_view expandFull = "✦ 整棵子树";
inline constexpr std::string_view deleteOccurrence = "删除节点";

// Written at every update, but visible only for a shared node.
inline std::string sharedNotice(int occurrences) {
    return "此节点在 " + std::to_string(occurrences) + " 处共享，编辑会同步到全部";
}

inline std::string deleteEverywhere(int occurrences) {
    return "从所有位置删除（" + std::to_string(occurrences) + " 处）";
}

inline constexpr std::string_view pickerClose = "×";
inline constexpr std::string_view pickerCloseName = "关闭";
inline constexpr std::string_view pickerSearchPlaceholder = "搜索编号或名称…";
inline constexpr std::string_view pickerNoMatch = "无匹配节点";

// The label is copied into a string because a literal and a string_view cannot be joined with +.
inline std::string pickerTitle(std::string_view gateLabel) {
    return "引用已有节点作为「" + std::string(gateLabel) + "」的子节点";
}

} // namespace zorvi::ui::inspector_text
