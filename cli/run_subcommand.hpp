#pragma once
// Running one subcommand as both zorvi-cli programs do: its usage for --help,
// the usage again after bad usage, one line for unusable input.

#include "cli/subcommand.hpp"

#include <string>
#include <vector>

namespace zorvi::cli {

// `args` are the arguments after the subcommand's name. Returns the exit status.
int run_subcommand(const Subcommand& command, const std::vector<std::string>& args, Io& io);

} // namespace zorvi::cli
