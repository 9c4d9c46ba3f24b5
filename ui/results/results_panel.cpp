/*
 * Builds the collapsible panel that shows the active document's results, and keeps it in step with
 * the document store and the assistant's trace. All pages are created once and stacked; refresh
 * alone decides which one is visible, from the collapsed state, the chosen tab and the document's
 * error, computing flag and result, in that order. User actions change a field and refresh at
 * once, while store changes are queued and merged into one refresh. Dragging the top strip changes
 * only the height. The tables' models are filled when their tab is shown, so a hidden one may hold
 * older data until then.
 */
#include "ui/results/results_panel.hpp"

#include "ui/ai/widgets/trace_view.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/model/labels.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/results/cell_layout.hpp"
#include "ui/results/event_list_model.hpp"
#include "ui/results/importance_table_model.hpp"
#include "ui/results/overview_view.hpp"
#include "ui/results/resize_strip.hpp"
#include "ui/results/result_table_view.hpp"
#include "ui/results/set_column_width.hpp"
#include "ui/results/set_table_model.hpp"
#include "ui/style/style_sheet.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvi::ui {
namespace {

constexpr int kTabRowHeight = 38; // 26 px buttons, 6 px padding above and below
constexpr int kTabHeight = 26;
constexpr int kBodyPadding = 12;
// Most analyses end sooner; their cancel button would only flicker.
constexpr int kRevealCancelMs = 400;
constexpr int kSetRowHeight = 27;
constexpr int kEventRowHeight = 26;
constexpr int kIdColumnWidth = 140;

// The widest texts of the value columns: importance in fixed notation reaches
// 0.00000100, probabilities 10⁻³²⁴; counts stay below a million.
const QString kWidestImportance = QStringLiteral("0.00000100");
// Used only for measuring: the probability columns are fitted to this text once and not to the
// values of a result, so a longer format would need a longer sample here.
const QString kWidestProbability = QStringLiteral("9.99×10⁻³²⁴");
const QString kWidestCount = QStringLiteral("000000");

struct TabInfo {
    ResultsTab tab;
    const char* title;
    const char* objectName;
};
// The trace tab has to stay last, because the constructor and followTrace reach its button through
// tabs_.back(). The count has to match the tabs_ array, which is filled and restyled by the same
// index.
constexpr std::array<TabInfo, 6> kTabs{{
    {ResultsTab::Overview, "概览", "results-tab-overview"},
    {ResultsTab::CutSets, "最小割集", "results-tab-cut-sets"},
    {ResultsTab::PathSets, "最小径集", "results-tab-path-sets"},
    {ResultsTab::Importance, "重要度", "results-tab-importance"},
    {ResultsTab::Events, "事件清单", "results-tab-events"},
    {ResultsTab::AiDebug, "AI 调试", "results-tab-aidebug"}, // only while tracing
}};

QString tabStyle(bool active) {
    return style::styleSheet(
        active ? QStringLiteral("QPushButton { border: none; border-radius: 6px; padding: 0 12px; "
                                "font-size: 12.5px; background: {accentSoft}; color: {accent};"
                                " font-weight: 600; }")
               : QStringLiteral("QPushButton { border: none; border-radius: 6px; padding: 0 12px; "
                                "font-size: 12.5px; background: transparent; color: {ink2};"
                                " font-weight: 400; }"));
}

// Scrolls `content` on the panel's own background.
QScrollArea* scrolling(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // QScrollArea::setWidget switches the widget's background filling on, so this has to come
    // after it; the other way round the content would cover the panel's background.
    content->setAutoFillBackground(false);
    return scroll;
}

QLabel* hintLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink3};")));
    return label;
}

// A page that shows `content` at its top.
QWidget* topAligned(QWidget* content, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // The stretch takes the spare height, so that the content keeps its own height instead of
    // growing with the page.
    layout->addStretch();
    return page;
}

} // namespace

