/*
 * Holds a process-wide on/off flag and signals listeners when its value really changes.
 */
#include "ui/ai/trace_switch.hpp"

namespace zorvi::ui::ai {

void TraceSwitch::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    emit changed();
}

TraceSwitch& assistantTraceSwitch() {
    static TraceSwitch instance;
    return instance;
}

} // namespace zorvi::ui::ai
