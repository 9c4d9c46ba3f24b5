// zorvi-cli import mef FILE -o OUT [--top GATE], export mef FILE -o OUT, and
// the MEF reading that analyze shares.

#include "cli/analyze_command.hpp"
#include "cli/cli_io.hpp"
#include "cli/mef_files.hpp"
#include "host/files.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "ui/interchange/mef_export.hpp"
#include "ui/interchange/mef_import.hpp"
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"

#include <chrono>
#include <optional>
#include <ostream>

namespace zorvi::cli {
namespace {

// The file's name without folder and extension: the project's name when the
// file names no fault tree.
std::string stemOf(const std::string& path) {
    // Standard input has no file name to derive a project name from, so the stem is empty.
    if (path == "-") return {};
    std::string name = ui::displayNameOf(path);
    // Only the last extension goes: "plant.v2.xml" becomes "plant.v2". The dot > 0 test keeps a
    // name such as ".model" whole, which would otherwise shrink to nothing.
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// Rethrows a failed write as InputError with the path in front, so run_subcommand reports it on
// one line and returns exit_usage, like input that cannot be read.
void writeOutput(const std::string& path, std::string_view bytes) {
    try {
        host::write_file(path, bytes);
    } catch (const host::FileError& error) {
        throw InputError("cannot write " + path + ": " + error.what());
    }
}

// An empty top means that no --top was given; file and out are always filled by the time parse
// returns.
struct Arguments {
    std::string file;
    std::string out;
    std::string top;
};

// Shared by import and export. The verb only words the messages, and topAllowed decides whether
// --top exists: with false it falls through to the "unexpected option" branch. A repeated -o or
// --top keeps the last value, but a second FILE is refused.
Arguments parse(const std::vector<std::string>& args, bool topAllowed, const char* verb) {
    Arguments parsed;
    std::optional<std::string> file;
    // Optional rather than an empty string, so that "not given" stays distinct from an empty
    // argument.
    std::optional<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || (topAllowed && arg == "--top")) {
            // Guards the ++i in both branches below against reading past the last argument.
            if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
            if (arg == "-o")
                out = args[++i];
            else
                parsed.top = args[++i];
        } else if (arg != "-" && arg.starts_with("-")) {
            throw UsageError("unexpected option " + arg);
        } else if (file) {
            throw UsageError(std::string(verb) + " takes exactly one FILE");
        } else {
            file = arg;
        }
    }
    if (!file) throw UsageError(std::string(verb) + " needs a FILE");
    if (!out) throw UsageError(std::string(verb) + " needs -o OUT");
    parsed.file = *file;
    parsed.out = *out;
    return parsed;
}

void importUsage(std::ostream& out) {
    out << "Usage: zorvi-cli import mef FILE -o OUT [--top GATE]\n"
           "\n"
           "Imports the Open-PSA MEF model in FILE ('-' reads standard input) as a Zorvi\n"
           "project and writes it to OUT (.zorvi).\n"
           "\n"
           "The fault tree's gates (and, or, atleast, nested formulas) and basic events\n"
           "(float, int, exponential and parameter probabilities) are imported; anything\n"
           "a fault tree here cannot hold (not, xor, house events, CCF groups, event\n"
           "trees, other expressions) refuses the whole file, naming the element and its\n"
           "line. The top event is the gate that no other gate uses; when there are\n"
           "several, a new OR top event joins them, unless --top names the gate to\n"
           "import from, which leaves out what it does not reach.\n"
           "\n"
           "Exit status:\n"
           "  0  OUT was written\n"
           "  2  bad usage, FILE cannot be read or is refused, or OUT cannot be written;\n"
           "     the reason is on standard error\n";
}

// The first argument is the format and parse gets the rest: `mef a.xml -o b.zorvi` is parsed as
// `a.xml -o b.zorvi`. The emptiness test has to come first, because front() on an empty vector is
// undefined.
int runImport(const std::vector<std::string>& args, Io& io) {
    if (args.empty()) throw UsageError("import needs a FORMAT");
    if (args.front() != "mef") throw UsageError("unknown import format '" + args.front() + "'");
    const Arguments parsed = parse({args.begin() + 1, args.end()}, true, "import");
    // Reading and importing finish before writeOutput is called, so a refused FILE leaves an
    // existing OUT untouched.
    const ui::Project project =
        importMefText(parsed.file, read_input(parsed.file, io.in), parsed.top);
    writeOutput(parsed.out, ui::projectToJson(project));
    return exit_ok;
}

} // namespace

// Used by `import mef` and by the analyze command below. Both get a project or an InputError that
// starts with the input's name, and neither has to look at the import's result variant.
ui::Project importMefText(const std::string& path, std::string_view text, const std::string& top) {
    const std::string now = ui::isoTimestamp(std::chrono::system_clock::now());
    // The braces fill the import's options by position: top gate, timestamp, then the fallback
    // project name. Keep this order, since three strings swapped by mistake would still compile.
    ui::ProjectResult imported = ui::mef::importProject(text, {top, now, stemOf(path)});
    if (const auto* message = std::get_if<std::string>(&imported))
        throw InputError(input_name(path) + ": " + *message);
    return std::get<ui::Project>(std::move(imported));
}

// The arguments must start after the format word, since parse would take a leading "mef" for the
// FILE. Two steps can refuse: opening the project, and exporting it to MEF. Both throw InputError
// before anything is written, so a refusal ends in exit_usage here, not in exit_failed as in
// `layout`.
int exportMef(const std::vector<std::string>& args, Io& io) {
    const Arguments parsed = parse(args, false, "export");
    ui::ProjectResult opened = ui::parseProject(read_input(parsed.file, io.in));
    if (const auto* message = std::get_if<std::string>(&opened))
        throw InputError(input_name(parsed.file) + ": " + *message);
    auto written = ui::mef::exportProject(std::get<ui::Project>(opened));
    if (const auto* refusal = std::get_if<ui::mef::ExportRefusal>(&written))
        throw InputError(input_name(parsed.file) + ": " + refusal->message);
    writeOutput(parsed.out, std::get<std::string>(written));
    return exit_ok;
}

const Subcommand import_subcommand{"import", "import an Open-PSA MEF fault tree as a project",
                                   importUsage, runImport};

// MEF input is imported as `import mef` imports it, then analysed.
const Subcommand analyze_subcommand{
    "analyze", analyze_summary, analyzeUsage, [](const std::vector<std::string>& args, Io& io) {
        // This callback imports within the process and returns the engine's tree, whereas the one
        // in cli/main.cpp replaces the process and never returns. It passes no top gate, so
        // importMefText uses its empty default.
        return runAnalyze(args, io, [](const std::string& path, const std::string& text) {
            return ui::toEngineTree(importMefText(path, text));
        });
    }};

} // namespace zorvi::cli
