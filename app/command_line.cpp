/*
 * Goes through the arguments once, from left to right, stopping at the first wrong one, and checks
 * how the options combine only after the last has been read.
 */
#include "app/command_line.hpp"

namespace zorvi::app {

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // The increment below steps over the value, so `--select G1 a.zorvi` leaves just a.zorvi
        // as a file. Given twice, an option keeps its later value.
        if (arg == "--screenshot" || arg == "--select" || arg == "--show" ||
            arg == "--conversation") {
            if (!hasValue) {
                parsed.error = arg + " needs a value";
                return parsed;
            }
            (arg == "--screenshot"     ? line.screenshot
             : arg == "--select"       ? line.select
             : arg == "--conversation" ? line.conversation
                                       : line.show) = args[++i];
        } else if (arg == "--compute") {
            line.compute = true;
        } else if (arg == "--transfer") {
            line.transfer = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg.starts_with("--")) {
            parsed.error = "unknown option " + arg;
            return parsed;
        } else {
            line.files.push_back(arg);
        }
    }
    // Checked after the loop because the order is free: `--compute --screenshot out.png` is as
    // good as the reverse.
    if (!line.screenshot &&
        (line.select || line.compute || line.transfer || line.show || line.conversation))
        parsed.error =
            "--select, --compute, --transfer, --show and --conversation go with --screenshot";
    return parsed;
}

} // namespace zorvi::app
