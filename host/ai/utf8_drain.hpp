#pragma once
// UTF-8 decoding of a byte stream that arrives in chunks of any size.

#include <string>
#include <string_view>

namespace zorvi::host::ai {

// Appends `bytes` to `pending` and moves the longest decodable prefix into
// `text`: valid sequences as they are, each invalid sequence (its maximal
// subpart) as one U+FFFD. An incomplete sequence at the very end stays in
// `pending` for the next chunk.
void drain_utf8(std::string& pending, std::string_view bytes, std::string& text);

} // namespace zorvi::host::ai
