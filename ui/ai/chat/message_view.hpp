#pragma once
// What one message of the list shows: the message itself and what only the
// last message of the conversation carries.

#include "ui/ai/agent/conversation_store.hpp"

#include <optional>

namespace zorvi::ui::ai {

struct MessageExtras {
    bool thinking = false; // empty answer of a running request: "思考中…"
    std::optional<PendingConfirm> confirm;
    std::optional<PendingChoice> choice;
    friend bool operator==(const MessageExtras&, const MessageExtras&) = default;
};

} // namespace zorvi::ui::ai
