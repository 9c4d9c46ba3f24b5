#pragma once
// JSON text in and out. Reading keeps key order at linear cost (a large
// document's node map has 20000 keys) and lets a repeated key keep its first
// place with its last value. Writing gives the form the project files have
// always had: numbers in their shortest round-trip form with no ".0" on whole
// numbers and exponents only below 1e-6 or from 1e21 on, non-ASCII text
// unescaped, and with an indent each member on its own line.

#include "ui/model/node.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace zorvi::ui {

// The value, or the parser's message. Text that the reading rule refuses
// (zorvi/engine/json_reading.hpp: too large, nested too deeply) is not parsed.
std::variant<Json, std::string> parseJsonText(std::string_view text);

// `indent` 0 writes everything on one line without spaces.
std::string toJsonText(const Json& value, int indent = 2);

// Appends `value` as it appears `depth` levels deep in a larger text.
void appendJsonText(std::string& out, const Json& value, int indent, int depth);
void appendJsonString(std::string& out, std::string_view text);
// Non-finite numbers have no JSON form and are written as null.
void appendJsonNumber(std::string& out, double value);

} // namespace zorvi::ui
