#pragma once
// The results panel under the canvas: the active document's analysis in five
// tabs (overview, cut sets, path sets, importance, event list), its error
// messages, or a hint; while the assistant's trace is on, a sixth tab shows
// its log. Its height, collapsed state and tab are its own and stay when the
// active document changes; nothing of it is saved.

#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTimer;
class QStackedWidget;

namespace zorvi::ui {

class EventListModel;
class ImportanceTableModel;
class OverviewView;
class ResizeStrip;
class ResultTableView;
class SetTableModel;

enum class ResultsTab { Overview, CutSets, PathSets, Importance, Events, AiDebug };

class ResultsPanel : public QWidget {
    Q_OBJECT

public:
    ResultsPanel(DocumentStore& store, ViewStore& views, ai::AssistantTrace& trace,
                 QWidget* parent = nullptr);

    static constexpr int kDefaultHeight = 190;
    static constexpr int kMinHeight = 110;
    static constexpr int kMaxHeight = 640;
    static int clampHeight(int height);

    int expandedHeight() const { return height_; }
    bool collapsed() const { return collapsed_; }
    ResultsTab tab() const { return tab_; }

    // Opening the importance tab or the event list starts its initial sort.
    void setTab(ResultsTab tab);
    void setCollapsed(bool collapsed);
    void setExpandedHeight(int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTabRow();
    QWidget* buildBody();
    void scheduleRefresh();
    void refresh();
    void applyFrame();
    // Switching the trace on opens its tab; switching it off leaves for the overview.
    void followTrace(bool on);
    // The message page with `message`.
    void showMessage(const QString& message);
    // The page of a running analysis; its cancel button shows only once the
    // analysis has taken long enough to be worth stopping.
    void showComputing();

    DocumentStore& store_;
    ViewStore& views_;
    ai::AssistantTrace& trace_;
    int height_ = kDefaultHeight;
    int dragStartHeight_ = kDefaultHeight;
    bool collapsed_ = false;
    ResultsTab tab_ = ResultsTab::Overview;
    bool refreshPending_ = false;

    ResizeStrip* strip_ = nullptr;
    QWidget* tabRow_ = nullptr;
    std::array<QPushButton*, 6> tabs_{};
    QPushButton* collapse_ = nullptr;
    QWidget* rule_ = nullptr;          // under the tab row
    QWidget* bodyContainer_ = nullptr; // the body with its padding
    QStackedWidget* body_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* computingPage_ = nullptr;
    QPushButton* cancelCompute_ = nullptr;
    QTimer* revealCancel_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* errorPage_ = nullptr; // scrolls the error box
    OverviewView* overview_ = nullptr;
    QWidget* overviewPage_ = nullptr;
    SetTableModel* cutSets_ = nullptr;
    SetTableModel* pathSets_ = nullptr;
    ImportanceTableModel* importance_ = nullptr;
    EventListModel* events_ = nullptr;
    ResultTableView* cutSetView_ = nullptr;
    ResultTableView* pathSetView_ = nullptr;
    ResultTableView* importanceView_ = nullptr;
    ResultTableView* eventView_ = nullptr;
    QStackedWidget* eventPage_ = nullptr;
    QLabel* noEvents_ = nullptr;
    QWidget* traceView_ = nullptr;
};

} // namespace zorvi::ui
