/*
 * Reads JSON text into a Json value and writes such values back as text. parseJsonText first lets
 * the engine refuse the text, then has the library's event parser drive DomBuilder, and returns
 * either the value or an error message. In the builder, key() chooses the slot that the next value
 * fills, and a stack of frames tracks the open containers. Writing is one recursive walk that
 * appends to a single string, with strings and numbers formatted by their own functions.
 */
#include "ui/model/json_text.hpp"

#include "zorvi/engine/json_reading.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace zorvi::ui {

namespace {

// Builds the value from parser events. The library's own builder looks each
// key up by a linear scan of the object, which is quadratic for big objects;
// this one switches to a hash index once an object has a few dozen keys. An
// open object's members are gathered where their keys can move: the object's
// own storage holds its keys const, so growing it would copy every member
// with everything below it (the node map, every node) instead of moving it.
class DomBuilder {
public:
    bool null() { return scalar(nullptr); }
    bool boolean(bool value) { return scalar(value); }
    bool number_integer(std::int64_t value) { return scalar(value); }
    bool number_unsigned(std::uint64_t value) { return scalar(value); }
    bool number_float(double value, const std::string&) { return scalar(value); }
    bool string(std::string& value) { return scalar(std::move(value)); }
    bool binary(Json::binary_t&) { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    // Moves the gathered members into the object's own storage in one go. The reserve matters:
    // with const keys, growing would copy members. Appending through the vector base skips the
    // object's own search for duplicates; key() has already kept the names unique. This must
    // happen before close(), which destroys the frame.
    bool end_object() {
        Frame& frame = frames_.back();
        auto& items = static_cast<Items&>(frame.container->get_ref<Json::object_t&>());
        items.reserve(frame.members.size());
        for (auto& [key, value] : frame.members)
            items.emplace_back(std::move(key), std::move(value));
        return close();
    }
    bool end_array() { return close(); }

    bool key(std::string& key) {
        Frame& frame = frames_.back();
        Members& members = frame.members;
        // The hash is taken before the key is moved from. The index maps hashes to positions, and
        // different keys can share a hash, so the text is still compared.
        const std::size_t hash = std::hash<std::string>{}(key);
        if (frame.indexed) {
            auto [from, to] = frame.index.equal_range(hash);
            for (auto it = from; it != to; ++it)
                if (members[it->second].first == key) return reuse(members[it->second].second);
        } else {
            for (auto& member : members)
                if (member.first == key) return reuse(member.second);
            // The 33rd distinct key finds 32 members and builds the index for them; its own entry
            // is added just after. Smaller objects are scanned.
            if (members.size() >= kIndexFrom) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    frame.index.emplace(std::hash<std::string>{}(members[i].first), i);
                frame.indexed = true;
            }
        }
        // members.size() is the position the new key is about to take, so this has to come before
        // the append.
        if (frame.indexed) frame.index.emplace(hash, members.size());
        members.emplace_back(std::move(key), nullptr);
        // Taken after the append, which may move the members. The null holds the place until the
        // value arrives.
        slot_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string_view message = error.what();
        if (auto end = message.find("] ");
            message.starts_with("[json.exception.") && end != std::string_view::npos)
            message.remove_prefix(end + 2);
        return fail(message);
    }

    Json take() { return std::move(root_); }
    const std::string& error() const { return error_; }

private:
    using Items = std::vector<std::pair<const std::string, Json>>;
    using Members = std::vector<std::pair<std::string, Json>>;
    static constexpr std::size_t kIndexFrom = 32;

    struct Frame {
        Json* container;
        Members members; // an object's, until it closes
        bool indexed = false;
        std::unordered_multimap<std::size_t, std::size_t> index; // key hash -> position
    };
    // The open containers point into their parents' members: a frame must
    // move, never copy, when the stack of frames grows.
    static_assert(std::is_nothrow_move_constructible_v<Frame>);

    // A repeated key: the old place, the new value.
    bool reuse(Json& slot) {
        // Drops the old value at once: `{"a":1,"b":2,"a":3}` ends with a = 3, still ahead of b.
        slot = nullptr;
        slot_ = &slot;
        return true;
    }

