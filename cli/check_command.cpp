// zorvi-cli check FILE

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "ui/model/project_file.hpp"

#include <ostream>

namespace zorvi::cli {
namespace {

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli check FILE\n"
           "\n"
           "Applies the desktop's file check to the project FILE (.zorvi; '-' reads\n"
           "standard input), the same check that decides whether the file opens.\n"
           "\n"
           "Exit status:\n"
           "  0  the file opens; nothing is printed\n"
           "  1  the file check refuses FILE; its message is on standard output\n"
           "  2  bad usage, or FILE cannot be read; the reason is on standard error\n";
}

// A refusal by the file check is this command's result, so it goes to standard output with exit 1.
// A file that cannot be read throws in read_input instead and never reaches the check.
int run(const std::vector<std::string>& args, Io& io) {
    const Options options = parse_options(args);
    // parse_options accepts --pretty for every subcommand that uses it. There is no JSON to indent
    // here, so it is refused in the words used for an unknown option.
    if (options.pretty) throw UsageError("unknown option --pretty");
    if (options.positional.size() != 1) throw UsageError("check takes exactly one FILE");
    const ui::ProjectResult opened =
        ui::parseProject(read_input(options.positional.front(), io.in));
    if (const auto* message = std::get_if<std::string>(&opened)) {
        io.out << *message << '\n';
        return exit_failed;
    }
    return exit_ok;
}

} // namespace

const Subcommand check_subcommand{"check", "check that a .zorvi project file opens", usage, run};

} // namespace zorvi::cli
