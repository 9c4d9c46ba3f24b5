// zorvi-cli-full: every zorvi-cli command; zorvi-cli hands it all but `analyze`.

#include "cli/run_subcommand.hpp"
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
    return run_subcommand(**found, {args.begin() + 1, args.end()}, io);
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