// The tab row and the body are built before the signals are connected and before the first
// refresh, which uses the widgets and models they create. The store, the view store and the trace
// are held by reference and must outlive the panel.
ResultsPanel::ResultsPanel(DocumentStore& store, ViewStore& views, ai::AssistantTrace& trace,
                           QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , views_(views)
    , trace_(trace) {
    setObjectName(QStringLiteral("results-panel"));
    setFont(draw::fontFor(draw::FontFamily::Label, 12.5, 400, this));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, draw::cssColor(palette::ink));
    setPalette(colors);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 0); // the top border
    layout->setSpacing(0);
    layout->addWidget(buildTabRow());
    rule_ = new QFrame(this);
    rule_->setObjectName(QStringLiteral("results-tab-rule"));
    rule_->setFixedHeight(1);
    rule_->setStyleSheet(
        style::styleSheet(QStringLiteral("background: {hairline}; border: none;")));
    layout->addWidget(rule_);
    layout->addWidget(buildBody(), 1);

    // The strip stays out of the layout because it overlaps the top edge of the tab row;
    // resizeEvent places it.
    strip_ = new ResizeStrip(this);
    connect(strip_, &ResizeStrip::dragStarted, this, [this] { dragStartHeight_ = height_; });
    // Each step counts from the height at the start of the drag, so clamping on the way does not
    // add up. From 190, a travel of -60 gives 250, and a travel of 100 gives 90, which is raised
    // to the minimum of 110.
    connect(strip_, &ResizeStrip::dragged, this,
            [this](int travel) { setExpandedHeight(dragStartHeight_ - travel); });

    // Store changes go through the queue, unlike the trace switch, which refreshes directly.
    connect(&store_, &DocumentStore::changed, this, &ResultsPanel::scheduleRefresh);
    connect(&trace_, &ai::AssistantTrace::enabledChanged, this, &ResultsPanel::followTrace);
    tabs_.back()->setVisible(trace_.enabled());
    // The first refresh runs directly, so the panel has its height and a chosen page before it is
    // first shown.
    refresh();
}

QWidget* ResultsPanel::buildTabRow() {
    tabRow_ = new QWidget(this);
    tabRow_->setObjectName(QStringLiteral("results-tabs"));
    tabRow_->setFixedHeight(kTabRowHeight);
    auto* row = new QHBoxLayout(tabRow_);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(4);
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kTabs[i].title), tabRow_);
        button->setObjectName(QString::fromLatin1(kTabs[i].objectName));
        button->setFixedHeight(kTabHeight);
        button->setCursor(Qt::PointingHandCursor);
        // The lambda keeps its own copy of the tab, as it runs long after the loop has ended.
        const ResultsTab tab = kTabs[i].tab;
        connect(button, &QPushButton::clicked, this, [this, tab] { setTab(tab); });
        row->addWidget(button);
        tabs_[i] = button;
    }
    row->addStretch();
    collapse_ = new QPushButton(tabRow_);
    collapse_->setObjectName(QStringLiteral("results-collapse"));
    collapse_->setFixedHeight(kTabHeight);
    collapse_->setCursor(Qt::PointingHandCursor);
    collapse_->setStyleSheet(tabStyle(false));
    connect(collapse_, &QPushButton::clicked, this, [this] { setCollapsed(!collapsed_); });
    row->addWidget(collapse_);
    return tabRow_;
}

