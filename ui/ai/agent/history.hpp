#pragma once
// What the model is told of the conversation so far: the visible messages
// turned into chat messages, and the bound that keeps a long conversation
// within what a model can read.

#include "ui/ai/agent/chat_message.hpp"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <vector>

namespace zorvi::ui::ai {

using Json = nlohmann::ordered_json;

// Blank assistant answers are left out and consecutive ones merged with a line
// feed; only the last message sends its images, as text and image parts.
// Reasoning, steps and earlier tool traffic are not sent again.
Json historyMessages(const std::vector<ChatMessage>& conversation);

// Earlier turns beyond this many bytes of text are not sent: about 40,000
// tokens of Chinese, which leaves a 64 K context room for the system prompt,
// the tools and the answers of a request.
inline constexpr std::size_t kHistoryBudgetBytes = 120'000;

// Drops whole turns (a user message with the answers after it), oldest first,
// until the text fits in `budget` bytes; the newest turn is always kept.
Json boundHistory(Json messages, std::size_t budget = kHistoryBudgetBytes);

} // namespace zorvi::ui::ai
