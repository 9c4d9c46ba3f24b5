// zorvi-cli ai-key set|status|delete PROVIDER

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"

#include <istream>
#include <ostream>

namespace zorvi::cli {
namespace {

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli ai-key set PROVIDER      (the key is read from standard input)\n"
           "       zorvi-cli ai-key status PROVIDER\n"
           "       zorvi-cli ai-key delete PROVIDER\n"
           "\n"
           "Stores, reports or deletes the API key of an AI service provider (deepseek,\n"
           "qwen, openai, custom) in the system keychain, where the desktop finds it.\n"
           "The key is never taken from the command line, where other users of the\n"
           "machine could read it; `set` reads its first line from standard input.\n"
           "`status` prints true or false.\n"
           "\n"
           "Exit status:\n"
           "  0  done\n"
           "  1  the keychain refused; its message is on standard error\n"
           "  2  bad usage, or no key on standard input\n";
}

// The first line of standard input, without its line ending.
std::string keyFromInput(std::istream& in) {
    std::string key;
    std::getline(in, key);
    // getline removes only the line feed, so a line ending in CR LF keeps its carriage return:
    // "abc\r" becomes "abc". A line of just a carriage return ends up empty and is refused below.
    if (!key.empty() && key.back() == '\r') key.pop_back();
    if (key.empty()) throw InputError("no key on standard input");
    return key;
}

// Each action becomes one call in the host's command table, and all share the handling of the
// result at the end.
int run(const std::vector<std::string>& args, Io& io) {
    // The count is exact, so a key added as a third argument is refused rather than used.
    if (args.size() != 2) throw UsageError("ai-key takes an action and a PROVIDER");
    const std::string& action = args[0];
    const host::Json provider = {{"provider", args[1]}};
    const host::CommandTable table = host::make_command_table();
    host::CommandResult result;
    if (action == "set") {
        // A copy, so that the key is added only to the arguments of this call.
        host::Json arguments = provider;
        // Input is read only once the action is known to be `set`; the other actions never wait
        // for it.
        arguments["key"] = keyFromInput(io.in);
        result = host::await_result(table.invoke("ai_set_key", arguments));
    } else if (action == "status") {
        result = host::await_result(table.invoke("ai_key_status", provider));
        // A failed status prints nothing here and goes on to the message below.
        if (result.ok) print_json(io.out, result.value, false);
    } else if (action == "delete") {
        result = host::await_result(table.invoke("ai_delete_key", provider));
    } else {
        throw UsageError("unknown action '" + action + "': set, status or delete");
    }
    if (result.ok) return exit_ok;
    // A string is printed as plain text, without the quotes that dump would add; any other error
    // value is shown as JSON.
    io.err << "zorvi-cli ai-key: "
           << (result.value.is_string() ? result.value.get<std::string>() : result.value.dump())
           << "\n";
    return exit_failed;
}

} // namespace

const Subcommand ai_key_subcommand{
    "ai-key", "store, check or delete an AI service's API key in the system keychain", usage, run};

} // namespace zorvi::cli
