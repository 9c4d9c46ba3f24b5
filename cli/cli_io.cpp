/*
 * Turns arguments and files into values for the subcommands and prints their JSON. Text normally
 * goes from read_input to parse_json, which share one size bound: the first stops soon after
 * passing it, the second refuses what is too long. Faults leave as UsageError or InputError.
 */
#include "cli/cli_io.hpp"

#include "zorvi/engine/json_reading.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>

namespace zorvi::cli {

Options parse_options(const std::vector<std::string>& args) {
    Options options;
    for (const std::string& arg : args) {
        if (arg == "--pretty") {
            options.pretty = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            throw UsageError("unknown option " + arg);
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

std::string input_name(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

std::string read_input(const std::string& path, std::istream& in) {
    if (path == "-") {
        std::string text;
        char buffer[65536];
        while (text.size() <= engine::kMaxJsonBytes && in) {
            in.read(buffer, sizeof buffer);
            // The last block is usually short: read then sets the fail bit, but gcount still tells
            // how many bytes arrived.
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        // Only the bad bit is an error, since reaching the end of input sets the fail bit as well.
        if (in.bad()) throw InputError("cannot read standard input");
        return text;
    }
    const auto fail = [&path] {
        return InputError("cannot read " + path + ": " + std::strerror(errno));
    };
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) throw fail();
    std::string text;
    char buffer[65536];
    std::size_t count = 0;
    // One byte past the reading rule's bound is enough to be refused by it.
    while (text.size() <= engine::kMaxJsonBytes &&
           (count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, count);
    // A directory opens but cannot be read (EISDIR).
    if (std::ferror(file.get())) throw fail();
    return text;
}

nlohmann::ordered_json parse_json(const std::string& text, const std::string& what) {
    // Runs before the parser, so text that is too large or too deeply nested never reaches it.
    if (auto refusal = engine::json_text_refusal(text)) throw InputError(what + ": " + *refusal);
    try {
        return engine::read_json(text);
    } catch (const engine::JsonTextError& error) {
        throw InputError(what + " is not valid JSON: " + error.what());
    }
}

void print_json(std::ostream& out, const nlohmann::ordered_json& value, bool pretty) {
    // An indent of -1 means compact. Invalid UTF-8 is replaced in the output, where the default
    // handler would throw.
    out << value.dump(pretty ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
}

} // namespace zorvi::cli
