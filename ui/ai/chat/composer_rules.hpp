#pragma once
// The composer's rules as plain functions: the open "@" query, the nodes it
// offers, picking one, the text a message is sent with, and which attached
// files qualify as images.

#include "ui/model/node_map.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::ai {

struct Mention {
    std::string id;
    std::string label;
    friend bool operator==(const Mention&, const Mention&) = default;
};

// Positions count UTF-16 units, as the text field does.
struct MentionQuery {
    std::size_t start = 0; // of the "@"
    std::size_t end = 0;   // the caret
    std::u16string text;
    friend bool operator==(const MentionQuery&, const MentionQuery&) = default;
};

inline constexpr std::size_t maxMentionCandidates = 8;
inline constexpr std::size_t maxImages = 5;
inline constexpr std::int64_t maxImageBytes = 5'242'880;
inline constexpr int stuckDistance = 48; // px left below the view that still count as the bottom

// Open when the text before the caret ends with "@" and non-blank characters
// other than "@", and that "@" starts the text or follows a blank.
std::optional<MentionQuery> mentionQueryAt(std::u16string_view text, std::size_t caret);

// Nodes whose id or label contains `query` ignoring case, in map order, at most 8.
std::vector<Mention> mentionCandidates(const NodeMap& nodes, std::string_view query);

// The text after a pick: the "@" and query cut out, runs of white space made one blank.
std::u16string withoutMentionQuery(std::u16string_view text, const MentionQuery& query);

// The trimmed text and "（涉及节点：M1「…」、…）", the empty ones left out, joined by a blank.
std::string messageText(std::string_view text, const std::vector<Mention>& mentions);

struct ImageFile {
    std::string mimeType;
    std::int64_t bytes = 0;
};

// Indexes of the files to attach next to `attached` images: image types within
// the size limit, as many as there are free places.
std::vector<std::size_t> imagesToAttach(const std::vector<ImageFile>& files, std::size_t attached);

} // namespace zorvi::ui::ai
