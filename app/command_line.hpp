#pragma once
// The arguments of `zorvi`: project files to open, and the options that take a
// picture of the window instead of running it.

#include <optional>
#include <string>
#include <vector>

namespace zorvi::app {

struct CommandLine {
    std::vector<std::string> files;
    std::optional<std::string> screenshot;   // --screenshot OUT.png
    std::optional<std::string> select;       // --select NODE_ID
    bool compute = false;                    // --compute
    bool transfer = false;                   // --transfer
    std::optional<std::string> show;         // --show NAME, a dialog (see usage)
    std::optional<std::string> conversation; // --conversation FILE.json, the panel's messages
    bool help = false;                       // --help
};

inline constexpr const char* usage =
    "usage: zorvi [FILE.zorvi ...]\n"
    "       zorvi --screenshot OUT.png [--select NODE_ID] [--compute] [--transfer] "
    "[--show ai-settings|key-guide:PROVIDER|about|help[:PAGE]|export|export-table|update|"
    "aidebug] [--conversation FILE.json] [FILE.zorvi ...]\n"
    "       --conversation FILE.json: the chat panel's messages with their steps, a pending "
    "confirmation or choice, and the composer's draft (\"draft\": text, mentions, images)\n";

// The parsed arguments (without the program name), or the message of the
// first wrong one.
struct ParsedCommandLine {
    CommandLine line;
    std::string error;
};
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

} // namespace zorvi::app
