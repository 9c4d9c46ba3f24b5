// zorvi-cli: analysis and host commands without a window.

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zorvi::cli;

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli COMMAND [ARGS...]\n"
           "\n"
           "Fault-tree analysis without the desktop window.\n"
           "\n"
           "Commands:\n";
    for (const Subcommand* command : subcommands()) {
        out << "  " << command->name << std::string(10 - command->name.size(), ' ')
            << command->summary << '\n';
    }
    out << "\n"
           "Run 'zorvi-cli COMMAND --help' for the usage of one command.\n";
}

bool wants_help(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

int dispatch(const std::vector<std::string>& args, Io& io) {
    if (args.empty()) {
        usage(io.err);
        return exit_usage;
    }
    if (args.front() == "--help" || args.front() == "-h") {
        usage(io.out);
        return exit_ok;
    }
    const auto all = subcommands();
    const auto found = std::find_if(all.begin(), all.end(), [&args](const Subcommand* command) {
        return command->name == args.front();
    });
    if (found == all.end()) {
        io.err << "zorvi-cli: unknown command '" << args.front() << "'\n\n";
        usage(io.err);
        return exit_usage;
    }
    const Subcommand& command = **found;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (wants_help(rest)) {
        command.usage(io.out);
        return exit_ok;
    }
    try {
        return command.run(rest, io);
    } catch (const UsageError& error) {
        io.err << "zorvi-cli " << command.name << ": " << error.what() << "\n\n";
        command.usage(io.err);
    } catch (const std::exception& error) {
        // Unusable input, or a fault such as running out of memory while reading it.
        io.err << "zorvi-cli " << command.name << ": " << error.what() << '\n';
    }
    return exit_usage;
}

// Painting text (the PNG export) needs Qt's font database, which only a GUI
// application has; it runs offscreen, as no window is ever shown.
bool paints(const std::vector<std::string>& args) {
    return args.size() >= 2 && args[0] == "export" && args[1] == "png";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The standard streams are not mixed with C stdio here; unsynchronised, they
    // buffer, instead of writing results of many megabytes character by character.
    std::ios::sync_with_stdio(false);
    // Commands answer through futures completed on this thread's event loop.
    if (paints(args) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        paints(args) ? std::make_unique<QGuiApplication>(argc, argv)
                     : std::make_unique<QCoreApplication>(argc, argv);
    Io io{std::cin, std::cout, std::cerr};
    const int code = dispatch(args, io);
    std::cout.flush();
    return code;
}
