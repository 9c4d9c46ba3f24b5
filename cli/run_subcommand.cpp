/*
 * Runs one subcommand and turns its outcome into an exit status: help and normal returns pass
 * through, while exceptions become a message on io.err and exit_usage.
 */
#include "cli/run_subcommand.hpp"

#include "cli/cli_io.hpp"

#include <algorithm>
#include <ostream>

namespace zorvi::cli {

int run_subcommand(const Subcommand& command, const std::vector<std::string>& args, Io& io) {
    const bool wantsHelp = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--help" || arg == "-h";
    });
    // Help wins wherever it stands, even as an option's value: `new -o -h` prints the usage and
    // writes nothing.
    if (wantsHelp) {
        command.usage(io.out);
        return exit_ok;
    }
    try {
        return command.run(args, io);
    } catch (const UsageError& error) {
        io.err << "zorvi-cli " << command.name << ": " << error.what() << "\n\n";
        command.usage(io.err);
    } catch (const std::exception& error) {
        // Unusable input, or a fault such as running out of memory while reading it.
        io.err << "zorvi-cli " << command.name << ": " << error.what() << '\n';
    }
    return exit_usage;
}

} // namespace zorvi::cli
