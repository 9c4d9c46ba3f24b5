// zorvi-cli: analysis and host commands without a window.
//
// `analyze` runs in this process, which loads Qt Core and the engine only: a
// batch of analyses pays no start-up for the GUI, network and keychain
// libraries the other commands need (about 30 ms and 10 MB per process). Every
// other command line is handed unchanged to zorvi-cli-full beside this program.

#include "cli/run_subcommand.hpp"
#include "cli/subcommand.hpp"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace zorvi::cli;

int analyze(int argc, char** argv) {
    // The standard streams are not mixed with C stdio here; unsynchronised, they
    // buffer, instead of writing results of many megabytes character by character.
    std::ios::sync_with_stdio(false);
    // The analysis answers through a future completed on this thread's event loop.
    const QCoreApplication app(argc, argv);
    Io io{std::cin, std::cout, std::cerr};
    const int code = run_subcommand(analyze_subcommand, {argv + 2, argv + argc}, io);
    std::cout.flush();
    return code;
}

std::filesystem::path fullCommandSet() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(".") : self.parent_path()) / "zorvi-cli-full";
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == analyze_subcommand.name)
        return analyze(argc, argv);
    const std::string full = fullCommandSet().string();
    execv(full.c_str(), argv);
    std::cerr << "zorvi-cli: cannot start " << full << ": " << std::strerror(errno) << '\n';
    return exit_usage;
}
