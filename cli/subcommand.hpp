#pragma once
// One subcommand of zorvi-cli. A new subcommand is one file defining its descriptor
// plus one entry in subcommands.cpp.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::cli {

enum ExitCode : int {
    exit_ok = 0,
    exit_failed = 1, // the command ran and answered with a failure
    exit_usage = 2,  // bad usage or unusable input; nothing on standard output
};

struct Io {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

struct Subcommand {
    std::string_view name;
    std::string_view summary; // one line in the overall usage
    void (*usage)(std::ostream& out);
    // Arguments after the subcommand's name; `--help` is handled before.
    int (*run)(const std::vector<std::string>& args, Io& io);
};

extern const Subcommand analyze_subcommand;
extern const Subcommand invoke_subcommand;
extern const Subcommand layout_subcommand;
extern const Subcommand check_subcommand;
extern const Subcommand new_subcommand;
extern const Subcommand export_subcommand;
extern const Subcommand import_subcommand;
extern const Subcommand ai_subcommand;
extern const Subcommand ai_key_subcommand;
extern const Subcommand update_subcommand;

std::span<const Subcommand* const> subcommands();

} // namespace zorvi::cli
