// zorvi-cli analyze FILE [--pretty]

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "ui/results/analysis_messages.hpp"

#include <ostream>

namespace zorvi::cli {
namespace {

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli analyze FILE [--pretty]\n"
           "\n"
           "Analyses the engine input tree in FILE ('-' reads standard input): minimal cut\n"
           "and path sets, top-event probability and importance measures.\n"
           "\n"
           "  --pretty   indent the JSON output by two spaces\n"
           "\n"
           "Exit status:\n"
           "  0  the analysis result (JSON) is on standard output\n"
           "  1  the tree is invalid: the array of errors (JSON) is on standard output,\n"
           "     one message per error on standard error\n"
           "  2  FILE cannot be read, is not JSON or not an engine input tree, or the\n"
           "     analysis could not run; the reason is on standard error\n";
}

int run(const std::vector<std::string>& args, Io& io) {
    const Options options = parse_options(args);
    if (options.positional.size() != 1) throw UsageError("analyze takes exactly one FILE");
    const std::string& path = options.positional.front();
    const std::string name = input_name(path);
    const auto tree = parse_json(read_input(path, io.in), name);

    // Through the command table, so the CLI analyses exactly as the desktop does,
    // on the large-stack worker thread.
    const host::CommandTable table = host::make_command_table();
    const host::CommandResult result =
        host::await_result(table.invoke("analyze_tree", {{"tree", tree}}));
    if (result.ok) {
        print_json(io.out, result.value, options.pretty);
        return exit_ok;
    }
    if (!result.value.is_array()) {
        throw InputError(
            name + ": " +
            (result.value.is_string() ? result.value.get<std::string>() : result.value.dump()));
    }
    print_json(io.out, result.value, options.pretty);
    for (const std::string& message : ui::analysisMessages(result.value))
        io.err << message << '\n';
    return exit_failed;
}

} // namespace

const Subcommand analyze_subcommand{
    "analyze", "analyse a fault tree (engine input JSON) and print the result", usage, run};

} // namespace zorvi::cli
