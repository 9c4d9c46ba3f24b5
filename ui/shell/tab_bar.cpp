/*
 * Keeps a row of tab widgets in step with the document store. The store's and the assistant's
 * changed signals both lead to refresh(), which matches the number of widgets to the open
 * documents, hands each widget its document by position and then updates the placeholders for
 * files still opening. The row is laid out as tabs, placeholders, plus button, stretch, and the
 * insertion indexes depend on that order. A tab holds just what display() last copied into it;
 * clicks, drops and close requests go back to the store or the shell's actions.
 */
#include "ui/shell/tab_bar.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/shell/tab_title.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>

namespace zorvi::ui {

using shell_style::iconPixmap;

namespace {

constexpr int kMarkSize = 12;
constexpr int kCloseSize = 16;
constexpr int kIconSize = 14;
constexpr int kGap = 7;

// The dirty dot, or the ring that turns while the assistant runs or a file opens.
class StatusMark : public QWidget {
public:
    explicit StatusMark(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(kMarkSize, kMarkSize);
        spin_.setStartValue(0.0);
        spin_.setEndValue(360.0);
        spin_.setDuration(800);
        // A count of -1 repeats the 800 ms turn until stop(), so showState() has to end it.
        spin_.setLoopCount(-1);
        connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    // `runningName`: what the turning ring stands for, for screen readers.
    void showState(bool running, bool dirty, const QString& runningName = {}) {
        running_ = running;
        if (running) {
            setAccessibleName(runningName);
            // Refreshes arrive while the ring is turning; it carries on from its present angle
            // instead of jumping back to the top.
            if (spin_.state() != QAbstractAnimation::Running) spin_.start();
        } else {
            spin_.stop();
            setAccessibleName(dirty ? QStringLiteral("未保存") : QString());
        }
        // Visibility also matters to the layout of the title: TabItem::paintEvent() lets the text
        // run up to the close button when the mark is hidden.
        setVisible(running || dirty);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!running_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(draw::cssColor(palette::ink2));
            painter.drawEllipse(QRectF(2, 2, 8, 8));
            return;
        }
        // The 2 px pen reaches 1 px to either side of this 10 px circle, which fills the 12 px
        // widget exactly without clipping.
        const QRectF ring(1, 1, 10, 10);
        painter.setPen(QPen(draw::cssColor(palette::spinnerTrack), 2));
        painter.drawEllipse(ring);
        painter.setPen(QPen(draw::cssColor(palette::accent), 2));
        // Qt measures arcs counter-clockwise in sixteenths of a degree.
        const int start = static_cast<int>((90 - spin_.currentValue().toDouble()) * 16);
        // A negative span runs clockwise, here a quarter turn. At value 0 the arc starts at 90 *
        // 16 = 1440, twelve o'clock; at value 90 it starts at 0, three o'clock.
        painter.drawArc(ring, start, -90 * 16);
    }

private:
    bool running_ = false;
    QVariantAnimation spin_;
};

class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent)
        : QAbstractButton(parent) {
        setFixedSize(kCloseSize, kCloseSize);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        // Makes Qt repaint on enter and leave, which the underMouse() test in paintEvent() needs.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(draw::cssColor(palette::hoverWash));
            painter.drawRoundedRect(rect(), 4, 4);
        }
        painter.setPen(draw::cssColor(palette::ink3));
        painter.setFont(style::uiFont(11));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("✕"));
    }
};

class PlusButton : public QAbstractButton {
public:
    explicit PlusButton(QWidget* parent)
        : QAbstractButton(parent) {
        setFixedSize(34, 38);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("新建标签"));
        setObjectName("newTabButton");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(draw::cssColor(palette::ink3));
        painter.setFont(style::uiFont(17));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("+"));
    }
};

