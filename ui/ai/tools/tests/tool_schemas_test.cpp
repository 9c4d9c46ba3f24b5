/*
 * Compares the list from toolSchemas() with a fixture file position by position, so the order of
 * the tools counts as well as their content. A second test checks the shape of the parameters,
 * down to the exact text for a tool that takes none.
 */
#include "tools_fixture.hpp"
#include "ui/ai/tools/tool_schemas.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai::testing {
namespace {

TEST(ToolSchemas, MatchTheWrittenDefinitionsInValueAndKeyOrder) {
    const Json expected = Json::parse(readFixture("tool_schemas.json"));
    const Json& schemas = toolSchemas();
    ASSERT_EQ(schemas.size(), 13u);
    ASSERT_EQ(expected.size(), 13u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string name = expected[i]["function"]["name"];
        // Unordered values first, so that a wrong text shows as such.
        EXPECT_EQ(nlohmann::json::parse(schemas[i].dump()),
                  nlohmann::json::parse(expected[i].dump()))
            << name;
        // Json keeps insertion order in dump(), while the plain json values above sort their keys
        // and so cannot show a swapped pair.
        EXPECT_EQ(schemas[i].dump(), expected[i].dump()) << name << ": key order";
    }
}

TEST(ToolSchemas, ToolsWithoutArgumentsHaveAnEmptyObjectAndAnEmptyList) {
    for (const Json& schema : toolSchemas()) {
        const Json& parameters = schema["function"]["parameters"];
        EXPECT_TRUE(parameters["properties"].is_object());
        EXPECT_TRUE(parameters["required"].is_array());
    }
    // Index 9 is compute, the tenth tool pushed.
    EXPECT_EQ(toolSchemas()[9]["function"]["parameters"].dump(),
              R"({"type":"object","properties":{},"required":[]})");
}

} // namespace
} // namespace zorvi::ui::ai::testing
