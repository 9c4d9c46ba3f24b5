// zorvi-cli: analysis and host commands without a window.
//
// `analyze` runs in this process, which loads the engine and no Qt library: a
// batch of analyses pays no start-up for the libraries the other commands
// need (Qt, the network, the keychain: about 40 ms and 10 MB per process).
// Every other command line, and an analysis of an MEF file (its import reads
// XML with Qt), is handed unchanged to zorvi-cli-full beside this program.

#include "cli/analyze_command.hpp"
#include "cli/run_subcommand.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace zorvi::cli;

std::string fullCommandSet() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::path(".") : self.parent_path()) / "zorvi-cli-full").string();
}

[[noreturn]] void handOn(char** argv) {
    std::cout.flush();
    const std::string full = fullCommandSet();
    execv(full.c_str(), argv);
    std::cerr << "zorvi-cli: cannot start " << full << ": " << std::strerror(errno) << '\n';
    std::exit(exit_usage);
}

// Standard input already read here becomes the standard input of the program
// it is handed to, from an anonymous file in memory.
void refillStandardInput(const std::string& text) {
    const int file = memfd_create("zorvi-cli-input", 0);
    std::size_t written = 0;
    while (file >= 0 && written < text.size()) {
        const ssize_t n = write(file, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    if (file < 0 || written < text.size() || lseek(file, 0, SEEK_SET) != 0 ||
        dup2(file, STDIN_FILENO) < 0) {
        std::cerr << "zorvi-cli: cannot pass standard input on: " << std::strerror(errno) << '\n';
        std::exit(exit_usage);
    }
    close(file);
}

// The command line as given, to hand on unchanged.
char** givenArguments = nullptr;

zorvi::engine::Tree handOnMef(const std::string& path, const std::string& text) {
    if (path == "-") refillStandardInput(text);
    handOn(givenArguments);
}

int runAnalyze(const std::vector<std::string>& args, Io& io) {
    return zorvi::cli::runAnalyze(args, io, handOnMef);
}

// One analysis, then the process ends: the memory a growing diagram frees
// stays in the heap for its next growth, instead of going back to the system
// and being faulted in and zeroed again (a third of a large tree's time).
void keepFreedMemoryForReuse() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the largest threshold the allocator takes
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

int analyze(int argc, char** argv) {
    keepFreedMemoryForReuse();
    // The standard streams are not mixed with C stdio here; unsynchronised, they
    // buffer, instead of writing results of many megabytes character by character.
    std::ios::sync_with_stdio(false);
    const Subcommand analyze{"analyze", analyze_summary, analyzeUsage, runAnalyze};
    Io io{std::cin, std::cout, std::cerr};
    const int code = run_subcommand(analyze, {argv + 2, argv + argc}, io);
    std::cout.flush();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    givenArguments = argv;
    if (argc >= 2 && std::string_view(argv[1]) == "analyze") return analyze(argc, argv);
    handOn(argv);
}
