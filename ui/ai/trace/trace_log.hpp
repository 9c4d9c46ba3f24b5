#pragma once
// The entries of the trace log with what recording needs to know: the next
// id, the current round and its growing reply and reasoning entries. Every
// change moves the version on, so a reader can tell whether to read again.

#include "ui/ai/trace/trace_entry.hpp"

#include <deque>
#include <optional>

namespace zorvi::ui::ai {

class TraceLog {
public:
    static constexpr std::size_t kMaxEntries = 3000;

    void add(std::int64_t t, TraceKind kind, std::string text);
    // Starts round `round`: its reply and reasoning begin anew.
    void startRound(std::int64_t t, int round);
    // Appends `piece` to the round's reply (or reasoning) entry, made when the round has none.
    void appendReply(std::int64_t t, std::string_view piece);
    void appendReasoning(std::int64_t t, std::string_view piece);
    void clear();

    std::vector<TraceEntry> snapshot() const { return {entries_.begin(), entries_.end()}; }
    std::size_t size() const { return entries_.size(); }
    std::uint64_t version() const { return version_; }

private:
    void appendTo(std::optional<std::int64_t>& current, std::int64_t t, TraceKind kind,
                  std::string_view piece);
    TraceEntry* find(std::int64_t id);

    std::deque<TraceEntry> entries_;
    std::int64_t nextId_ = 1;
    int round_ = 0;
    std::optional<std::int64_t> reply_;
    std::optional<std::int64_t> reasoning_;
    std::uint64_t version_ = 0;
};

} // namespace zorvi::ui::ai
