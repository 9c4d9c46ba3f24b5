/*
 * Makes a menu bar serve as a window's title bar. The constructor fills it from windowMenus(),
 * connects each entry to ShellActions as an edit command or a text payload, and puts a painted
 * mark in the left corner and the window buttons in the right. Left presses and double clicks that
 * hit no menu title move or maximise the window instead of reaching QMenuBar. The bar also filters
 * its menus' events, to set their height on screen as they open.
 */
#include "ui/shell/window_menu_bar.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace zorvi::ui {

namespace {

constexpr int kBarHeight = 34;
// Two less than the bar's height, so an open menu overlaps the bar's last two pixels.
constexpr int kMenuDrop = 32; // a menu hangs this far below the bar's top

// `closes` only selects the hover colours; what a click does is connected in the bar's
// constructor.
class WindowButton : public QAbstractButton {
public:
    WindowButton(Icon icon, const QString& name, bool closes, QWidget* parent)
        : QAbstractButton(parent)
        , icon_(icon)
        , closes_(closes) {
        setFixedSize(44, kBarHeight);
        setAccessibleName(name);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool hover = underMouse();
        // Without hover nothing is filled, and the bar's own background shows through.
        if (hover)
            painter.fillRect(rect(), closes_ ? draw::cssColor(palette::windowClose)
                                             : draw::cssColor(palette::hoverWash));
        const std::string_view ink =
            hover ? (closes_ ? palette::onFill : palette::ink) : palette::ink2;
        painter.drawPixmap((width() - 16) / 2, (height() - 16) / 2,
                           shell_style::iconPixmap(icon_, 16, ink));
    }

private:
    Icon icon_;
    bool closes_;
};

// The 17 × 15 pink product mark.
QLabel* productMark(QWidget* parent) {
    // At a pixel ratio of 2 these 34 × 30 pixels are 17 × 15 painter units, the space the path
    // below is drawn in.
    QPixmap pixmap(34, 30);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(draw::cssColor(palette::productMark));
        // A fault tree's top gate: an arch over a flat base.
        QPainterPath gate;
        gate.moveTo(1, 15);
        gate.lineTo(1, 8);
        // Two mirrored curves meet at x = 8.5, halfway between the sides at 1 and 16.
        gate.cubicTo(1, 3, 5, 0, 8.5, 0);
        gate.cubicTo(12, 0, 16, 3, 16, 8);
        gate.lineTo(16, 15);
        gate.closeSubpath();
        painter.drawPath(gate);
    }
    auto* mark = new QLabel(parent);
    mark->setPixmap(pixmap);
    // The extra 14 is the left margin of 10 plus the right margin of 4, which leaves exactly 17
    // for the pixmap.
    mark->setFixedSize(17 + 14, kBarHeight);
    mark->setContentsMargins(10, 0, 4, 0);
    mark->setAccessibleName("Zorvi");
    return mark;
}

// The {name} colours are placeholders, so this text has to pass through style::styleSheet before a
// menu can use it.
const char* kMenuStyle =
    "QMenu { background: white; border: 1px solid {hairline};"
    " border-radius: 8px; padding: 5px; min-width: 190px; }"
    " QMenu::item { color: {ink}; padding: 6px 12px; border-radius: 6px; }"
    " QMenu::item:selected { background: {accentSoft}; }"
    " QMenu::separator { height: 1px; background: {menuSeparator}; margin: 5px 8px; }";

} // namespace

