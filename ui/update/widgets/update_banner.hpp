#pragma once
// The 30-px strip between the tab bar and the tool bar that announces a new
// version: "· 查看 →" opens the dialog, "✕" dismisses it until the next check.

#include <QWidget>

class QLabel;

namespace zorvi::ui::update {

class UpdateStore;

class UpdateBanner : public QWidget {
    Q_OBJECT

public:
    UpdateBanner(UpdateStore& store, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    UpdateStore& store_;
    QLabel* message_;
    QWidget* dismiss_;
};

} // namespace zorvi::ui::update
