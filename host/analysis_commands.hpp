#pragma once
// `analyze_tree`: the engine's analysis as a command.

#include "host/command_table.hpp"

namespace zorvi::host {

// `analyze_tree` with argument `tree` (the engine input). Answers with the analysis
// result, or fails with the array of validation errors.
void register_analysis_commands(CommandTable& table);

} // namespace zorvi::host
