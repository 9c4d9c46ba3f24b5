/*
 * Builds the Chinese messages for refused imports and exports. The functions only set their
 * arguments into fixed sentences and keep no state; the conditions they describe are tested by
 * their callers. Most import messages open with the line prefix from at(), while those about the
 * file as a whole and the export ones go without it. Names taken from the file appear unchanged.
 */
#include "ui/interchange/mef_texts.hpp"

#include "ui/model/json_text.hpp"

#include <array>
#include <utility>

namespace zorvi::ui::mef {
namespace {

// The shared opening: at(12) gives "MEF 第 12 行：", and the message follows directly.
std::string at(long long line) {
    return "MEF 第 " + std::to_string(line) + " 行：";
}

// What the elements a fault tree cannot hold are, for the refusal.
std::string_view meaningOf(std::string_view element) {
    // The size is written out, so it has to change with the list: a larger number would leave
    // pairs of empty strings, a smaller one does not compile. Names match exactly, including case.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kMeanings{{
        {"not", "非"},
        {"xor", "异或"},
        {"nand", "与非"},
        {"nor", "或非"},
        {"iff", "同或"},
        {"imply", "蕴含"},
        {"cardinality", "基数门"},
        {"house-event", "房屋事件"},
        {"define-house-event", "房屋事件"},
        {"constant", "逻辑常量"},
        {"define-CCF-group", "共因失效组"},
        {"define-substitution", "替换"},
        {"define-event-tree", "事件树"},
        {"define-sequence", "序列"},
        {"define-initiating-event", "初始事件"},
        {"define-rule", "规则"},
        {"define-consequence", "后果"},
        {"define-consequence-group", "后果组"},
        {"define-alignment", "对齐"},
        {"define-extern-library", "外部函数库"},
    }};
    for (const auto& [name, meaning] : kMeanings)
        if (name == element) return meaning;
    // Empty means that there is no translation; the caller then leaves out the parentheses.
    return {};
}

// Avoids a format with six fixed decimals, which would show 1.0000001 as 1.000000, a value that
// looks in range.
std::string number(double value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

} // namespace

// For "xor" the element is followed by "（异或）"; an element outside the table is named by its tag
// alone. The closing words hold because readModel returns either a model or a message, never a
// partial model.
std::string unsupportedElement(long long line, std::string_view element) {
    const std::string_view meaning = meaningOf(element);
    std::string text = at(line) + "Zorvi 的事故树无法表示 <" + std::string(element) + ">";
    if (!meaning.empty()) text += "（" + std::string(meaning) + "）";
    return text + "，未导入任何内容";
}

// The kinds listed in the sentence must be kept in step with the branches of Reader::expression.
// It also serves a define-parameter that has no value.
std::string unsupportedExpression(long long line, std::string_view element) {
    return at(line) + "不支持的概率表达式 <" + std::string(element) +
           ">（只支持 float、int、exponential 和 parameter），未导入任何内容";
}

// Gives line and column itself instead of using at(), since the position stands within the
// sentence. The reason is passed on untranslated.
std::string notXml(long long line, long long column, std::string_view reason) {
    return "不是合法的 XML（第 " + std::to_string(line) + " 行第 " + std::to_string(column) +
           " 列）：" + std::string(reason);
}

std::string doctypeRefused(long long line) {
    return at(line) + "文件含有 DOCTYPE 声明，为安全起见不予读取";
}

std::string tooLarge(std::size_t maxBytes) {
    // The shift divides by 1048576 and rounds down, so 10485760 bytes read as 10 MiB and a limit
    // below one MiB would read as 0.
    return "MEF 文件大于 " + std::to_string(maxBytes >> 20) + " MiB，不予读取";
}

std::string tooDeep(long long line, std::size_t maxDepth) {
    return at(line) + "元素嵌套超过 " + std::to_string(maxDepth) + " 层，不予读取";
}