    bool scalar(Json value) {
        place(std::move(value));
        return true;
    }

    // Stores `value` where the next value goes and returns where it landed.
    // Containers never move while open: their parent gains nothing meanwhile.
    Json* place(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json* container = frames_.back().container;
        if (container->is_array()) {
            auto& items = container->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    bool open(Json empty) {
        // place() runs while the frame is being built, before push_back, so it still sees the
        // parent on top of the stack.
        frames_.push_back({place(std::move(empty)), {}, false, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    // Returning false makes the parser stop; the message is copied, so it may outlive the
    // exception it came from.
    bool fail(std::string_view message) {
        error_ = message;
        return false;
    }

    Json root_;
    Json* slot_ = nullptr;
    std::vector<Frame> frames_;
    std::string error_;
};

void newline(std::string& out, int indent, int depth) {
    if (indent <= 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

template <class Int> void appendInteger(std::string& out, Int value) {
    // A 64-bit integer takes at most 20 characters, sign included. to_chars writes no terminator,
    // hence the end pointer.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

} // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[(c >> 4) & 0xf];
                out += kHex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    // JSON has no infinity or NaN, so these are written as null and read back as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) { // -0 included
        out += '0';
        return;
    }
    if (value < 0) {
        out += '-';
        value = -value;
    }
    // Shortest digits that read back as the same double, as d.ddde±x.
    char buffer[32];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    const int k = static_cast<int>(digits.size());
    std::string_view exponent = text.substr(e + 1);
    // from_chars does not accept a leading plus.
    if (exponent.front() == '+') exponent.remove_prefix(1);
    int power = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    // For 1234.5 the text is 1.2345e+03: digits 12345, k = 5, n = 4, which puts 1234 before the
    // point and 5 after it.
    const int n = power + 1; // the decimal point follows n digits
    // Whole numbers are padded: 1500 has digits 15 and n = 4, so two zeros follow. 1e20 (n = 21)
    // is still written out; 1e21 takes the exponent form.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.00015 has digits 15 and n = -3, so three zeros come first. 1e-6 (n = -5) is still
        // written this way; 1e-7 takes the exponent form.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += n - 1 < 0 ? "e-" : "e+";
        appendInteger(out, std::abs(n - 1));
    }
}

// depth is the level of the value itself: members go one deeper and the closing bracket returns to
// it. Each nested container is one more recursive call.
void appendJsonText(std::string& out, const Json& value, int indent, int depth) {
    switch (value.type()) {
    case Json::value_t::object: {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) out += ',';
            first = false;
            newline(out, indent, depth + 1);
            appendJsonString(out, key);
            out += indent > 0 ? ": " : ":";
            appendJsonText(out, item, indent, depth + 1);
        }
        newline(out, indent, depth);
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            newline(out, indent, depth + 1);
            appendJsonText(out, item, indent, depth + 1);
        }
        newline(out, indent, depth);
        out += ']';
        return;
    }
    case Json::value_t::string:
        appendJsonString(out, value.get_ref<const std::string&>());
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
        appendInteger(out, value.get<std::int64_t>());
        return;
    // Kept apart from the signed case, because values above 2^63 - 1 do not fit int64_t.
    case Json::value_t::number_unsigned:
        appendInteger(out, value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float:
        // A whole double loses its point: 2.0 is written as 2 and reads back as an integer.
        appendJsonNumber(out, value.get<double>());
        return;
    default:
        out += "null";
        return; // null, and the binary and discarded kinds a file never holds
    }
}

std::variant<Json, std::string> parseJsonText(std::string_view text) {
    // The string alternative of the result is an error message; a document that is itself a JSON
    // string arrives as Json.
    if (auto refusal = engine::json_text_refusal(text)) return std::move(*refusal);
    DomBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return builder.error();
    return builder.take();
}

// An indent of 0 or less puts everything on one line, without blanks after the colons.
std::string toJsonText(const Json& value, int indent) {
    std::string out;
    appendJsonText(out, value, indent, 0);
    return out;
}

} // namespace zorvi::ui
