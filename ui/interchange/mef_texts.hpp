#pragma once
// The messages of MEF import and export, in one place. Every refusal of an
// import names the line of the file it concerns where there is one.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvi::ui::mef {

// The label of the top event made when several gates are nobody's input.
inline constexpr std::string_view kJoinedTopLabel = "合并顶事件";

std::string unsupportedElement(long long line, std::string_view element);
std::string unsupportedExpression(long long line, std::string_view element);
std::string notXml(long long line, long long column, std::string_view reason);
std::string doctypeRefused(long long line);
std::string tooLarge(std::size_t maxBytes);
std::string tooDeep(long long line, std::size_t maxDepth);
std::string notMef(std::string_view root);
std::string missingName(long long line, std::string_view element);
std::string notANumber(long long line, std::string_view attribute, std::string_view value);
std::string noInputs(long long line, std::string_view op);
std::string badAtLeast(long long line, std::size_t inputs);
std::string noFormula(long long line, std::string_view gate);
std::string secondFormula(long long line, std::string_view gate);
std::string secondExpression(long long line, std::string_view event);
std::string duplicate(long long line, std::string_view name, long long firstLine);
std::string undefinedEvent(long long line, std::string_view name);
std::string notAGate(long long line, std::string_view name);
std::string notABasicEvent(long long line, std::string_view name);
std::string undefinedParameter(long long line, std::string_view name);
std::string gateCycle(long long line, std::string_view name);
std::string parameterCycle(long long line, std::string_view name);
std::string probabilityOutOfRange(long long line, std::string_view event, double value);
std::string exponentialArity(long long line);
std::string exponentialNegative(long long line);
std::string noGates();
std::string unknownTop(std::string_view name);

// Export.
std::string gateTypeNotExportable(std::string_view id, std::string_view type);
std::string voteKNotExportable(std::string_view id);
std::string emptyGateNotExportable(std::string_view id);

} // namespace zorvi::ui::mef
