/*
 * Scans a document once from left to right, keeping the names of open elements on a stack, and
 * returns at the first problem. Encoding and character ranges are checked beforehand, so the scan
 * can go byte by byte: markup characters are ASCII and cannot occur inside a multi-byte sequence.
 * Text and attribute values share one character check. Only plain elements are understood, so a
 * declaration or comment is reported as a tag without a name.
 */
#include "xml_check.hpp"

#include "ui/text/utf8.hpp"

#include <set>
#include <vector>

namespace zorvi::ui::testing {
namespace {

// Only ASCII names are accepted; the colon is needed for attributes such as `xml:lang`.
bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':' || c == '_' || c == '.';
}

// Text or attribute value between `from` and `to`: '<' never, '&' only as an
// entity, and in attributes no '"'.
std::string checkChars(std::string_view text, bool attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') return "raw '<' in " + std::string(attribute ? "attribute" : "text");
        if (attribute && c == '"') return "raw '\"' in attribute";
        if (c == '&') {
            const auto end = text.find(';', i);
            if (end == std::string_view::npos) return "unterminated entity";
            // For "&lt;" at i = 0 the semicolon is at 3, which leaves "lt". Moving `i` to the
            // semicolon lets the loop go on right after the entity.
            const std::string_view entity = text.substr(i + 1, end - i - 1);
            static const std::set<std::string_view> named{"amp", "lt", "gt", "quot", "apos"};
            const bool numeric = entity.size() > 2 && entity[0] == '#';
            if (!named.contains(entity) && !numeric)
                return "unknown entity &" + std::string(entity) + ";";
            i = end;
        }
    }
    return {};
}

} // namespace

std::string xmlProblem(std::string_view xml) {
    // Decoding turns each malformed byte into U+FFFD, which encodes as three bytes, so malformed
    // input cannot survive the round trip unchanged. A real U+FFFD does.
    if (encodeUtf8(decodeUtf8(xml)) != xml) return "not valid UTF-8";
    for (const char32_t c : decodeUtf8(xml)) {
        // The last range needs no upper bound because `decodeUtf8` yields nothing above 0x10FFFF.
        const bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                        (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
        if (!ok) return "forbidden character";
    }
    std::vector<std::string> open;
    bool sawRoot = false;
    std::size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] != '<') {
            const auto next = xml.find('<', i);
            // Without another '<', `next` is npos and substr cuts the huge length down to the rest
            // of the input.
            const std::string_view text = xml.substr(i, next - i);
            if (open.empty() && text.find_first_not_of(" \n") != std::string_view::npos)
                return "text outside the root";
            if (auto problem = checkChars(text, false); !problem.empty()) return problem;
            if (next == std::string_view::npos) break;
            i = next;
            continue;
        }
        const bool closing = i + 1 < xml.size() && xml[i + 1] == '/';
        std::size_t j = i + (closing ? 2 : 1);
        const std::size_t nameStart = j;
        while (j < xml.size() && nameChar(xml[j])) ++j;
        const std::string name(xml.substr(nameStart, j - nameStart));
        if (name.empty()) return "tag without a name";
        if (closing) {
            if (j >= xml.size() || xml[j] != '>') return "bad closing tag " + name;
            // A closing tag must name the innermost open element, so "<a><b></a>" stops here with
            // "b" on top of the stack.
            if (open.empty() || open.back() != name) return "mismatched </" + name + ">";
            open.pop_back();
            i = j + 1;
            continue;
        }
        // An empty stack after a root was seen means that the root has already been closed.
        if (open.empty() && sawRoot) return "second root element";
        sawRoot = true;
        std::set<std::string> attributes;
        // Each round reads one attribute or the end of the tag. A "/>" ends it without pushing the
        // name, as no closing tag will follow.
        while (true) {
            const std::size_t spaceStart = j;
            while (j < xml.size() && xml[j] == ' ') ++j;
            if (j >= xml.size()) return "unterminated tag " + name;
            if (xml[j] == '>') {
                open.push_back(name);
                ++j;
                break;
            }
            if (xml.substr(j, 2) == "/>") {
                j += 2;
                break;
            }
            // No space was skipped, as in a="1"b="2", where the second name directly follows a
            // quote.
            if (j == spaceStart) return "attributes not separated in " + name;
            const std::size_t attrStart = j;
            while (j < xml.size() && nameChar(xml[j])) ++j;
            const std::string attr(xml.substr(attrStart, j - attrStart));
            if (attr.empty() || xml.substr(j, 2) != "=\"") return "bad attribute in " + name;
            if (!attributes.insert(attr).second) return "duplicate attribute " + attr;
            // Steps over the equals sign and the opening quote.
            j += 2;
            const auto end = xml.find('"', j);
            if (end == std::string_view::npos) return "unterminated attribute " + attr;
            if (auto problem = checkChars(xml.substr(j, end - j), true); !problem.empty())
                return problem;
            j = end + 1;
        }
        i = j;
    }
    if (!open.empty()) return "unclosed <" + open.back() + ">";
    if (!sawRoot) return "no root element";
    return {};
}

} // namespace zorvi::ui::testing