WindowMenuBar::WindowMenuBar(ShellActions& actions, QWidget* parent)
    : QMenuBar(parent) {
    setObjectName("windowMenuBar");
    // On platforms with a global menu bar Qt would otherwise move the menus there and leave this
    // widget undrawn.
    setNativeMenuBar(false);
    setFixedHeight(kBarHeight);
    setFont(style::uiFont(13));
    setStyleSheet(style::styleSheet(
        QStringLiteral("QMenuBar#windowMenuBar { background: {menuBar};"
                       " border-bottom: 1px solid {menuBarLine}; }"
                       " QMenuBar#windowMenuBar::item { color: {ink2}; padding: 4px 10px;"
                       " border-radius: 6px; background: transparent; margin: 3px 1px; }"
                       " QMenuBar#windowMenuBar::item:selected,"
                       " QMenuBar#windowMenuBar::item:pressed { background: {menuBarPressed}; }")));

    for (const WindowMenu& menuData : windowMenus()) {
        QMenu* menu = addMenu(qtString(menuData.title));
        menu->setObjectName(qtString(menuData.title));
        menu->setFont(style::uiFont(13));
        // A popup is a rectangular window. Dropping its frame and system shadow and making it
        // translucent leaves only the rounded box of the style sheet visible. The flags are set
        // before the first showing, because changing them hides a visible widget.
        menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint |
                             Qt::NoDropShadowWindowHint);
        menu->setAttribute(Qt::WA_TranslucentBackground);
        menu->setStyleSheet(style::styleSheet(kMenuStyle));
        // Sends the menu's events through eventFilter, which places it when it is shown.
        menu->installEventFilter(this);
        for (const MenuEntry& entry : menuData.entries) {
            if (entry.separator) {
                menu->addSeparator();
                continue;
            }
            // Text after a tab is shown as the shortcut column without binding the key.
            QString text = qtString(entry.label);
            if (!entry.shortcutText.empty())
                text += QLatin1Char('\t') + qtString(entry.shortcutText);
            QAction* action = menu->addAction(text);
            // An entry with an edit command runs that command; otherwise its action text is
            // dispatched. Either value is copied into the lambda, so it does not depend on the
            // menu data lasting. Passing `actions` as the context object drops the connection when
            // it is destroyed, before the captured reference could dangle.
            if (entry.edit) {
                const EditCommand command = *entry.edit;
                connect(action, &QAction::triggered, &actions,
                        [&actions, command] { actions.runEdit(command); });
            } else {
                const std::string payload = entry.action;
                connect(action, &QAction::triggered, &actions,
                        [&actions, payload] { actions.dispatch(payload); });
            }
        }
    }

    auto* mark = productMark(this);
    setCornerWidget(mark, Qt::TopLeftCorner);
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* minimize = new WindowButton(Icon::Minimize, QStringLiteral("最小化"), false, buttons);
    auto* maximize = new WindowButton(Icon::Maximize, QStringLiteral("最大化"), false, buttons);
    auto* close = new WindowButton(Icon::Close, QStringLiteral("关闭"), true, buttons);
    row->addWidget(minimize);
    row->addWidget(maximize);
    row->addWidget(close);
    setCornerWidget(buttons, Qt::TopRightCorner);
    // window() is looked up at the click, so the buttons act on whichever window holds the bar by
    // then.
    connect(minimize, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(maximize, &QAbstractButton::clicked, this, [this] {
        window()->isMaximized() ? window()->showNormal() : window()->showMaximized();
    });
    connect(close, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

// actionAt finds no action where there is no menu title, which is what counts as empty.
bool WindowMenuBar::onEmptyPart(QPoint pos) const {
    return actionAt(pos) == nullptr;
}

void WindowMenuBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onEmptyPart(event->position().toPoint())) {
        // The native handle is null until the window has been created. The window system carries
        // out the drag from here on, so the press is not passed to QMenuBar.
        if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
        return;
    }
    QMenuBar::mousePressEvent(event);
}

// Uses the same test as the press, so a double click on a menu title keeps its usual effect.
void WindowMenuBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onEmptyPart(event->position().toPoint())) {
        window()->isMaximized() ? window()->showNormal() : window()->showMaximized();
        return;
    }
    QMenuBar::mouseDoubleClickEvent(event);
}

bool WindowMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // Menus open at the bar's bottom edge; these hang from a fixed drop instead.
    if (event->type() == QEvent::Show) {
        // Show arrives just before the menu becomes visible, so it does not jump. Only the height
        // changes: with the bar's top at 100 on screen the menu goes to 132, and its x stays as Qt
        // chose it.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QPoint top = mapToGlobal(QPoint(0, 0));
            menu->move(menu->x(), top.y() + kMenuDrop);
        }
    }
    // The event is not swallowed, so the menu still handles its own showing.
    return QMenuBar::eventFilter(watched, event);
}

} // namespace zorvi::ui
