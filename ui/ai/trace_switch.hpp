#pragma once
// Whether the assistant records its trace log. Off at start; the About
// dialog's hidden switch flips it, the trace recorder reads it before every
// entry and the results panel shows its debug tab while it is on.

#include <QObject>

namespace zorvi::ui::ai {

class TraceSwitch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void changed();

private:
    bool enabled_ = false;
};

// The one switch of this process.
TraceSwitch& assistantTraceSwitch();

} // namespace zorvi::ui::ai
