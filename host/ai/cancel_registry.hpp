#pragma once
// The one piece of host state that chats share: a cancellation flag per
// document, created on first use and kept for the life of the process.

#include <atomic>
#include <memory>
#include <string>

namespace zorvi::host::ai {

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// The document's flag, set back to false: a new chat starts uncancelled.
CancelFlag cancel_flag_reset(const std::string& docId);
// Sets the document's flag when it has one; otherwise nothing.
void cancel_chat(const std::string& docId);

} // namespace zorvi::host::ai
