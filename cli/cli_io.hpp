#pragma once
// Argument, input and output helpers shared by the subcommands.

#include "cli/subcommand.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvi::cli {

// Bad usage: main prints the message and the subcommand's usage, exit 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input that cannot be used: main prints the message, exit 2.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::vector<std::string> positional;
    bool pretty = false;
};

// Splits `--pretty` from the positional arguments ("-" is positional); any other
// option is a UsageError.
Options parse_options(const std::vector<std::string>& args);

// The whole of FILE, or of standard input for "-", read no further than just
// past the JSON reading rule's size bound. Throws InputError.
std::string read_input(const std::string& path, std::istream& in);

// How FILE is named in messages.
std::string input_name(const std::string& path);

// Throws InputError naming `what` and the reading rule's refusal (too large,
// nested too deeply) or the parser's fault.
nlohmann::ordered_json parse_json(const std::string& text, const std::string& what);

// UTF-8 JSON, compact or indented by two spaces, member order kept, numbers that read
// back to the same double; then a newline.
void print_json(std::ostream& out, const nlohmann::ordered_json& value, bool pretty);

} // namespace zorvi::cli
