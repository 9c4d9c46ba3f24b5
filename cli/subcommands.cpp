/*
 * Collects the addresses of the subcommand descriptors in one static array, so the span returned
 * by subcommands() outlives the call.
 */
#include "cli/subcommand.hpp"

#include <array>

namespace zorvi::cli {

std::span<const Subcommand* const> subcommands() {
    static const std::array<const Subcommand*, 10> all{
        &analyze_subcommand, &invoke_subcommand, &layout_subcommand,
        &check_subcommand,   &new_subcommand,    &export_subcommand, &import_subcommand,
        &ai_subcommand,      &ai_key_subcommand, &update_subcommand};
    return all;
}

} // namespace zorvi::cli
