// zorvi-cli export FORMAT FILE ...: the files the desktop's export dialog writes.

#include "cli/cli_io.hpp"
#include "cli/mef_files.hpp"
#include "cli/subcommand.hpp"
#include "host/analysis.hpp"
#include "host/await_result.hpp"
#include "host/files.hpp"
#include "ui/analysis/analysis_messages.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "ui/drawing/diagram_files.hpp"
#include "ui/drawing/diagram_png.hpp"
#include "ui/drawing/diagram_svg.hpp"
#include "ui/model/project_file.hpp"
#include "ui/workbook/workbook.hpp"
#include "zorvi/engine/json.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

namespace zorvi::cli {
namespace {

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli export xlsx FILE -o OUT\n"
           "       zorvi-cli export svg|png FILE -o OUT [--scale 1|2|3] [--labels full|id]\n"
           "                                [--caption TEXT] [--scope merged|main|BLOCK_ID]\n"
           "       zorvi-cli export svg|png FILE --per-block DIR [--base NAME] [--scale 1|2|3]\n"
           "                                [--labels full|id] [--caption TEXT]\n"
           "       zorvi-cli export mef FILE -o OUT\n"
           "\n"
           "Opens the project FILE ('-' reads standard input) with the desktop's file check\n"
           "and writes one of the desktop's exports to OUT.\n"
           "\n"
           "Formats:\n"
           "  xlsx  analyses the project first and writes the results workbook: minimal\n"
           "        cut sets, minimal path sets, importance and the event table\n"
           "  svg   the diagram as a stand-alone SVG image for reports: --labels id shows\n"
           "        identifiers only; --caption adds a line of text under the picture;\n"
           "        --scope main leaves out the break blocks, BLOCK_ID draws that break\n"
           "        block alone (default merged: the main diagram and every block)\n"
           "  png   the same picture as a PNG image at --scale pixels per unit (default 1);\n"
           "        the longer side is held at 16000 pixels\n"
           "  mef   the fault tree as Open-PSA MEF XML, for other analysis tools: the\n"
           "        gates and events the top event reaches\n"
           "\n"
           "--per-block DIR writes one picture per break block into the folder DIR, made\n"
           "with its parents when missing, replacing files of the same name: NAME_主图\n"
           "(the main diagram, blocks left out), then NAME_N for the block numbered N.\n"
           "NAME defaults to the project's name.\n"
           "\n"
           "Exit status:\n"
           "  0  OUT, or every picture in DIR, was written\n"
           "  1  the tree does not analyse: the messages are on standard error and\n"
           "     nothing is written\n"
           "  2  bad usage, FILE cannot be read or is refused by the file check, the\n"
           "     analysis could not run, or OUT (DIR) cannot be written; the reason is\n"
           "     on standard error\n";
}

// `out` may be missing after parsing, since a diagram can go to a folder instead; each export
// checks for it itself.
struct ExportOptions {
    std::string file;
    std::optional<std::string> out;
};

// Reads the arguments that the workbook and diagram exports share. Diagram options must be taken
// out beforehand, as anything with a leading dash other than -o is refused here.
ExportOptions parse(const std::vector<std::string>& args) {
    ExportOptions options;
    // An optional rather than a test for an empty string, so a second FILE is noticed even when
    // the first was empty.
    std::optional<std::string> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o") {
            if (i + 1 == args.size()) throw UsageError("-o needs a value");
            options.out = args[++i];
        } else if (arg != "-" && arg.starts_with("-")) {
            throw UsageError("unexpected option " + arg);
        } else if (file) {
            throw UsageError("export takes exactly one FILE");
        } else {
            file = arg;
        }
    }
    if (!file) throw UsageError("export needs a FILE");
    options.file = *file;
    return options;
}

ui::Project openProject(const std::string& path, Io& io) {
    const std::string name = input_name(path);
    ui::ProjectResult opened = ui::parseProject(read_input(path, io.in));
    if (const auto* message = std::get_if<std::string>(&opened))
        throw InputError(name + ": " + *message);
    // The message case has thrown above, so the project is there and can be moved out without a
    // copy.
    return std::get<ui::Project>(std::move(opened));
}

// Turns the host's file error into an InputError, so that an output that cannot be written ends in
// exit 2 with the path named.
void writeOutput(const std::string& path, std::string_view bytes) {
    try {
        host::write_file(path, bytes);
    } catch (const host::FileError& error) {
        throw InputError("cannot write " + path + ": " + error.what());
    }
}

