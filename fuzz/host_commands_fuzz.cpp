// The host's command dispatch with any argument JSON. The input is a command
// name, a line feed, then the arguments' text. Only commands that touch no
// files, network, keychain or URLs are called; any other name that the table
// knows is skipped, while unknown names go through to the dispatcher.

#include "fuzz/small_tree.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "zorvi/engine/json.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 2> kSafeCommands = {"analyze_tree", "ai_cancel"};

const zorvi::host::CommandTable& table() {
    static const zorvi::host::CommandTable commands = zorvi::host::make_command_table();
    return commands;
}

// A tree too large to analyse quickly; trees that do not decode fail fast.
bool tooLargeToAnalyse(const zorvi::host::Json& args) {
    if (!args.is_object() || !args.contains("tree")) return false;
    try {
        return !zorvi::fuzz::isSmallTree(zorvi::engine::tree_from_json(args["tree"]));
    } catch (const zorvi::engine::DecodeError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The answers of waiting commands arrive through the event loop.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string name(input.substr(0, newline));
    const auto names = table().names();
    const bool known = std::find(names.begin(), names.end(), name) != names.end();
    const bool safe =
        std::find(kSafeCommands.begin(), kSafeCommands.end(), name) != kSafeCommands.end();
    if (known && !safe) return 0;
    zorvi::host::Json args;
    try {
        args = zorvi::engine::read_json(input.substr(newline + 1));
    } catch (const zorvi::engine::JsonTextError&) {
        return 0;
    }
    if (name == "analyze_tree" && tooLargeToAnalyse(args)) return 0;
    (void)zorvi::host::await_result(table().invoke(name, args));
    return 0;
}
