#pragma once
// The documents the tool tests edit, and the helpers that run a tool call.

#include "tests/support/editing_fixtures.hpp"
#include "ui/ai/tools/tool_call.hpp"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace zorvi::ui::ai::testing {

using ui::testing::describe;
using ui::testing::doc;

// Gates T, M1, M2, M3; X1 shared by M1 and M2; M2 and M3 with conditions; the
// undeveloped D2 under M1; X5 hangs nowhere.
inline Project toolsDocument() {
    Project project = doc({
        "T [火灾] or M1 M2",
        "M1 [起火] and X1 D2 M3",
        "M2 [灭火失败] or X3 X1 +C1",
        "M3 [电气起火] or X2 +C2",
        "X1 [电线老化] 0.01",
        "D2 [人为纵火]",
        "X2 [短路] 0.001",
        "X3 [喷淋失效] 0.05",
        "C1 [夜间]",
        "C2 [潮湿]",
        "X5 [孤立事件] 0.2",
    });
    project.layout = std::make_shared<const Json>(Json{{"M1", {{"x", 1}, {"y", 2}}}});
    project.breaks = Breaks{{"M1", BreakBlock{10, 20, 1}}};
    return project;
}

inline ParsedToolCall call(const std::string& name, const std::string& arguments) {
    return parseToolCall("call_1", name, arguments);
}

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(ZORVI_AI_TOOLS_FIXTURES) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace zorvi::ui::ai::testing
