#include "host/commands.hpp"

#include "host/analysis_commands.hpp"

namespace zorvi::host {

CommandTable make_command_table() {
    CommandTable table;
    register_analysis_commands(table);
    return table;
}

} // namespace zorvi::host
