#include "cli/subcommand.hpp"

#include <array>

namespace zorvi::cli {

std::span<const Subcommand* const> subcommands() {
    static const std::array<const Subcommand*, 2> all{&analyze_subcommand, &invoke_subcommand};
    return all;
}

} // namespace zorvi::cli
