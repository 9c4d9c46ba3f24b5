// zorvi-cli update check [--manifest URL] | evaluate MANIFEST.json [--current V] [--platform P]
//                | download URL

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "host/await_result.hpp"
#include "host/event_channel.hpp"
#include "host/update/extra_authorities.hpp"
#include "host/update/manifest.hpp"
#include "host/update/update_commands.hpp"

#include <QCoreApplication>
#include <cstdio>
#include <ostream>

namespace zorvi::cli {
namespace {

// The exit statuses in this text must stay in step with the code: status 1 comes from `failed`,
// while bad usage leaves the functions below as a thrown UsageError.
void usage(std::ostream& out) {
    out << "Usage: zorvi-cli update check [--manifest URL]\n"
           "       zorvi-cli update evaluate MANIFEST.json [--current V] [--platform P]\n"
           "       zorvi-cli update download URL\n"
           "\n"
           "check     fetches the published update manifest and prints what it means for\n"
           "          this version (JSON: current, latest, has_update, notes, url);\n"
           "          --manifest reads the manifest at URL instead\n"
           "evaluate  the same for a manifest file (\"-\" for standard input), offline;\n"
           "          V defaults to this version, P to this system's platform key\n"
           "          (macos, linux or windows)\n"
           "download  saves the installer at URL (https only) in the Downloads folder,\n"
           "          shows progress on standard error and prints the file's path\n"
           "\n"
           "Environment:\n"
           "  ZORVI_UPDATE_CA_FILE  a PEM file of certificate authorities that check and\n"
           "                        download trust in addition to the system's (for a\n"
           "                        test or staging server); certificates are verified\n"
           "                        as always\n"
           "\n"
           "Exit status:\n"
           "  0  done\n"
           "  1  the check, the manifest or the download failed; why is on standard error\n"
           "  2  bad usage, the manifest file cannot be read, or ZORVI_UPDATE_CA_FILE\n"
           "     holds no certificate\n";
}

// Prints a command's error value and returns the status for the caller to pass on. A string is
// written as plain text and anything else as its JSON dump, because get<std::string> throws on a
// value that is not a string.
int failed(Io& io, const host::Json& message) {
    io.err << (message.is_string() ? message.get<std::string>() : message.dump()) << "\n";
    return exit_failed;
}

// The value after `flag` when present, else `fallback`; both are removed.
std::string take_option(std::vector<std::string>& args, std::string_view flag,
                        std::string fallback) {
    // Only the first occurrence is taken. A repeated flag stays in `args`, where the callers'
    // checks for leftover arguments reject it.
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it != flag) continue;
        if (std::next(it) == args.end()) throw UsageError(std::string(flag) + " needs a value");
        // Copied before the erase, which invalidates `it` and the string it refers to.
        std::string value = *std::next(it);
        args.erase(it, it + 2);
        return value;
    }
    return fallback;
}

// This build's settings; a trust file that adds nothing is a mistake worth
// stopping for rather than a silent fall-back to the system's authorities.
host::update::UpdateSettings settings() {
    host::update::UpdateSettings settings = host::update::default_update_settings();
    const char* variable = host::update::kExtraAuthoritiesVariable;
    // An unset or empty variable passes; the command stops only when the variable has a value and
    // yet no authority was loaded.
    if (!qEnvironmentVariableIsEmpty(variable) && settings.authorities.isEmpty())
        throw UsageError(std::string(variable) + " names no PEM certificate: " +
                         qEnvironmentVariable(variable).toStdString());
    return settings;
}

// Builds a fresh table whose commands work with the given settings; check and download then invoke
// them by name and wait for the answer.
host::CommandTable update_table(host::update::UpdateSettings settings) {
    host::CommandTable table;
    host::update::register_update_commands(table, std::move(settings));
    return table;
}

int evaluate(std::vector<std::string> args, Io& io) {
    // Uses the defaults directly instead of settings(), so a trust file without certificates does
    // not stop this offline action.
    const host::update::UpdateSettings defaults = host::update::default_update_settings();
    const std::string current = take_option(args, "--current", defaults.current);
    const std::string platform = take_option(args, "--platform", defaults.platform);
    if (args.size() != 1) throw UsageError("evaluate takes one MANIFEST file");
    const std::string text = read_input(args[0], io.in);
    // Reading the input stays outside the try: only a ManifestError becomes exit status 1, and an
    // exception from read_input goes on to the caller.
    try {
        const auto manifest = host::update::parse_manifest(text);
        print_json(io.out, to_json(host::update::evaluate(current, manifest, platform)), false);
        return exit_ok;
    } catch (const host::update::ManifestError& e) {
        return failed(io, "清单解析失败：" + std::string(e.what()));
    }
}

