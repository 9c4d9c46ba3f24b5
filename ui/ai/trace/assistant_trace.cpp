/*
 * Records what the assistant does into log_ and tells listeners through changed(). The recording
 * methods do nothing while enabled_ is false; otherwise they write a timed entry or extend one,
 * then start a timer that sends a single signal for everything recorded until it fires. Switching
 * and clearing skip the timer and signal directly.
 */
#include "ui/ai/trace/assistant_trace.hpp"

#include <chrono>

namespace zorvi::ui::ai {
namespace {

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

} // namespace

AssistantTrace::AssistantTrace()
    : AssistantTrace(systemClock()) {}

// The clock is kept by reference and must outlive the recorder.
AssistantTrace::AssistantTrace(const Clock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock) {
    notify_.setSingleShot(true);
    notify_.setInterval(kNotifyDelayMs);
    connect(&notify_, &QTimer::timeout, this, &AssistantTrace::changed);
}

void AssistantTrace::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // State and counter change before the signals, so a slot that reads enabled() or version()
    // sees the new values.
    ++switches_;
    emit enabledChanged(enabled);
    notifyNow();
}

void AssistantTrace::user(std::string_view text) {
    record(TraceKind::User, std::string(text));
}

void AssistantTrace::round(int r) {
    if (!enabled_) return;
    log_.startRound(now(), r);
    scheduleNotify();
}

void AssistantTrace::appendReply(std::string_view piece) {
    if (!enabled_) return;
    log_.appendReply(now(), piece);
    scheduleNotify();
}

void AssistantTrace::appendReasoning(std::string_view piece) {
    if (!enabled_) return;
    log_.appendReasoning(now(), piece);
    scheduleNotify();
}

// record() checks enabled_ as well; testing it first avoids building the text while tracing is
// off.
void AssistantTrace::toolCall(std::string_view name, std::string_view arguments) {
    if (!enabled_) return;
    record(TraceKind::ToolCall, traceToolCallText(name, arguments));
}

void AssistantTrace::toolResult(std::string_view name, bool ok, std::string_view text) {
    if (!enabled_) return;
    record(TraceKind::ToolResult, traceToolResultText(name, ok, text));
}

void AssistantTrace::usage(std::uint64_t prompt, std::uint64_t completion, std::uint64_t cached) {
    if (!enabled_) return;
    record(TraceKind::Usage, traceUsageText(prompt, completion, cached));
}

void AssistantTrace::error(std::string_view text) {
    record(TraceKind::Error, std::string(text));
}

void AssistantTrace::info(std::string_view text) {
    record(TraceKind::Info, std::string(text));
}

// Works while tracing is off too, so old entries can be removed after switching off.
void AssistantTrace::clear() {
    log_.clear();
    notifyNow();
}

std::int64_t AssistantTrace::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch())
        .count();
}

void AssistantTrace::record(TraceKind kind, std::string text) {
    if (!enabled_) return;
    log_.add(now(), kind, std::move(text));
    scheduleNotify();
}

// A running timer is left alone. Restarting it would push the signal back with each streamed
// piece, and a steady stream could hold it off until it paused.
void AssistantTrace::scheduleNotify() {
    if (!notify_.isActive()) notify_.start();
}

// Stopping the timer first lets this signal stand for the pending one as well, instead of a second
// one following.
void AssistantTrace::notifyNow() {
    notify_.stop();
    emit changed();
}

AssistantTrace& assistantTrace() {
    static AssistantTrace instance;
    return instance;
}

} // namespace zorvi::ui::ai
