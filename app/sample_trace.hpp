#pragma once
// A short exchange with the assistant as the trace log records it: the
// picture of the "AI 调试" tab shows it.

#include "ui/ai/trace/assistant_trace.hpp"

namespace zorvi::app {

// Switches tracing on and records one request over two rounds.
void recordSampleTrace(ui::ai::AssistantTrace& trace);

} // namespace zorvi::app
