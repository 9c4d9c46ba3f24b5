#pragma once
// The collapsed column: one 34-px button "展开 AI 对话" with the sparkle at
// the top, "AI" written downwards and a chevron at the bottom.

#include <QAbstractButton>

namespace zorvi::ui::ai {

class AssistantRail : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int width = 34;

    explicit AssistantRail(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zorvi::ui::ai