// Where a tab paints its icon and title: [icon title  mark ✕].
void paintTabFace(QPainter& painter, QWidget& tab, bool active, const QString& title, int textEnd) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(tab.rect(), draw::cssColor(active ? palette::surface : palette::tabInactive));
    if (active) painter.fillRect(0, 0, tab.width(), 2, draw::cssColor(palette::highlight));
    painter.fillRect(tab.width() - 1, 0, 1, tab.height(), draw::cssColor(palette::tabEdge));
    const std::string_view ink = active ? palette::ink : palette::ink3;
    painter.setOpacity(0.65);
    painter.drawPixmap(12, (tab.height() - kIconSize) / 2, iconPixmap(Icon::Tree, kIconSize, ink));
    painter.setOpacity(1);
    const int textX = 12 + kIconSize + kGap;
    // The text starts at 12 + 14 + 7 = 33. In a tab 180 wide with no mark, the close button is at
    // 156 and the text ends at 149, leaving 116 px.
    const int room = std::max(0, textEnd - textX);
    const QFontMetrics metrics = tab.fontMetrics();
    // Eliding measures without ligatures ("fi"); a title that fits as drawn stays whole.
    const QString shown = metrics.horizontalAdvance(title) <= room
                              ? title
                              : metrics.elidedText(title, Qt::ElideRight, room);
    painter.setPen(draw::cssColor(ink));
    painter.drawText(QRect(textX, 0, room, tab.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void startWindowMove(QWidget* widget) {
    // windowHandle() is null until the top-level window has a native one; a press then does
    // nothing.
    if (QWindow* window = widget->window()->windowHandle()) window->startSystemMove();
}

} // namespace

TabBar::TabBar(ShellActions& actions, int leftPadding, QWidget* parent)
    : QWidget(parent)
    , actions_(actions) {
    setObjectName("tabBar");
    setFixedHeight(38);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet("background: transparent;");
    strip_ = new QWidget(scroll);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(leftPadding, 0, 0, 0);
    row->setSpacing(0);
    auto* plus = new PlusButton(strip_);
    // The plus button and the stretch stay behind the tabs because later widgets are inserted at
    // counted positions in front of them.
    row->addWidget(plus);
    row->addStretch(1);
    scroll->setWidget(strip_);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    connect(plus, &QAbstractButton::clicked, &actions_, &ShellActions::newTab);
    connect(&actions_.store(), &DocumentStore::changed, this, &TabBar::refresh);
    connect(&actions_.assistant(), &AssistantStatus::changed, this, &TabBar::refresh);
    // The signals report later changes only, so documents that are already open need this first
    // pass.
    refresh();
}

// A file being opened: its name and the turning ring, in place of the tab it
// will have. Not a tab yet: it neither switches nor closes.
class OpeningTab : public QWidget {
public:
    // The file has not been read yet, so the title comes from the path alone; the empty object
    // supplies no project name to fall back on.
    OpeningTab(const std::string& path, QWidget* parent)
        : QWidget(parent)
        , path_(path)
        , title_(qtString(tabTitle(path, Json::object()))) {
        setObjectName("openingTab");
        setFixedHeight(38);
        setFont(style::uiFont(12.5));
        ensurePolished();
        setAccessibleName(title_);
        auto* mark = new StatusMark(this);
        mark->showState(true, false);
        // Fixed parts add up to 60, so a 50 px title gives 110, a 10 px title is raised to 90 and
        // a 200 px title is cut to 180.
        const int natural =
            12 + kIconSize + kGap + fontMetrics().horizontalAdvance(title_) + kGap + kMarkSize + 8;
        setFixedWidth(std::clamp(natural, 90, 180));
        mark->move(width() - 8 - kMarkSize, (height() - kMarkSize) / 2);
        mark_ = mark;
    }

    const std::string& path() const { return path_; }
    QString title() const { return title_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintTabFace(painter, *this, false, title_, mark_->x() - kGap);
    }

private:
    std::string path_;
    QString title_;
    QWidget* mark_;
};

void TabBar::refreshOpening() {
    // A file that opens within a frame never shows: its tab appears after one.
    constexpr int kFrameMs = 16;
    const std::vector<std::string>& paths = actions_.store().openingPaths();
    std::size_t same = 0;
    // Placeholders that still match from the front are kept, so their rings and delays go on
    // undisturbed. With [a, b, c] shown and [a, c] wanted, same is 1: b and c go, and c is made
    // anew.
    while (same < opening_.size() && same < paths.size() && opening_[same]->path() == paths[same])
        ++same;
    auto* row = static_cast<QHBoxLayout*>(strip_->layout());
    while (opening_.size() > same) {
        OpeningTab* last = opening_.back();
        opening_.pop_back();
        row->removeWidget(last);
        last->hide();
        last->deleteLater();
    }
    for (std::size_t i = same; i < paths.size(); ++i) {
        auto* tab = new OpeningTab(paths[i], strip_);
        tab->hide();
        // Counts from the end of the tabs, so tabs_ must be up to date already; refresh()
        // therefore calls this method last.
        row->insertWidget(static_cast<int>(tabs_.size() + i), tab);
        // The tab is the timer's context object, so the lambda cannot run on a deleted tab.
        QTimer::singleShot(kFrameMs, tab, [tab] { tab->show(); });
        opening_.push_back(tab);
    }
}

void TabBar::refresh() {
    const std::vector<std::string>& order = actions_.store().order();
    auto* row = static_cast<QHBoxLayout*>(strip_->layout());
    // Widgets belong to positions, not to documents. Closing the first of three documents removes
    // the third widget, and the loop below gives the other two their new documents.
    while (tabs_.size() > order.size()) {
        TabItem* last = tabs_.back();
        tabs_.pop_back();
        row->removeWidget(last);
        last->hide();
        // Its own close button may be what is running now.
        last->deleteLater();
    }
    while (tabs_.size() < order.size()) {
        auto* tab = new TabItem(*this, actions_, strip_);
        row->insertWidget(static_cast<int>(tabs_.size()), tab);
        tabs_.push_back(tab);
    }
    for (std::size_t i = 0; i < order.size(); ++i) tabs_[i]->display(static_cast<int>(i), order[i]);
    refreshOpening();
}

void TabBar::dropTab(int from, QPoint globalPos) {
    for (std::size_t to = 0; to < tabs_.size(); ++to) {
        TabItem* tab = tabs_[to];
        if (!tab->rect().contains(tab->mapFromGlobal(globalPos))) continue;
        // A drop on the tab's own place changes nothing, and neither does one that misses the
        // tabs.
        if (static_cast<int>(to) != from) actions_.store().reorderTabs(from, static_cast<int>(to));
        return;
    }
}

void TabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), draw::cssColor(palette::tabStrip));
}