// "[#########...........]  45%  1.2 / 2.6 MiB", or the bytes alone when the
// length is unknown; redrawn in place.
void draw_progress(std::ostream& err, const host::Json& event) {
    const double mib = 1024.0 * 1024.0;
    const auto downloaded = event["downloaded"].get<std::uint64_t>();
    const auto total = event["total"].get<std::uint64_t>();
    char line[96];
    if (total > 0) {
        // The cap keeps the bar within its 30 columns when more bytes arrive than `total`
        // announced. For 3 of 8 MiB the share is 0.375, which fills 11 marks and, with 0.5 added
        // for rounding, shows 38%.
        const double share =
            std::min(1.0, static_cast<double>(downloaded) / static_cast<double>(total));
        const auto filled = static_cast<int>(share * 30);
        // `%-30.*s` prints the first `filled` marks and pads them to 30 columns, so the closing
        // bracket does not move. The carriage return goes back to the start of the line to
        // overwrite the previous state.
        std::snprintf(line, sizeof line, "\r[%-30.*s] %3d%%  %.1f / %.1f MiB", filled,
                      "##############################", static_cast<int>(share * 100 + 0.5),
                      static_cast<double>(downloaded) / mib, static_cast<double>(total) / mib);
    } else {
        std::snprintf(line, sizeof line, "\r%.1f MiB", static_cast<double>(downloaded) / mib);
    }
    // No newline is written while drawing, so the flush is what makes each state appear at once.
    err << line << std::flush;
}

int download(const std::vector<std::string>& args, Io& io) {
    if (args.size() != 1) throw UsageError("download takes one URL");
    // Declared before `progress`, whose callback holds a reference to it, so that it is destroyed
    // after the channel.
    bool drawn = false;
    const host::EventChannel progress([&io, &drawn](host::Json event) {
        draw_progress(io.err, event);
        drawn = true;
    });
    // settings() may throw a UsageError here, before the download is started.
    const host::CommandTable table = update_table(settings());
    const host::CommandResult result = host::await_result(
        table.invoke("download_update", {{"url", args[0]}, {"on", progress.id()}}));
    QCoreApplication::processEvents(); // the final event, sent just before the answer
    // Ends the line that was being redrawn, so that an error message starts on a line of its own.
    // Without any progress event there is no such line to end.
    if (drawn) io.err << "\n";
    // `result.value` holds the error when `ok` is false and the saved file's path otherwise, so it
    // may be read as a path only after this test.
    if (!result.ok) return failed(io, result.value);
    io.out << result.value.get<std::string>() << "\n";
    return exit_ok;
}

// Dispatches on the first argument. The other two actions return early, and what follows the last
// comparison is the body of `check`.
int run(const std::vector<std::string>& args, Io& io) {
    if (args.empty()) throw UsageError("update takes an action: check, evaluate or download");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "evaluate") return evaluate(rest, io);
    if (args[0] == "download") return download(rest, io);
    if (args[0] != "check") throw UsageError("unknown action '" + args[0] + "'");
    std::vector<std::string> options = rest;
    host::update::UpdateSettings checking = settings();
    // The default address is passed as the fallback, so it stays in force when the option is
    // absent.
    checking.manifestUrl = take_option(options, "--manifest", checking.manifestUrl);
    // Tested after take_option has removed its flag and value, and before the command is invoked,
    // so a stray argument is rejected without fetching anything.
    if (!options.empty()) throw UsageError("check takes only --manifest URL");
    // The temporary table lives until the end of this full expression, so it still exists while
    // await_result waits.
    const host::CommandResult result = host::await_result(
        update_table(std::move(checking)).invoke("check_update", host::Json::object()));
    if (!result.ok) return failed(io, result.value);
    print_json(io.out, result.value, false);
    return exit_ok;
}

} // namespace

// The extern declaration in the header gives this const object external linkage, which
// subcommands.cpp needs to take its address.
const Subcommand update_subcommand{
    "update", "check for a new version, read a manifest, or download an installer", usage, run};

} // namespace zorvi::cli