// Creates every page up front, as children of the stack, and leaves the choice between them to
// refresh. The models belong to the panel and not to their views, since refresh feeds them
// directly.
QWidget* ResultsPanel::buildBody() {
    bodyContainer_ = new QWidget(this);
    bodyContainer_->setObjectName(QStringLiteral("results-body"));
    auto* padding = new QVBoxLayout(bodyContainer_);
    padding->setContentsMargins(kBodyPadding, kBodyPadding, kBodyPadding, kBodyPadding);
    body_ = new QStackedWidget(bodyContainer_);
    padding->addWidget(body_);

    message_ = hintLabel(body_);
    message_->setObjectName(QStringLiteral("results-message"));
    body_->addWidget(message_);

    computingPage_ = new QWidget(body_);
    computingPage_->setObjectName(QStringLiteral("results-computing"));
    auto* computing = new QVBoxLayout(computingPage_);
    computing->setContentsMargins(0, 0, 0, 0);
    computing->setSpacing(8);
    QLabel* computingText = hintLabel(computingPage_);
    computingText->setText(QStringLiteral("计算中…"));
    computing->addWidget(computingText);
    cancelCompute_ = new QPushButton(QStringLiteral("取消计算"), computingPage_);
    cancelCompute_->setObjectName(QStringLiteral("results-cancel-compute"));
    cancelCompute_->setCursor(Qt::PointingHandCursor);
    cancelCompute_->setStyleSheet(style::styleSheet(QStringLiteral(
        "QPushButton { color: {accent}; background: transparent; border: 1px solid {line}; "
        "border-radius: 6px; padding: 3px 10px; } "
        "QPushButton:hover { background: {hoverFill}; }")));
    computing->addWidget(cancelCompute_, 0, Qt::AlignLeft);
    computing->addStretch();
    // The active document is looked up at the moment of the click, so the button cancels the
    // analysis of the document then shown, even if another one was active when the page opened.
    connect(cancelCompute_, &QPushButton::clicked, this,
            [this] { store_.cancelCompute(store_.activeId()); });
    body_->addWidget(computingPage_);
    revealCancel_ = new QTimer(this);
    revealCancel_->setSingleShot(true);
    revealCancel_->setInterval(kRevealCancelMs);
    // The timer is not stopped when the page is left. A late timeout does no harm, because
    // showComputing hides the button again and restarts the interval on the next entry.
    connect(revealCancel_, &QTimer::timeout, cancelCompute_, &QWidget::show);

    error_ = new QLabel(body_);
    error_->setObjectName(QStringLiteral("results-error"));
    // Messages are shown literally; with automatic detection, a message containing something like
    // a tag could be rendered as rich text.
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setStyleSheet(style::styleSheet(
        QStringLiteral("QLabel { border: 1px solid {warn}; background: {warnSoft}; "
                       "border-radius: 8px; padding: 10px 12px; color: {noticeInk}; }")));
    errorPage_ = scrolling(topAligned(error_, body_), body_);
    body_->addWidget(errorPage_);

    overview_ = new OverviewView(body_);
    overviewPage_ = scrolling(overview_, body_);
    body_->addWidget(overviewPage_);

    cutSets_ = new SetTableModel(SetTableModel::Sets::Cut, this);
    pathSets_ = new SetTableModel(SetTableModel::Sets::Path, this);
    importance_ = new ImportanceTableModel(this);
    events_ = new EventListModel(store_, this);

    // Cut and path sets share this setup and differ only in object name and model. The inner
    // lambda copies both pointers because it is called again long after setView has returned.
    const auto setView = [this](const QString& name, SetTableModel* model) {
        auto* view = new ResultTableView(name, model, kSetRowHeight, body_);
        view->setColumnWidths({{SetTableModel::Number, 40}, {SetTableModel::Order, 48}});
        // The columns change with the result, and the members take the room
        // left, or scroll when a set is wider.
        const auto fitColumns = [view, model] {
            view->fitColumn(SetTableModel::Probability, kWidestProbability);
            // Without a result there are no sets to measure; the content width is then 0 and the
            // column's minimum is just its cell padding.
            view->setFillColumn(
                SetTableModel::Members,
                model->sets()
                    ? widestSetWidth(*model->sets(), SetTableModel::separator(), view->font())
                    : 0);
        };
        fitColumns();
        // The view connected itself to the model in its constructor, and slots run in the order of
        // connection, so it has taken in the new columns before their widths are set. The direct
        // call above covers the time before the first reset.
        connect(model, &QAbstractItemModel::modelReset, view, fitColumns);
        body_->addWidget(view);
        return view;
    };
    cutSetView_ = setView(QStringLiteral("results-cut-sets"), cutSets_);
    pathSetView_ = setView(QStringLiteral("results-path-sets"), pathSets_);

    importanceView_ = new ResultTableView(QStringLiteral("results-importance"), importance_,
                                          kSetRowHeight, body_);
    importanceView_->setColumnWidths({{0, kIdColumnWidth}});
    for (int column = 1; column < importance_->columnCount(); ++column)
        importanceView_->fitColumn(column, kWidestImportance);
    // A QHeaderView created directly is not clickable by default, unlike the one a QTableView
    // makes for itself; without this, sectionClicked would not be emitted and the table could not
    // be sorted.
    importanceView_->horizontalHeader()->setSectionsClickable(true);
    connect(importanceView_->horizontalHeader(), &QHeaderView::sectionClicked, importance_,
            &ImportanceTableModel::sortBy);
    body_->addWidget(importanceView_);

    eventPage_ = new QStackedWidget(body_);
    eventView_ =
        new ResultTableView(QStringLiteral("results-events"), events_, kEventRowHeight, eventPage_);
    eventView_->setColumnWidths(
        {{static_cast<int>(EventColumn::Id), kIdColumnWidth},
         {static_cast<int>(EventColumn::Prob),
          EventListModel::kProbabilityFieldWidth + static_cast<int>(kCellPaddingRight)}});
    // The name column follows the view's width: 40 percent of a viewport of 1000 is 400. It is
    // computed again on every resize, so a width dragged by hand lasts only until then.
    eventView_->setColumnShare(static_cast<int>(EventColumn::Name), 0.4);
    eventView_->fitColumn(static_cast<int>(EventColumn::Kind),
                          qtString(kindLabel(NodeKind::Undeveloped)));
    eventView_->fitColumn(static_cast<int>(EventColumn::Refs), kWidestCount);
    eventView_->setMouseTracking(true);
    eventView_->horizontalHeader()->setSectionsClickable(true);
    connect(eventView_->horizontalHeader(), &QHeaderView::sectionClicked, events_,
            &EventListModel::sortBy);
    // The row is turned into an id at the time of the click, so the current sort order applies.
    // Clicks on editable cells do not arrive here, as they open the editor instead.
    connect(eventView_, &ResultTableView::rowClicked, this,
            [this](int row) { views_.requestFocusNode(events_->idAt(row)); });
    noEvents_ = hintLabel(eventPage_);
    noEvents_->setObjectName(QStringLiteral("results-events-empty"));
    noEvents_->setText(QStringLiteral("暂无事件"));
    eventPage_->addWidget(eventView_);
    eventPage_->addWidget(noEvents_);
    body_->addWidget(eventPage_);

    traceView_ = new ai::TraceView(trace_, body_);
    body_->addWidget(traceView_);
    return bodyContainer_;
}