void TabBar::mousePressEvent(QMouseEvent* event) {
    // TabItem takes its own presses, so what arrives here was pressed beside the tabs.
    if (event->button() == Qt::LeftButton) startWindowMove(this);
}

TabItem::TabItem(TabBar& bar, ShellActions& actions, QWidget* parent)
    : QWidget(parent)
    , bar_(bar)
    , actions_(actions) {
    setObjectName("tab");
    setFixedHeight(38);
    setFont(style::uiFont(12.5));
    setCursor(Qt::PointingHandCursor);
    mark_ = new StatusMark(this);
    auto* close = new CloseButton(this);
    close_ = close;
    // docId_ is read at the moment of the click, because refresh() may have given this widget
    // another document since it was built.
    connect(close, &QAbstractButton::clicked, this, [this] { actions_.requestClose(docId_); });
}

void TabItem::display(int index, const std::string& docId) {
    // The id must belong to an open document, since the pointer is used without a test; refresh()
    // takes its ids from the store's own order.
    const DocState* doc = actions_.store().doc(docId);
    // The width follows the text as the polished font measures it.
    ensurePolished();
    index_ = index;
    docId_ = docId;
    title_ = qtString(tabTitle(doc->filePath, doc->project.meta));
    active_ = docId == actions_.store().activeId();
    dirty_ = doc->dirty;
    running_ = actions_.assistant().running(docId);
    static_cast<StatusMark*>(mark_)->showState(running_, dirty_, QStringLiteral("AI 运行中"));
    close_->setAccessibleName(QStringLiteral("关闭 ") + title_);
    setAccessibleName(title_);
    // sizeHint() reads title_, dirty_ and running_, so they must be set before this line, and the
    // children are placed from the resulting width.
    setFixedWidth(sizeHint().width());
    // Mark and close button sit at the right end: [icon title  mark ✕].
    const int closeX = width() - 8 - kCloseSize;
    close_->move(closeX, (height() - kCloseSize) / 2);
    mark_->move(closeX - kGap - kMarkSize, (height() - kMarkSize) / 2);
    update();
}

QSize TabItem::sizeHint() const {
    const int text = fontMetrics().horizontalAdvance(title_);
    const int mark = (dirty_ || running_) ? kMarkSize + kGap : 0;
    // Fixed parts add up to 64. A 60 px title gives 124, or 143 with a mark; a 150 px title would
    // need 214 and is held at 180.
    const int natural = 12 + kIconSize + kGap + text + kGap + mark + kCloseSize + 8;
    return {std::clamp(natural, 90, 180), 38};
}

void TabItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintTabFace(painter, *this, active_, title_,
                 (mark_->isVisible() ? mark_->x() : close_->x()) - kGap);
}

void TabItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = event->position().toPoint();
}

void TabItem::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || dragging_) return;
    // Small movements still count as a click. Once past the threshold the gesture stays a drag,
    // even if the pointer comes back.
    if ((event->position().toPoint() - pressAt_).manhattanLength() >=
        QApplication::startDragDistance()) {
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
}

void TabItem::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        setCursor(Qt::PointingHandCursor);
        bar_.dropTab(index_, event->globalPosition().toPoint());
        return;
    }
    // Switching waits for the release because a press may begin a drag; releasing outside the tab
    // cancels the click.
    if (rect().contains(event->position().toPoint())) actions_.store().switchTab(docId_);
}

} // namespace zorvi::ui
