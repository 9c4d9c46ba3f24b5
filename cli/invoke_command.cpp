// zorvi-cli invoke NAME [ARGS_JSON] [--pretty]

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "host/event_channel.hpp"

#include <QCoreApplication>
#include <ostream>

namespace zorvi::cli {
namespace {

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli invoke NAME [ARGS_JSON] [--pretty]\n"
           "\n"
           "Calls the host command NAME with the JSON object ARGS_JSON (default {}) and\n"
           "prints its answer as JSON. A command that reports events as it runs\n"
           "(ai_chat) gets a channel as its argument `on` (leave it out of ARGS_JSON):\n"
           "each event is printed as one line of JSON the moment it arrives, and the\n"
           "answer is the last line.\n"
           "\n"
           "  --pretty   indent the JSON output by two spaces\n"
           "\n"
           "Commands:";
    for (const std::string& name : host::make_command_table().names()) out << ' ' << name;
    out << "\n"
           "\n"
           "Exit status:\n"
           "  0  the success value is on standard output\n"
           "  1  the failure value is on standard output\n"
           "  2  bad usage, or ARGS_JSON is not valid JSON\n";
}

int run(const std::vector<std::string>& args, Io& io) {
    const Options options = parse_options(args);
    if (options.positional.empty() || options.positional.size() > 2) {
        throw UsageError("invoke takes a command NAME and at most one ARGS_JSON");
    }
    host::Json arguments = options.positional.size() == 2
                               ? parse_json(options.positional[1], "ARGS_JSON")
                               : host::Json::object();
    const host::EventChannel events([&io](host::Json event) {
        print_json(io.out, event, /*pretty=*/false);
        io.out.flush();
    });
    // Commands without events ignore the argument.
    if (arguments.is_object()) arguments["on"] = events.id();

    const host::CommandTable table = host::make_command_table();
    // The event loop runs until the answer arrives, so commands that answer from
    // other threads or from network replies work as they do in the desktop.
    const host::CommandResult result =
        host::await_result(table.invoke(options.positional[0], arguments));
    QCoreApplication::processEvents(); // events sent just before the answer
    print_json(io.out, result.value, options.pretty);
    return result.ok ? exit_ok : exit_failed;
}

} // namespace

const Subcommand invoke_subcommand{
    "invoke", "call a host command with JSON arguments and print its answer", usage, run};

} // namespace zorvi::cli
