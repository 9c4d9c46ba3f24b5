#pragma once
// The "AI 调试" tab: the trace log's header (count, "复制", "清空") over the
// pane with the entries. It reads the recorder again only when its version
// has moved on.

#include "ui/ai/trace/assistant_trace.hpp"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace zorvi::ui::ai {

class TracePane;

class TraceView : public QWidget {
    Q_OBJECT

public:
    explicit TraceView(AssistantTrace& trace, QWidget* parent = nullptr);

    TracePane* pane() const { return pane_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void reread();
    void copyLog() const;

    AssistantTrace& trace_;
    std::optional<std::uint64_t> shownVersion_;
    QLabel* count_;
    TracePane* pane_;
};

} // namespace zorvi::ui::ai
