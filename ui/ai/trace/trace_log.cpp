#include "ui/ai/trace/trace_log.hpp"

namespace zorvi::ui::ai {

void TraceLog::add(std::int64_t t, TraceKind kind, std::string text) {
    entries_.push_back({nextId_++, t, round_, kind, std::move(text)});
    while (entries_.size() > kMaxEntries) entries_.pop_front();
    ++version_;
}

void TraceLog::startRound(std::int64_t t, int round) {
    round_ = round;
    reply_.reset();
    reasoning_.reset();
    add(t, TraceKind::Round, traceRoundText(round));
}

void TraceLog::appendReply(std::int64_t t, std::string_view piece) {
    appendTo(reply_, t, TraceKind::Reply, piece);
}

void TraceLog::appendReasoning(std::int64_t t, std::string_view piece) {
    appendTo(reasoning_, t, TraceKind::Reasoning, piece);
}

void TraceLog::appendTo(std::optional<std::int64_t>& current, std::int64_t t, TraceKind kind,
                        std::string_view piece) {
    TraceEntry* entry = current ? find(*current) : nullptr;
    if (!entry) {
        // Also when the cap has dropped the round's entry: the text goes on in a new one.
        add(t, kind, {});
        current = entries_.back().id;
        entry = &entries_.back();
    }
    entry->text += piece;
    ++version_;
}

TraceEntry* TraceLog::find(std::int64_t id) {
    // Ids count up without gaps, so the place follows from the first id.
    if (entries_.empty() || id < entries_.front().id) return nullptr;
    const auto index = static_cast<std::size_t>(id - entries_.front().id);
    return index < entries_.size() ? &entries_[index] : nullptr;
}

void TraceLog::clear() {
    entries_.clear();
    reply_.reset();
    reasoning_.reset();
    ++version_;
}

} // namespace zorvi::ui::ai
