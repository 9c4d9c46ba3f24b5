#pragma once
// The two naming rules that meet at the border: which MEF names can serve as
// node ids here unchanged, and which ids can be written as MEF names.

#include <string>
#include <string_view>

namespace zorvi::ui::mef {

// Ids of at most 64 bytes of ASCII letters, digits, "_", "-" and "." that are
// not a forbidden id and cannot be mistaken for the analysis' "<id>__base"
// helper gates.
bool fitsNodeId(std::string_view name);

// An MEF identifier: an XML name without a colon or a dot, whose dashes stand
// singly between other characters.
bool isMefIdentifier(std::string_view name);

// `text` with every character an MEF identifier cannot hold replaced by "_",
// prefixed by "_" when it would start with a digit or be empty.
std::string toMefIdentifier(std::string_view text);

} // namespace zorvi::ui::mef
