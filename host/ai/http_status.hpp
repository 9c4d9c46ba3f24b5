#pragma once
// An HTTP status as the relay writes it for people: "401 Unauthorized".

#include <string>

namespace zorvi::host::ai {

// The code, a blank and the standard reason phrase ("<unknown status code>"
// for a code without one).
std::string status_text(int code);

} // namespace zorvi::host::ai
