#pragma once
// Typed access to the argument object of one command call.

#include "host/command_result.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvi::host {

// An argument that is missing or of the wrong JSON type; the message is the
// command's failure value.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each getter decodes one declared argument or throws ArgumentError naming the
// command, the argument and the fault. Handlers decode every argument first, so a
// bad call fails before any work starts. Valid only during the handler call: copy
// what outlives it.
class Arguments {
public:
    Arguments(std::string_view command, const Json& object)
        : command_(command)
        , object_(object) {}

    std::string string(std::string_view name) const;
    // Null and absent both give nullopt.
    std::optional<std::string> optional_string(std::string_view name) const;
    bool boolean(std::string_view name) const;
    const Json& object(std::string_view name) const;
    // Any JSON value; absent gives null.
    Json any(std::string_view name) const;

    // For faults that only the handler's own decoding finds.
    [[noreturn]] void fail(std::string_view name, std::string_view fault) const;

private:
    const Json* find(std::string_view name) const;
    const Json& require(std::string_view name) const;

    std::string_view command_;
    const Json& object_;
};

} // namespace zorvi::host
