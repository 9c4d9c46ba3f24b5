// zorvi-cli layout FILE [--mode full|transfer] [--compact] [--pretty]

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "ui/layout/tree_layout.hpp"
#include "ui/model/json_text.hpp"
#include "ui/model/project_file.hpp"

#include <ostream>

namespace zorvi::cli {
namespace {

using ui::Json;

// The text goes to whichever stream the caller passes: run_subcommand gives it io.out for --help
// and io.err after a UsageError.
void usage(std::ostream& out) {
    out << "Usage: zorvi-cli layout FILE [--mode full|transfer] [--compact] [--pretty]\n"
           "\n"
           "Opens the project FILE (.zorvi; '-' reads standard input) with the same check\n"
           "as the desktop and prints the positions of its diagram: the main layout and\n"
           "one layout per break block, as JSON.\n"
           "\n"
           "  --mode full       draw shared intermediate events at every occurrence (default)\n"
           "  --mode transfer   draw them in full once, as transfer references elsewhere\n"
           "  --compact         the narrower metrics of identifier-only labels\n"
           "  --pretty          indent the JSON output by two spaces\n"
           "\n"
           "Exit status:\n"
           "  0  the layout (JSON) is on standard output\n"
           "  1  the file check refused FILE; the reason is on standard error\n"
           "  2  bad usage, or FILE cannot be read; the reason is on standard error\n";
}

// The initial values are what a bare `layout FILE` gets: full mode, normal metrics, unindented
// JSON. parse overwrites only what the command line names.
struct LayoutOptions {
    std::string path;
    ui::DisplayMode mode = ui::DisplayMode::Full;
    bool compact = false;
    bool pretty = false;
};

LayoutOptions parse(const std::vector<std::string>& args) {
    LayoutOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--mode") {
            // Must come before the ++i below, which would otherwise index past the end when --mode
            // is the last argument.
            if (i + 1 == args.size()) throw UsageError("--mode needs full or transfer");
            const std::string& mode = args[++i];
            if (mode == "full") {
                options.mode = ui::DisplayMode::Full;
            } else if (mode == "transfer") {
                options.mode = ui::DisplayMode::Transfer;
            } else {
                throw UsageError("unknown mode '" + mode + "' (full or transfer)");
            }
        } else if (arg == "--compact") {
            options.compact = true;
        } else if (arg == "--pretty") {
            options.pretty = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            // A lone "-" has size 1, misses this branch and is collected as the FILE that stands
            // for standard input.
            throw UsageError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // Checked after the loop, so an unknown option is reported ahead of a missing or surplus FILE.
    if (positional.size() != 1) throw UsageError("layout takes exactly one FILE");
    options.path = positional.front();
    return options;
}

Json toJson(const ui::TreeLayout& layout) {
    Json instances = Json::array();
    for (const ui::LayoutInstance& instance : layout.instances) {
        Json item = {{"path", instance.path},
                     {"nodeId", instance.nodeId},
                     {"x", instance.x},
                     {"y", instance.y}};
        // "transfer" and "xfer" are written only when they apply. Readers of the JSON must take a
        // missing key as "not a transfer" or "not an outgoing one"; an instance with neither has
        // just path, nodeId, x and y.
        if (instance.transfer) item["transfer"] = true;
        if (instance.xfer == ui::Xfer::Out) item["xfer"] = "out";
        instances.push_back(std::move(item));
    }
    return {
        {"instances", std::move(instances)}, {"width", layout.width}, {"height", layout.height}};
}

// Each block nests its own layout through the overload above, so "main" and every block's "layout"
// share one shape: instances, width and height.
Json toJson(const ui::BlockedLayout& layout) {
    Json blocks = Json::array();
    for (const ui::LayoutBlock& block : layout.blocks) {
        blocks.push_back({{"nodeId", block.nodeId},
                          {"n", block.n},
                          {"x", block.x},
                          {"y", block.y},
                          {"layout", toJson(block.layout)}});
    }
    return {{"main", toJson(layout.main)}, {"blocks", std::move(blocks)}};
}

int run(const std::vector<std::string>& args, Io& io) {
    const LayoutOptions options = parse(args);
    const std::string name = input_name(options.path);
    const ui::ProjectResult opened = ui::parseProject(read_input(options.path, io.in));
    // The result holds either a refusal message or a project. A refusal returns exit_failed (1)
    // from here, while bad usage leaves as an exception that run_subcommand turns into exit_usage;
    // scripts can tell the two apart.
    if (const auto* message = std::get_if<std::string>(&opened)) {
        io.err << "zorvi-cli layout: " << name << ": " << *message << '\n';
        return exit_failed;
    }
    // std::get cannot throw here, as the message alternative has already returned above.
    const ui::BlockedLayout layout =
        ui::layoutWithBlocks(std::get<ui::Project>(opened), options.mode, options.compact);
    // Whole numbers without ".0", every other number in its shortest exact form.
    io.out << ui::toJsonText(toJson(layout), options.pretty ? 2 : 0) << '\n';
    return exit_ok;
}

} // namespace

const Subcommand layout_subcommand{
    "layout", "lay out a .zorvi project and print the diagram's positions", usage, run};

} // namespace zorvi::cli
