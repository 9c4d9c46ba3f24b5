// zorvi-cli new (--template KEY | --blank) -o OUT

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "host/files.hpp"
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"

#include <chrono>
#include <optional>
#include <ostream>

namespace zorvi::cli {
namespace {

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli new --template KEY -o OUT\n"
           "       zorvi-cli new --blank -o OUT\n"
           "\n"
           "Writes a new project file OUT, named after the file as the desktop names a\n"
           "saved document: a blank one, or one of the built-in templates:\n";
    // The list is read from the templates themselves, so the help follows when one is added or
    // renamed.
    for (const ui::TemplateInfo& info : ui::templateList())
        out << "  " << info.key << "  " << info.name << " (" << info.category << ")\n";
    out << "\n"
           "Exit status:\n"
           "  0  OUT was written\n"
           "  1  KEY names no template; the message is on standard error\n"
           "  2  bad usage, or OUT cannot be written; the reason is on standard error\n";
}

struct NewOptions {
    std::optional<std::string> templateKey; // none: blank
    std::string out;
};

// Yields either a template key or none, which run takes as a request for a blank project. The
// blank flag is needed only for the check after the loop and is not passed on.
NewOptions parse(const std::vector<std::string>& args) {
    NewOptions options;
    bool blank = false;
    std::optional<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--template" || arg == "-o") {
            // Keeps the ++i below in range. The conditional there picks the variable to assign to,
            // out or templateKey, so both options share one branch.
            if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
            (arg == "-o" ? out : options.templateKey) = args[++i];
        } else if (arg == "--blank") {
            blank = true;
        } else {
            throw UsageError("unexpected argument " + arg);
        }
    }
    // Equal values mean both or neither were given: `--blank --template KEY` compares true with
    // true, and no choice at all compares false with false. Both are refused.
    if (blank == options.templateKey.has_value())
        throw UsageError("new takes either --template KEY or --blank");
    if (!out) throw UsageError("new needs -o OUT");
    options.out = *out;
    return options;
}

int run(const std::vector<std::string>& args, Io& io) {
    const NewOptions options = parse(args);
    const std::string now = ui::isoTimestamp(std::chrono::system_clock::now());
    const std::string name = ui::displayNameOf(options.out);
    ui::Project project;
    if (options.templateKey) {
        ui::ProjectResult created = ui::createFromTemplate(*options.templateKey, now);
        // An unknown key returns exit_failed before the write, so OUT is not touched.
        if (const auto* message = std::get_if<std::string>(&created)) {
            io.err << *message << '\n';
            return exit_failed;
        }
        project = std::get<ui::Project>(std::move(created));
        // The template's project is renamed after OUT here; a blank project gets the same name
        // when it is created.
        project.meta["name"] = name;
    } else {
        project = ui::createBlankProject(name, now);
    }
    try {
        // The project is complete by now, so only the write itself can raise the FileError caught
        // below.
        host::write_file(options.out, ui::projectToJson(project));
    } catch (const host::FileError& error) {
        throw InputError("cannot write " + options.out + ": " + error.what());
    }
    return exit_ok;
}

} // namespace

const Subcommand new_subcommand{"new", "write a new .zorvi project, blank or from a template",
                                usage, run};

} // namespace zorvi::cli