// Limits a height to the range from kMinHeight to kMaxHeight: 90 becomes 110, 700 becomes 640, and
// 190 stays.
int ResultsPanel::clampHeight(int height) {
    return std::clamp(height, kMinHeight, kMaxHeight);
}

// The sort is reset before the refresh, and also when the tab is already open, so clicking it
// again restores the initial order. A collapsed panel stays collapsed and only its button styles
// change.
void ResultsPanel::setTab(ResultsTab tab) {
    if (tab == ResultsTab::Importance) importance_->resetSort();
    if (tab == ResultsTab::Events) events_->resetSort();
    tab_ = tab;
    refresh();
}

// Switching on also expands a collapsed panel, and switching off does not collapse it again. When
// the trace goes off while another tab is open, that tab stays.
void ResultsPanel::followTrace(bool on) {
    tabs_.back()->setVisible(on);
    if (on) {
        tab_ = ResultsTab::AiDebug;
        collapsed_ = false;
    } else if (tab_ == ResultsTab::AiDebug) {
        tab_ = ResultsTab::Overview;
    }
    refresh();
}

void ResultsPanel::setCollapsed(bool collapsed) {
    collapsed_ = collapsed;
    // A full refresh is needed and not just a new frame, because the pages are not updated while
    // the panel is collapsed.
    refresh();
}

// The height is stored even while the panel is collapsed, where applyFrame ignores it; it takes
// effect on expanding.
void ResultsPanel::setExpandedHeight(int height) {
    height_ = clampHeight(height);
    applyFrame();
}

void ResultsPanel::applyFrame() {
    // Collapsed, the panel keeps the border line and the tab row: 1 + 38 = 39 pixels.
    setFixedHeight(collapsed_ ? 1 + kTabRowHeight : height_);
}

void ResultsPanel::scheduleRefresh() {
    // Coalesces the store's bursts of changes, and never rebuilds a table
    // model while one of its cells is still handing over an edit.
    if (refreshPending_) return;
    refreshPending_ = true;
    // The queued call runs once control is back in the event loop. If a direct refresh comes
    // first, it clears the flag and the queued one still follows, which merely repeats the work.
    QMetaObject::invokeMethod(this, &ResultsPanel::refresh, Qt::QueuedConnection);
}

