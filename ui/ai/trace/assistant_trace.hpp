#pragma once
// The assistant's trace recorder: what the agent loop did, entry by entry,
// while the About dialog's hidden switch has tracing on. Off, every recording
// call does nothing. Streaming can record many times a second, so listeners
// hear of it at most every 80 ms; switching and clearing they hear at once.

#include "ui/ai/trace/trace_log.hpp"
#include "ui/platform/clock.hpp"

#include <QObject>
#include <QTimer>

namespace zorvi::ui::ai {

class AssistantTrace : public QObject {
    Q_OBJECT

public:
    static constexpr int kNotifyDelayMs = 80;

    // On the system clock.
    AssistantTrace();
    explicit AssistantTrace(const Clock& clock, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void user(std::string_view text);
    void round(int r);
    void appendReply(std::string_view piece);
    void appendReasoning(std::string_view piece);
    void toolCall(std::string_view name, std::string_view arguments);
    void toolResult(std::string_view name, bool ok, std::string_view text);
    void usage(std::uint64_t prompt, std::uint64_t completion, std::uint64_t cached);
    void error(std::string_view text);
    void info(std::string_view text);

    std::vector<TraceEntry> snapshot() const { return log_.snapshot(); }
    std::uint64_t version() const { return log_.version() + switches_; }
    void clear();

signals:
    void changed();
    void enabledChanged(bool enabled);

private:
    std::int64_t now() const;
    void record(TraceKind kind, std::string text);
    void scheduleNotify();
    void notifyNow();

    const Clock& clock_;
    bool enabled_ = false;
    TraceLog log_;
    std::uint64_t switches_ = 0; // switching moves the version on too

    QTimer notify_;
};

// The one recorder of the process.
AssistantTrace& assistantTrace();

} // namespace zorvi::ui::ai
