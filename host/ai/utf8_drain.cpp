#include "host/ai/utf8_drain.hpp"

#include <cstddef>
#include <cstdint>

namespace zorvi::host::ai {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the sequence a lead byte announces, 0 for a byte that cannot lead.
std::size_t sequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Whether `byte` may follow `lead` as the first continuation byte: the narrowed
// ranges rule out overlong forms, surrogates and code points above U+10FFFF.
bool validSecond(std::uint8_t lead, std::uint8_t byte) {
    switch (lead) {
    case 0xE0:
        return byte >= 0xA0 && byte <= 0xBF;
    case 0xED:
        return byte >= 0x80 && byte <= 0x9F;
    case 0xF0:
        return byte >= 0x90 && byte <= 0xBF;
    case 0xF4:
        return byte >= 0x80 && byte <= 0x8F;
    default:
        return byte >= 0x80 && byte <= 0xBF;
    }
}

} // namespace

void drain_utf8(std::string& pending, std::string_view bytes, std::string& text) {
    // Decode straight from the chunk unless a cut sequence waits in front of it.
    if (!pending.empty()) {
        pending.append(bytes);
        bytes = pending;
    }
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = byteAt(i);
        if (lead < 0x80) {
            // ASCII runs are the bulk of every stream: copy them in one go.
            std::size_t end = i + 1;
            while (end < size && byteAt(end) < 0x80) ++end;
            text.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t length = sequenceLength(lead);
        if (length == 0) {
            text.append(kReplacement);
            ++i;
            continue;
        }
        // How many bytes of the announced sequence are well formed.
        std::size_t good = 1;
        while (good < length && i + good < size) {
            const std::uint8_t next = byteAt(i + good);
            const bool ok = good == 1 ? validSecond(lead, next) : next >= 0x80 && next <= 0xBF;
            if (!ok) break;
            ++good;
        }
        if (good == length) {
            text.append(bytes.substr(i, length));
            i += length;
        } else if (i + good == size) {
            break; // a sequence cut by the chunk's end: wait for the rest
        } else {
            text.append(kReplacement);
            i += good;
        }
    }
    // `bytes` may view `pending` itself: copy the tail before replacing it.
    std::string rest(bytes.substr(i));
    pending = std::move(rest);
}

} // namespace zorvi::host::ai
