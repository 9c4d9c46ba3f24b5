// zorvi-cli analyze FILE [--pretty] [--memory-limit MIB] [--stats OUT]

#include "cli/analyze_command.hpp"

#include "cli/cli_io.hpp"
#include "host/analysis_answer.hpp"
#include "host/machine.hpp"
#include "ui/analysis/analysis_messages.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "ui/interchange/looks_like_xml.hpp"
#include "ui/model/project_file.hpp"
#include "zorvi/engine/json.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <ostream>

namespace zorvi::cli {

void analyzeUsage(std::ostream& out) {
    out << "Usage: zorvi-cli analyze FILE [--pretty] [--memory-limit MIB] [--stats OUT]\n"
           "\n"
           "Analyses the engine input tree in FILE ('-' reads standard input): minimal cut\n"
           "and path sets, top-event probability and importance measures. A FILE ending\n"
           "in .zorvi (any case) is a project: it is opened with the desktop's file check\n"
           "and analysed as the desktop analyses it. An Open-PSA MEF file (XML) is\n"
           "imported as 'zorvi-cli import mef' imports it, then analysed.\n"
           "\n"
           "  --pretty        indent the JSON output by two spaces\n"
           "  --memory-limit  MiB the decision diagrams may take (default: a quarter of\n"
           "                  the machine's memory); past it the answer is the error\n"
           "                  memory_limit\n"
           "  --stats OUT     write the sizes of the diagrams built (nodes) and their\n"
           "                  peak memory (bytes) to OUT as JSON\n"
           "\n"
           "Exit status:\n"
           "  0  the analysis result (JSON) is on standard output\n"
           "  1  the tree is invalid: the array of errors (JSON) is on standard output,\n"
           "     one message per error on standard error\n"
           "  2  FILE cannot be read, is not JSON or not an engine input tree, the file\n"
           "     check refuses the project, or the analysis could not run; the reason is\n"
           "     on standard error\n";
}

namespace {

// Compares the last six characters, so "Tree.ZORVI" matches. The length is tested first because
// the iterator arithmetic below would otherwise start before the beginning of a short path.
bool isProjectFile(const std::string& path) {
    constexpr std::string_view suffix = ".zorvi";
    if (path.size() < suffix.size()) return false;
    // Only the path's character is lowered, as the suffix is lower case already. The cast is
    // needed because tolower is undefined for negative char values.
    return std::equal(
        suffix.begin(), suffix.end(), path.end() - suffix.size(), path.end(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The tree in FILE: a project converted as the desktop converts it, an MEF
// file as `readMef` reads it, or an engine input tree.
engine::Tree readTree(const std::string& path, Io& io, const MefTreeReader& readMef) {
    const std::string name = input_name(path);
    const std::string text = read_input(path, io.in);
    try {
        // The content is looked at before the name, so XML is read as MEF whatever FILE is called.
        // Only then does the suffix choose between a project and engine input JSON.
        if (ui::mef::looksLikeXml(text)) return readMef(path, text);
        if (!isProjectFile(path)) return engine::tree_from_json(parse_json(text, name));
        const ui::ProjectResult opened = ui::parseProject(text);
        if (const auto* message = std::get_if<std::string>(&opened))
            throw InputError(name + ": " + *message);
        return ui::toEngineTree(std::get<ui::Project>(opened));
    } catch (const engine::DecodeError& error) {
        // Both the JSON reader and the project conversion sit inside the try, so a decoding fault
        // from either is reported with the name of FILE.
        throw InputError(name + ": " + error.what());
    }
}

// The value of `--name VALUE` taken out of `args`, if given.
std::optional<std::string> takeOption(std::vector<std::string>& args, std::string_view name) {
    // Takes the first occurrence only. A second one stays in `args`, where parse_options refuses
    // it as an unknown option.
    const auto at = std::find(args.begin(), args.end(), name);
    if (at == args.end()) return std::nullopt;
    if (at + 1 == args.end()) throw UsageError(std::string(name) + " needs a value");
    // Copied before the erase, which would leave a reference to it dangling.
    std::string value = *(at + 1);
    args.erase(at, at + 2);
    return value;
}

// Turns MiB into bytes: "512" gives 512 << 20, which is 536870912.
std::size_t memoryLimit(const std::optional<std::string>& mib) {
    if (!mib) return host::default_memory_limit();
    std::size_t value = 0;
    const char* end = mib->data() + mib->size();
    const auto [at, fault] = std::from_chars(mib->data(), end, value);
    // Reading must stop exactly at the end, so "512M" is refused, as are a sign, an empty value
    // and a number too large for the type. The upper bound keeps the shift by 20 below 2^60, so it
    // cannot overflow a 64-bit size.
    if (fault != std::errc() || at != end || value == 0 || value >= (std::size_t{1} << 40))
        throw UsageError("--memory-limit takes a whole number of MiB, at least 1");
    return value << 20;
}

void writeSizes(const std::string& path, const engine::DiagramSizes& sizes) {
    const engine::Json json = {{"bdd_nodes", sizes.bdd_nodes},
                               {"cut_family_nodes", sizes.cut_family_nodes},
                               {"dual_bdd_nodes", sizes.dual_bdd_nodes},
                               {"path_family_nodes", sizes.path_family_nodes},
                               {"peak_bytes", sizes.peak_bytes}};
    std::ofstream out(path);
    out << json.dump() << '\n';
    if (!out) throw InputError("cannot write " + path);
}

} // namespace

// The caller supplies `readMef`, used only for XML input. Bad usage and unusable input leave as
// exceptions; the return value tells a result from an invalid tree.
int runAnalyze(const std::vector<std::string>& given, Io& io, const MefTreeReader& readMef) {
    // A copy to work on, since takeOption erases from it. Both options must be out before
    // parse_options, which knows no option but --pretty.
    std::vector<std::string> args = given;
    const std::optional<std::string> statsPath = takeOption(args, "--stats");
    engine::AnalyzeOptions analyzeOptions;
    analyzeOptions.memory_limit = memoryLimit(takeOption(args, "--memory-limit"));
    // Given only on request; the analysis fills it and writeSizes reads it afterwards.
    if (statsPath) analyzeOptions.sizes = std::make_shared<engine::DiagramSizes>();
    const Options options = parse_options(args);
    if (options.positional.size() != 1) throw UsageError("analyze takes exactly one FILE");
    const std::string name = input_name(options.positional.front());
    const engine::Tree tree = readTree(options.positional.front(), io, readMef);

    // On a stack as large as the desktop's analysis worker has.
    std::optional<host::AnalysisAnswer> answer;
    const std::string failure = host::run_on_large_stack_and_wait(
        [&] { answer = host::analyze_answer(tree, analyzeOptions); });
    // Must come before `answer` is used: a failure to run leaves it empty, and dereferencing it
    // would be undefined.
    if (!failure.empty()) throw InputError(name + ": " + failure);
    // Written before the outcome is looked at, so OUT also appears when the tree is invalid or the
    // analysis ends in an error message.
    if (statsPath) writeSizes(*statsPath, *analyzeOptions.sizes);
    if (const auto* result = std::get_if<engine::AnalyzeResult>(&*answer)) {
        if (options.pretty)
            print_json(io.out, engine::to_json(*result), true);
        else {
            engine::write_json(io.out, *result);
            io.out << '\n';
        }
        return exit_ok;
    }
    // A message means that the analysis could not give a result, so it leaves as exit 2. What
    // remains after this test is the list of validation errors.
    if (const auto* message = std::get_if<std::string>(&*answer))
        throw InputError(name + ": " + *message);
    const auto errors = engine::to_json(std::get<std::vector<engine::ValidationError>>(*answer));
    print_json(io.out, errors, options.pretty);
    // The readable messages are made from the same JSON array that standard output has just
    // received, so the two streams agree.
    for (const std::string& message : ui::analysisMessages(errors)) io.err << message << '\n';
    return exit_failed;
}

} // namespace zorvi::cli
