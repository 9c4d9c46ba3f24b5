#pragma once
// The strip of document tabs at the top of the workspace: one tab per open
// document in order, then one per file still being opened once that takes
// longer than a frame, and a "+" for a new one; tabs switch on click and
// reorder by dragging one onto another. The empty strip moves the window.

#include "ui/shell/shell_actions.hpp"

#include <QScrollArea>
#include <QWidget>
#include <vector>

namespace zorvi::ui {

class TabItem;
class OpeningTab;

class TabBar : public QWidget {
    Q_OBJECT

public:
    // `leftPadding`: 78 on macOS (the window's own buttons), 8 elsewhere.
    TabBar(ShellActions& actions, int leftPadding, QWidget* parent);

    // The tab widgets in order, for tests and drag targets.
    const std::vector<TabItem*>& tabs() const { return tabs_; }

    // Drops the tab at `from` on the tab under `globalPos`, if any.
    void dropTab(int from, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void refreshOpening();

    ShellActions& actions_;
    QWidget* strip_;
    std::vector<TabItem*> tabs_;
    std::vector<OpeningTab*> opening_;
};

class TabItem : public QWidget {
    Q_OBJECT

public:
    TabItem(TabBar& bar, ShellActions& actions, QWidget* parent);

    void display(int index, const std::string& docId);
    const std::string& docId() const { return docId_; }
    QString title() const { return title_; }
    bool active() const { return active_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TabBar& bar_;
    ShellActions& actions_;
    int index_ = 0;
    std::string docId_;
    QString title_;
    bool active_ = false;
    bool dirty_ = false;
    bool running_ = false;
    QPoint pressAt_;
    bool pressed_ = false;
    bool dragging_ = false;
    QWidget* mark_;
    QWidget* close_;
};

} // namespace zorvi::ui
