#pragma once
// A row of equal-width buttons on a grey track, one of them chosen.

#include <QFrame>
#include <string_view>
#include <utility>
#include <vector>

class QPushButton;

namespace zorvi::ui::exporting {

class SegmentedControl : public QFrame {
    Q_OBJECT

public:
    // One button per (objectName, text), in order.
    SegmentedControl(const std::vector<std::pair<const char*, std::string_view>>& segments,
                     QWidget* parent);

    void setCurrent(int index);
    int current() const { return current_; }

signals:
    // The user pressed a segment.
    void chosen(int index);

private:
    std::vector<QPushButton*> buttons_;
    int current_ = 0;
};

} // namespace zorvi::ui::exporting
