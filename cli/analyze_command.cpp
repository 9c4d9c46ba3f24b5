// zorvi-cli analyze FILE [--pretty]

#include "cli/cli_io.hpp"
#include "cli/mef_files.hpp"
#include "cli/subcommand.hpp"
#include "host/analysis.hpp"
#include "host/await_result.hpp"
#include "ui/analysis/analysis_messages.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "ui/interchange/mef_import.hpp"
#include "ui/model/project_file.hpp"
#include "zorvi/engine/json.hpp"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace zorvi::cli {
namespace {

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli analyze FILE [--pretty]\n"
           "\n"
           "Analyses the engine input tree in FILE ('-' reads standard input): minimal cut\n"
           "and path sets, top-event probability and importance measures. A FILE ending\n"
           "in .zorvi (any case) is a project: it is opened with the desktop's file check\n"
           "and analysed as the desktop analyses it. An Open-PSA MEF file (XML) is\n"
           "imported as 'zorvi-cli import mef' imports it, then analysed.\n"
           "\n"
           "  --pretty   indent the JSON output by two spaces\n"
           "\n"
           "Exit status:\n"
           "  0  the analysis result (JSON) is on standard output\n"
           "  1  the tree is invalid: the array of errors (JSON) is on standard output,\n"
           "     one message per error on standard error\n"
           "  2  FILE cannot be read, is not JSON or not an engine input tree, the file\n"
           "     check refuses the project, or the analysis could not run; the reason is\n"
           "     on standard error\n";
}

bool isProjectFile(const std::string& path) {
    constexpr std::string_view suffix = ".zorvi";
    if (path.size() < suffix.size()) return false;
    return std::equal(
        suffix.begin(), suffix.end(), path.end() - suffix.size(), path.end(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The tree in FILE: a project converted as the desktop converts it, or an
// engine input tree.
engine::Tree readTree(const std::string& path, Io& io) {
    const std::string name = input_name(path);
    const std::string text = read_input(path, io.in);
    try {
        if (ui::mef::looksLikeXml(text)) return ui::toEngineTree(importMefText(path, text));
        if (!isProjectFile(path)) return engine::tree_from_json(parse_json(text, name));
        const ui::ProjectResult opened = ui::parseProject(text);
        if (const auto* message = std::get_if<std::string>(&opened))
            throw InputError(name + ": " + *message);
        return ui::toEngineTree(std::get<ui::Project>(opened));
    } catch (const engine::DecodeError& error) {
        throw InputError(name + ": " + error.what());
    }
}

int run(const std::vector<std::string>& args, Io& io) {
    const Options options = parse_options(args);
    if (options.positional.size() != 1) throw UsageError("analyze takes exactly one FILE");
    const std::string name = input_name(options.positional.front());
    engine::Tree tree = readTree(options.positional.front(), io);

    // On the same large-stack worker the desktop uses.
    const auto answer = host::await_future(host::analyze_in_worker(std::move(tree)));
    if (!answer) throw InputError(name + ": the analysis ended without an answer");
    if (const auto* result = std::get_if<engine::AnalyzeResult>(&*answer)) {
        if (options.pretty)
            print_json(io.out, engine::to_json(*result), true);
        else {
            engine::write_json(io.out, *result);
            io.out << '\n';
        }
        return exit_ok;
    }
    if (const auto* message = std::get_if<std::string>(&*answer))
        throw InputError(name + ": " + *message);
    const auto errors = engine::to_json(std::get<std::vector<engine::ValidationError>>(*answer));
    print_json(io.out, errors, options.pretty);
    for (const std::string& message : ui::analysisMessages(errors)) io.err << message << '\n';
    return exit_failed;
}

} // namespace

const Subcommand analyze_subcommand{
    "analyze", "analyse a fault tree (engine input JSON) and print the result", usage, run};

} // namespace zorvi::cli
