#pragma once
// What the assistant's tools take and give: a tool call as the loop reads it
// from the model, and the result a tool answers with. The loop sends the result
// to the model as JSON text, without the new document.

#include "ui/model/project.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::ai {

using Json = nlohmann::ordered_json;

// A tool call with its arguments parsed. `args` is an object, or a list kept as
// the model sent it (its named arguments then all read as absent).
struct ParsedToolCall {
    std::string id;
    std::string name;
    Json args = Json::object();
    std::optional<std::string> argError; // set when the argument text is not JSON
};

// A leaf that a tool turned into an intermediate event under a new identifier.
struct Renamed {
    std::string from;
    std::string to;
};

struct ToolResult {
    bool ok = false;
    std::string summary;
    std::optional<std::string> error;
    std::optional<std::string> id; // the node the tool created or reset
    std::optional<Renamed> renamed;
    std::optional<Json> data;                       // read tools and compute
    std::optional<std::vector<std::string>> errors; // a failed compute
    std::optional<Project> project;                 // editing tools: the new document
};

ToolResult toolSuccess(std::string summary);
ToolResult toolFailure(std::string summary, std::string error);

// The result as the model receives it: `ok`, `summary`, `id`, `error`,
// `renamed`, `data`, `errors` in this order, members without a value left out,
// and never the document.
Json toModelJson(const ToolResult& result);

} // namespace zorvi::ui::ai