void ResultsPanel::showMessage(const QString& message) {
    message_->setText(message);
    body_->setCurrentWidget(message_);
}

void ResultsPanel::showComputing() {
    // Only entering the page hides the button and starts the wait. Further refreshes during the
    // same analysis would otherwise hide it again and again, and it might never appear.
    if (body_->currentWidget() != computingPage_) {
        cancelCompute_->hide();
        revealCancel_->start();
    }
    body_->setCurrentWidget(computingPage_);
}

void ResultsPanel::refresh() {
    // Cleared first, so that a change signalled during this refresh queues another one instead of
    // being lost.
    refreshPending_ = false;
    for (std::size_t i = 0; i < kTabs.size(); ++i)
        tabs_[i]->setStyleSheet(tabStyle(kTabs[i].tab == tab_));
    collapse_->setText(collapsed_ ? QStringLiteral("▲") : QStringLiteral("▼"));
    collapse_->setToolTip(collapsed_ ? QStringLiteral("展开") : QStringLiteral("收起"));
    rule_->setVisible(!collapsed_);
    bodyContainer_->setVisible(!collapsed_);
    strip_->setVisible(!collapsed_);
    applyFrame();
    // Everything below fills models and pages that are not visible now; expanding calls refresh
    // again and catches up.
    if (collapsed_) return;

    // The trace does not depend on a document, so it is handled before the store is asked for one.
    if (tab_ == ResultsTab::AiDebug) {
        body_->setCurrentWidget(traceView_);
        return;
    }
    const DocState* doc = store_.active();
    if (tab_ == ResultsTab::Events) {
        // The event list comes from the project and not from a result, so it is shown before any
        // analysis, during one and after a failed one. Without a document, an empty project
        // empties the list and the placeholder appears.
        events_->setProject(doc ? doc->project : Project{});
        eventPage_->setCurrentWidget(events_->rowCount() > 0 ? static_cast<QWidget*>(eventView_)
                                                             : noEvents_);
        body_->setCurrentWidget(eventPage_);
        return;
    }
    // The order matters: an error hides a result that is still stored, and so does a running
    // analysis. Only a document with neither gets as far as its result.
    if (doc && doc->computeError) {
        QStringList lines;
        for (const std::string& message : *doc->computeError)
            lines.push_back(QString::fromStdString(message));
        error_->setText(lines.join(QLatin1Char('\n')));
        body_->setCurrentWidget(errorPage_);
        return;
    }
    if (doc && doc->computing) return showComputing();
    // From here on both the document and its result exist, which the dereferences below rely on.
    if (!doc || !doc->result) return showMessage(QStringLiteral("点击『计算』运行分析"));
    switch (tab_) {
    case ResultsTab::Overview:
        overview_->showResult(*doc->result);
        body_->setCurrentWidget(overviewPage_);
        return;
    case ResultsTab::CutSets:
        cutSets_->setResult(doc->result);
        body_->setCurrentWidget(cutSetView_);
        return;
    case ResultsTab::PathSets:
        pathSets_->setResult(doc->result);
        body_->setCurrentWidget(pathSetView_);
        return;
    case ResultsTab::Importance:
        importance_->setResult(doc->result);
        body_->setCurrentWidget(importanceView_);
        return;
    // Both tabs have returned above. They are listed so that the switch names every tab; with no
    // default, compilers can warn when a new one is left out.
    case ResultsTab::Events:
    case ResultsTab::AiDebug:
        return;
    }
}

void ResultsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), draw::cssColor(palette::panel));
    painter.setPen(draw::cssColor(palette::line));
    // The border is drawn in the one-pixel top margin that the constructor leaves free, where the
    // layout places no child.
    painter.drawLine(0, 0, width(), 0);
}

void ResultsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    strip_->setGeometry(0, 0, width(), ResizeStrip::kThickness);
    // Raised above the tab row, which it overlaps, so that the strip receives the mouse there.
    strip_->raise();
}

} // namespace zorvi::ui
