/*
 * Builds the full command table by letting each group register its own handlers. Names must be
 * unique across all groups, since a duplicate throws `std::logic_error` out of
 * `make_command_table`.
 */
#include "host/commands.hpp"

#include "host/ai/ai_commands.hpp"
#include "host/ai/keychain_store.hpp"
#include "host/analysis_commands.hpp"
#include "host/files.hpp"
#include "host/shell.hpp"
#include "host/update/update_commands.hpp"

namespace zorvi::host {

CommandTable make_command_table() {
    CommandTable table;
    register_analysis_commands(table);
    register_file_commands(table);
    register_shell_commands(table);
    ai::register_ai_commands(table, std::make_shared<ai::KeychainStore>());
    update::register_update_commands(table, update::default_update_settings());
    return table;
}

} // namespace zorvi::host
