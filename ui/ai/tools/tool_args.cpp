/*
 * Looks up a named argument in a parsed call and hands it back when it has the wanted JSON type,
 * otherwise nullopt. The readers share member() for the lookup, so an absent name and a list of
 * arguments end the same way. offeredGateType maps a string read like this to a gate type.
 */
#include "ui/ai/tools/tool_args.hpp"

namespace zorvi::ui::ai {
namespace {

// Null when absent, and for a list of arguments (which has no names).
const Json* member(const Json& args, std::string_view name) {
    if (!args.is_object()) return nullptr;
    const auto found = args.find(name);
    return found == args.end() ? nullptr : &*found;
}

} // namespace

std::optional<std::string> stringArg(const Json& args, std::string_view name) {
    const Json* value = member(args, name);
    if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty())
        return std::nullopt;
    return value->get<std::string>();
}

std::optional<double> numberArg(const Json& args, std::string_view name) {
    const Json* value = member(args, name);
    if (value == nullptr || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

// An empty optional equals none of the literals, so an absent argument ends in nullopt just like
// an unoffered name such as "xor".
std::optional<GateType> offeredGateType(const std::optional<std::string>& gate) {
    if (gate == "and") return GateType::And;
    if (gate == "or") return GateType::Or;
    if (gate == "vote") return GateType::Vote;
    return std::nullopt;
}

std::optional<std::string> textArg(const Json& args, std::string_view name) {
    const Json* value = member(args, name);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

} // namespace zorvi::ui::ai
