/*
 * Builds the macOS menu bar from two kinds of item. The program's own items look up a payload by
 * identifier and send it to ShellActions::dispatch(), while standard items run a small function
 * that edits text or changes the window's state. The handlers keep references to the actions and
 * the window, so both must outlive any use of the bar.
 */
#include "ui/shell/native_menu.hpp"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>

namespace zorvi::ui {
namespace {

// One of the program's own items: it sends the payload of its identifier.
QAction* ownItem(QMenu* menu, ShellActions& actions, const char* itemId, const QString& label,
                 const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(label);
    action->setObjectName(itemId);
    action->setShortcut(keys);
    // Looked up once while the menu is built and captured by value, because the handler runs long
    // after this function has returned. An identifier without a payload gives an item that does
    // nothing when chosen.
    const std::optional<std::string> payload = menuActionPayload(itemId);
    // With the actions object as context, Qt drops the connection when that object is destroyed.
    QObject::connect(action, &QAction::triggered, &actions, [&actions, payload] {
        if (payload) actions.dispatch(*payload);
    });
    return action;
}

QAction* standardItem(QMenu* menu, const QString& label, const QKeySequence& keys,
                      const std::function<void()>& run) {
    QAction* action = menu->addAction(label);
    // An empty sequence, as 缩放 passes, leaves the item without a shortcut.
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, menu, run);
    return action;
}

} // namespace

QMenuBar* buildNativeMenuBar(ShellActions& actions, QWidget* window) {
    // Without a parent nothing deletes the bar automatically, so it belongs to the caller;
    // MainWindow deletes it in its destructor.
    auto* bar = new QMenuBar(nullptr);
    bar->setObjectName("nativeMenuBar");

    // Qt moves items with these roles into the application menu and adds the
    // platform's 隐藏 / 隐藏其他 there itself.
    QMenu* app = bar->addMenu(QStringLiteral("Zorvi"));
    ownItem(app, actions, "about", QStringLiteral("关于 Zorvi"))->setMenuRole(QAction::AboutRole);
    ownItem(app, actions, "check-update", QStringLiteral("检查更新…"))
        ->setMenuRole(QAction::ApplicationSpecificRole);
    // Sends a close event to each window, so MainWindow::closeEvent() can still ask about unsaved
    // documents and refuse.
    standardItem(app, QStringLiteral("退出 Zorvi"), QKeySequence::Quit, [] {
        QApplication::closeAllWindows();
    })->setMenuRole(QAction::QuitRole);

    QMenu* file = bar->addMenu(QStringLiteral("文件"));
    // On macOS Qt reads Ctrl in a key sequence as the Command key, so this is Command+N there.
    ownItem(file, actions, "new", QStringLiteral("新建项目"),
            QKeySequence(QStringLiteral("Ctrl+N")));
    ownItem(file, actions, "open", QStringLiteral("打开…"), QKeySequence(QStringLiteral("Ctrl+O")));
    ownItem(file, actions, "save", QStringLiteral("保存"), QKeySequence(QStringLiteral("Ctrl+S")));
    file->addSeparator();
    ownItem(file, actions, "export", QStringLiteral("导出…"),
            QKeySequence(QStringLiteral("Ctrl+E")));

    QMenu* edit = bar->addMenu(QStringLiteral("编辑"));
    // Pairs each label with the platform's standard keys and the command to run. The edit items
    // have no payload and so go through runEdit() and not dispatch().
    const std::pair<QString, std::pair<QKeySequence::StandardKey, EditCommand>> editItems[] = {
        {QStringLiteral("剪切"), {QKeySequence::Cut, EditCommand::Cut}},
        {QStringLiteral("复制"), {QKeySequence::Copy, EditCommand::Copy}},
        {QStringLiteral("粘贴"), {QKeySequence::Paste, EditCommand::Paste}},
        {QStringLiteral("全选"), {QKeySequence::SelectAll, EditCommand::SelectAll}},
    };
    for (const auto& [label, keyAndCommand] : editItems) {
        // A copy for the handler to capture: the table is local and gone by the time an item is
        // chosen.
        const EditCommand command = keyAndCommand.second;
        standardItem(edit, label, keyAndCommand.first,
                     [&actions, command] { actions.runEdit(command); });
    }

    QMenu* windows = bar->addMenu(QStringLiteral("窗口"));
    standardItem(windows, QStringLiteral("最小化"), QKeySequence(QStringLiteral("Ctrl+M")),
                 [window] { window->showMinimized(); });
    standardItem(windows, QStringLiteral("缩放"), {}, [window] {
        // The state is read when the item is chosen, so one item switches both ways: a maximized
        // window goes back to normal, any other is maximized.
        window->isMaximized() ? window->showNormal() : window->showMaximized();
    });
    windows->addSeparator();
    standardItem(windows, QStringLiteral("进入全屏"), QKeySequence::FullScreen, [window] {
        window->isFullScreen() ? window->showNormal() : window->showFullScreen();
    });

    QMenu* help = bar->addMenu(QStringLiteral("帮助"));
    ownItem(help, actions, "help-usage", QStringLiteral("使用帮助"));
    help->addSeparator();
    ownItem(help, actions, "help-privacy", QStringLiteral("隐私政策"));
    ownItem(help, actions, "help-terms", QStringLiteral("用户服务协议"));
    return bar;
}

} // namespace zorvi::ui
