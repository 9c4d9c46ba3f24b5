/*
 * Works out mentions, message text and image choice from plain values, without widgets or stored
 * state. A mention starts with mentionQueryAt, whose query text feeds mentionCandidates and whose
 * offsets feed withoutMentionQuery; those offsets fit only the text they were found in. Field text
 * is UTF-16 here while node names and messages are UTF-8, so the caller converts between the two.
 */
#include "ui/ai/chat/composer_rules.hpp"

#include <algorithm>

namespace zorvi::ui::ai {
namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == u'\u00A0' || c == u'\u3000' || c == u'\u2028' || c == u'\u2029';
}

// Lowers ASCII letters only; the bytes of other UTF-8 characters pass unchanged, so "É" and "é"
// stay different.
std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

// Walks back from the caret to the nearest "@" or blank. "hi @M1" with the caret at 6 gives start
// 3, end 6 and "M1"; "a@b" gives nothing, since its "@" follows a letter. A bare "@" opens an
// empty query.
std::optional<MentionQuery> mentionQueryAt(std::u16string_view text, std::size_t caret) {
    caret = std::min(caret, text.size());
    std::size_t at = caret;
    while (at > 0 && text[at - 1] != u'@' && !isBlank(text[at - 1])) --at;
    if (at == 0 || text[at - 1] != u'@') return std::nullopt;
    const std::size_t start = at - 1;
    if (start > 0 && !isBlank(text[start - 1])) return std::nullopt;
    return MentionQuery{start, caret, std::u16string(text.substr(at, caret - at))};
}

std::vector<Mention> mentionCandidates(const NodeMap& nodes, std::string_view query) {
    const std::string needle = folded(query);
    std::vector<Mention> found;
    for (const Node& node : nodes) {
        if (found.size() == maxMentionCandidates) break;
        // An empty needle is found in every string, so a bare "@" offers the first nodes of the
        // map.
        if (folded(node.id()).find(needle) != std::string::npos ||
            folded(node.label()).find(needle) != std::string::npos)
            found.push_back({node.id(), node.label()});
    }
    return found;
}

std::u16string withoutMentionQuery(std::u16string_view text, const MentionQuery& query) {
    std::u16string cut(text.substr(0, query.start));
    cut += text.substr(std::min(query.end, text.size()));
    std::u16string out;
    out.reserve(cut.size());
    for (std::size_t i = 0; i < cut.size();) {
        std::size_t run = i;
        while (run < cut.size() && isBlank(cut[run])) ++run;
        // Only runs of two or more shrink: cutting "@M1" from "a @M1 b" leaves two blanks, which
        // become one, while a lone line break stays a line break.
        if (run - i >= 2) {
            out += u' ';
            i = run;
        } else {
            out += cut[i++];
        }
    }
    return out;
}

std::string messageText(std::string_view text, const std::vector<Mention>& mentions) {
    std::string out(trimmed(text));
    if (mentions.empty()) return out;
    std::string suffix = "（涉及节点：";
    for (std::size_t i = 0; i < mentions.size(); ++i) {
        if (i > 0) suffix += "、";
        suffix += mentions[i].id + "「" + mentions[i].label + "」";
    }
    suffix += "）";
    return out.empty() ? suffix : out + " " + suffix;
}

std::vector<std::size_t> imagesToAttach(const std::vector<ImageFile>& files, std::size_t attached) {
    std::vector<std::size_t> chosen;
    // The comparison keeps the unsigned subtraction from wrapping once the places are used up.
    // With 3 attached, 2 are free, and files that don't qualify take up neither.
    const std::size_t free = attached < maxImages ? maxImages - attached : 0;
    for (std::size_t i = 0; i < files.size() && chosen.size() < free; ++i)
        if (files[i].mimeType.starts_with("image/") && files[i].bytes <= maxImageBytes)
            chosen.push_back(i);
    return chosen;
}

} // namespace zorvi::ui::ai
