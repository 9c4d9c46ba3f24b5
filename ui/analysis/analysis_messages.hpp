#pragma once
// Chinese messages for a failed analysis, as the results panel and the CLI show them.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zorvi::ui {

// `failure` is the failure value of `analyze_tree`: an array of validation error
// objects gives one message per error, anything else (a host message string) gives
// the single "needs the desktop" message.
std::vector<std::string> analysisMessages(const nlohmann::ordered_json& failure);

} // namespace zorvi::ui