std::string notMef(std::string_view root) {
    return "不是 Open-PSA MEF 文件（根元素是 <" + std::string(root) + ">，应为 <opsa-mef>）";
}

std::string missingName(long long line, std::string_view element) {
    return at(line) + "<" + std::string(element) + "> 缺少 name 属性";
}

std::string notANumber(long long line, std::string_view attribute, std::string_view value) {
    return at(line) + std::string(attribute) + "=\"" + std::string(value) + "\" 不是数值";
}

std::string noInputs(long long line, std::string_view op) {
    return at(line) + "<" + std::string(op) + "> 没有输入";
}

// The number of inputs is the upper end of the allowed range, so the reader can call this only
// after all inputs are read.
std::string badAtLeast(long long line, std::size_t inputs) {
    return at(line) + "<atleast> 的 min 须为 1 到 " + std::to_string(inputs) + " 之间的整数";
}

std::string noFormula(long long line, std::string_view gate) {
    return at(line) + "门 " + std::string(gate) + " 没有公式";
}

// The line is that of the surplus formula, whereas noFormula gets the line of the gate itself.
std::string secondFormula(long long line, std::string_view gate) {
    return at(line) + "门 " + std::string(gate) + " 只能有一个公式";
}

std::string secondExpression(long long line, std::string_view event) {
    return at(line) + "事件 " + std::string(event) + " 只能有一个概率表达式";
}

std::string duplicate(long long line, std::string_view name, long long firstLine) {
    return at(line) + std::string(name) + " 重复定义（第 " + std::to_string(firstLine) +
           " 行已定义）";
}

std::string undefinedEvent(long long line, std::string_view name) {
    return at(line) + "引用了未定义的事件 " + std::string(name);
}

// Says what the name really is before what was expected; notABasicEvent is the same sentence with
// the two kinds exchanged.
std::string notAGate(long long line, std::string_view name) {
    return at(line) + std::string(name) + " 是基本事件，不是门";
}

std::string notABasicEvent(long long line, std::string_view name) {
    return at(line) + std::string(name) + " 是门，不是基本事件";
}

std::string undefinedParameter(long long line, std::string_view name) {
    return at(line) + "引用了未定义的参数 " + std::string(name);
}

std::string gateCycle(long long line, std::string_view name) {
    return at(line) + "门 " + std::string(name) + " 经由输入回到自身（存在环）";
}

std::string parameterCycle(long long line, std::string_view name) {
    return at(line) + "参数 " + std::string(name) + " 经由引用回到自身（存在环）";
}

// Shows the value itself, which helps when it was computed from parameters and stands nowhere in
// the file.
std::string probabilityOutOfRange(long long line, std::string_view event, double value) {
    return at(line) + "事件 " + std::string(event) + " 的概率 " + number(value) + " 不在 0~1 之间";
}

std::string exponentialArity(long long line) {
    return at(line) + "<exponential> 须有两个参数：失效率 λ 和时间 t";
}

std::string exponentialNegative(long long line) {
    return at(line) + "<exponential> 的 λ 和 t 不能为负数";
}

// There is no definition to point at, so this message has no line; the same goes for unknownTop,
// whose name comes from the caller.
std::string noGates() {
    return "MEF 文件中没有门（define-gate），无法导入";
}

std::string unknownTop(std::string_view name) {
    return "MEF 文件中没有名为 " + std::string(name) + " 的门";
}

// The export messages identify a gate by its id, as a project being written has no source line.
std::string gateTypeNotExportable(std::string_view id, std::string_view type) {
    return "门 " + std::string(id) + " 的类型 " + std::string(type) + " 无法写入 MEF";
}

std::string voteKNotExportable(std::string_view id) {
    return "表决门 " + std::string(id) + " 的 k 须为正整数，无法写入 MEF";
}

std::string emptyGateNotExportable(std::string_view id) {
    return "门 " + std::string(id) + " 没有输入，无法写入 MEF";
}

} // namespace zorvi::ui::mef
