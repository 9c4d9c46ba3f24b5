#pragma once
// The box that asks before a destructive step: the summary with "？", 确认
// and 跳过.

#include <QFrame>
#include <string>

namespace zorvi::ui::ai {

class ConfirmBox : public QFrame {
    Q_OBJECT

public:
    ConfirmBox(const std::string& summary, QWidget* parent);

signals:
    void answered(bool confirmed);
};

} // namespace zorvi::ui::ai