// Once parseDiagram returns, exactly one of `files.out` and `perBlock` is set; exportDiagram
// relies on it when it dereferences them.
struct DiagramExportOptions {
    ExportOptions files;
    ui::DiagramSvgOptions picture;
    double scale = 1;
    std::optional<std::string> perBlock; // the folder
    std::optional<std::string> base;
};

DiagramExportOptions parseDiagram(const std::vector<std::string>& args, ui::ImageFormat format) {
    DiagramExportOptions options;
    std::vector<std::string> rest;
    // These two flags record that an option was given, which its value cannot show: "--scale 1"
    // equals the default but is still refused for svg.
    bool scoped = false;
    bool scaled = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--labels" && arg != "--caption" && arg != "--scope" && arg != "--scale" &&
            arg != "--per-block" && arg != "--base") {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
        // Taken whatever it looks like, so a caption may begin with a dash.
        const std::string& value = args[++i];
        if (arg == "--labels") {
            if (value != "full" && value != "id")
                throw UsageError("--labels takes full or id, not '" + value + "'");
            options.picture.labelMode = value == "id" ? ui::LabelMode::Id : ui::LabelMode::Full;
        } else if (arg == "--caption") {
            options.picture.caption = value;
        } else if (arg == "--scale") {
            if (value != "1" && value != "2" && value != "3")
                throw UsageError("--scale takes 1, 2 or 3, not '" + value + "'");
            // The test above leaves a single digit, so '2' - '0' gives 2.
            options.scale = value[0] - '0';
            scaled = true;
        } else if (arg == "--per-block") {
            options.perBlock = value;
        } else if (arg == "--base") {
            options.base = value;
        } else {
            // Only --scope is left at this point. The words merged and main come first, and any
            // other value is taken as a block id; whether that block exists is checked in
            // exportDiagram, once the project is open.
            scoped = true;
            if (value == "merged")
                options.picture.scope = ui::DiagramScope::merged();
            else if (value == "main")
                options.picture.scope = ui::DiagramScope::main();
            else
                options.picture.scope = ui::DiagramScope::block(value);
        }
    }
    options.files = parse(rest);
    if (scaled && format != ui::ImageFormat::Png) throw UsageError("--scale is for png only");
    if (options.perBlock) {
        // A run writes either one file or a folder of them, so these checks leave one target.
        // --scope has no place with a folder, where each page brings its own scope.
        if (options.files.out) throw UsageError("-o and --per-block exclude each other");
        if (scoped) throw UsageError("--per-block draws every scope; leave out --scope");
    } else {
        if (!options.files.out) throw UsageError("export needs -o OUT or --per-block DIR");
        if (options.base) throw UsageError("--base goes with --per-block");
    }
    return options;
}

// With its parents, as mkdir -p does; an existing folder is fine.
void createFolder(const std::string& path) {
    std::error_code error;
    // For an existing folder this returns false without setting an error, so the error code is
    // tested and not the return value. The overload with an error code also reports a failure
    // without throwing.
    std::filesystem::create_directories(std::filesystem::path(path), error);
    if (error) throw InputError("cannot create " + path + ": " + error.message());
}

