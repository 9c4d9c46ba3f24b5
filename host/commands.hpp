#pragma once
// Every command the host offers.

#include "host/command_table.hpp"

namespace zorvi::host {

CommandTable make_command_table();

} // namespace zorvi::host