// The picture as file bytes; a raster that cannot be made names the file.
void writePicture(const std::string& path, const ui::DiagramPicture& picture,
                  ui::ImageFormat format, double scale) {
    // An SVG has no pixels, so the scale is not used.
    if (format == ui::ImageFormat::Svg) return writeOutput(path, ui::diagramSvg(picture));
    QByteArray png;
    try {
        png = ui::diagramPng(picture, scale);
    } catch (const ui::RasterError& error) {
        throw InputError("cannot draw " + path + ": " + error.what());
    }
    // The size is passed along because PNG data contains zero bytes, at which a plain C string
    // would end.
    writeOutput(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

// Parses, opens the project and checks the scope before anything is written, so a mistake in any
// of these leaves no file or folder behind.
int exportDiagram(const std::vector<std::string>& args, Io& io, ui::ImageFormat format) {
    const DiagramExportOptions options = parseDiagram(args, format);
    const ui::Project project = openProject(options.files.file, io);
    // A block that is not there would give an empty picture; name the mistake instead.
    if (options.picture.scope.kind == ui::DiagramScope::Block) {
        const auto& breaks = project.breaks;
        // A project without `breaks` has no known block, so every block id is refused for it.
        const bool known =
            breaks && std::any_of(breaks->begin(), breaks->end(), [&](const auto& b) {
                return b.first == options.picture.scope.blockId;
            });
        if (!known)
            throw InputError(input_name(options.files.file) + ": no break block '" +
                             options.picture.scope.blockId + "'");
    }
    if (!options.perBlock) {
        writePicture(*options.files.out, ui::diagramPicture(project, options.picture), format,
                     options.scale);
        return exit_ok;
    }
    // Comes after the project has opened, so a refused project does not leave an empty folder.
    createFolder(*options.perBlock);
    const std::string base = ui::exportBaseName(project, options.base.value_or(""));
    const std::string extension(ui::extensionOf(format));
    for (const ui::DiagramPage& page : ui::perBlockPages(project, base)) {
        // Starts from the shared options and changes only the scope, so all the pictures have the
        // same labels and caption.
        ui::DiagramSvgOptions picture = options.picture;
        picture.scope = page.scope;
        // Gives paths such as DIR/NAME_1.png. If one picture cannot be made or written, the
        // exception ends the loop and those before it stay in the folder.
        writePicture(*options.perBlock + "/" + page.name + "." + extension,
                     ui::diagramPicture(project, picture), format, options.scale);
    }
    return exit_ok;
}

int exportSvg(const std::vector<std::string>& args, Io& io) {
    return exportDiagram(args, io, ui::ImageFormat::Svg);
}

int exportPng(const std::vector<std::string>& args, Io& io) {
    return exportDiagram(args, io, ui::ImageFormat::Png);
}

// Opens, converts and analyses the project, and writes only after a good result, so no failure
// before that point touches OUT.
int exportXlsx(const std::vector<std::string>& args, Io& io) {
    const ExportOptions options = parse(args);
    // parse lets a missing -o pass, so it is refused here, before a possibly long analysis.
    if (!options.out) throw UsageError("export needs -o OUT");
    const std::string name = input_name(options.file);
    const ui::Project project = openProject(options.file, io);
    engine::Tree tree;
    try {
        tree = ui::toEngineTree(project);
    } catch (const engine::DecodeError& error) {
        // A project can pass the file check and still not convert to an engine tree; the reason is
        // then reported with the name of FILE.
        throw InputError(name + ": " + error.what());
    }
    // The table is of the analysis as the desktop runs it, on the same worker.
    const auto answer = host::await_future(host::analyze_in_worker(std::move(tree)));
    // An empty optional means that no answer came from the worker. It must be ruled out before the
    // answer is dereferenced below.
    if (!answer) throw InputError(name + ": the analysis ended without an answer");
    if (const auto* message = std::get_if<std::string>(&*answer))
        throw InputError(name + ": " + *message);
    // An invalid tree returns exit 1 with its messages on standard error. A message from an
    // analysis that could not run has already left above as exit 2.
    if (const auto* errors = std::get_if<std::vector<engine::ValidationError>>(&*answer)) {
        for (const std::string& message : ui::analysisMessages(engine::to_json(*errors)))
            io.err << message << '\n';
        return exit_failed;
    }
    // Both other outcomes have left the function by now, so the get finds the result.
    writeOutput(*options.out,
                ui::buildResultsWorkbook(project, std::get<engine::AnalyzeResult>(*answer)));
    return exit_ok;
}

struct Format {
    std::string_view name;
    // Receives the arguments after the format name and returns the exit status.
    int (*run)(const std::vector<std::string>& args, Io& io);
};

// One entry per export format; each parses the arguments after its name.
constexpr Format formats[] = {
    {"xlsx", exportXlsx},
    {"svg", exportSvg},
    {"png", exportPng},
    {"mef", exportMef},
};

// Looks the format up in the table by its exact name, so "PNG" is unknown. A new entry in
// `formats` is enough to make another format reachable here; the usage text is separate and must
// be extended by hand.
int run(const std::vector<std::string>& args, Io& io) {
    if (args.empty()) throw UsageError("export needs a FORMAT");
    // The braces build a new vector without the format name, so each export sees only its own
    // arguments.
    for (const Format& format : formats)
        if (format.name == args.front()) return format.run({args.begin() + 1, args.end()}, io);
    throw UsageError("unknown export format '" + args.front() + "'");
}

} // namespace

const Subcommand export_subcommand{
    "export", "write a diagram image or the results workbook of a project", usage, run};

} // namespace zorvi::cli
