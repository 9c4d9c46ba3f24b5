/*
 * Builds the shell around one ShellActions object and switches between the welcome page and the
 * workspace as the document store changes. Signals from the actions bring up the close question,
 * the failure box or the final close. Closing can take two passes: a first close event is refused
 * while questions are open, and a later signal closes the window for good. The overlays lie
 * outside the layout and are sized by hand.
 */
#include "ui/shell/main_window.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/shell/close_confirmation.hpp"
#include "ui/shell/native_menu.hpp"
#include "ui/shell/shortcut_router.hpp"
#include "ui/shell/tab_bar.hpp"
#include "ui/shell/welcome_page.hpp"
#include "ui/shell/window_menu_bar.hpp"
#include "ui/shell/workspace.hpp"
#include "ui/style/colors.hpp"

#include <QCloseEvent>
#include <QMessageBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zorvi::ui {

MainWindow::MainWindow(DocumentStore& store, ViewStore& view, const Clock& clock,
                       WorkspaceParts parts, ShellPlatform platform, QWidget* parent)
    : QWidget(parent)
    , parts_(std::move(parts)) {
    setObjectName("mainWindow");
    setWindowTitle("Zorvi");
    // Makes Qt fill the window with the palette's Window colour, which is set just below.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, draw::cssColor(palette::canvas));
    page.setColor(QPalette::WindowText, draw::cssColor(palette::ink));
    setPalette(page);
    // Comes before the menu, pages and confirmation, which all take a reference to it. It gets the
    // member parts_, because the parameter has already been moved from.
    actions_ = new ShellActions(store, view, parts_, platform, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool mac = platform == ShellPlatform::Mac;
    if (mac) {
        menu_ = buildNativeMenuBar(*actions_, this);
    } else {
        // The window draws its own title area: the menu bar moves it.
        setWindowFlag(Qt::FramelessWindowHint);
        menu_ = new WindowMenuBar(*actions_, this);
        column->addWidget(menu_);
    }
    main_ = new QStackedWidget(this);
    main_->setObjectName("mainArea");
    welcome_ = new WelcomePage(*actions_, clock, main_);
    workspace_ = new Workspace(*actions_, parts_, mac ? 78 : 8, main_);
    main_->addWidget(welcome_);
    main_->addWidget(workspace_);
    column->addWidget(main_, 1);

    confirmation_ = new CloseConfirmation(*actions_, this);
    // resizeEvent() uses each pointer without a check, so a factory must not return null. Overlays
    // are created after the confirmation and so lie above it until ask() raises it.
    for (const PartFactory& overlay : parts_.overlays)
        overlays_.push_back(overlay(store, view, this));
    new ShortcutRouter(*actions_, this, platform);

    // The signal carries only the id, so the title is looked up among the tabs; an id without a
    // tab raises no question.
    connect(actions_, &ShellActions::closeConfirmationNeeded, this, [this](const QString& docId) {
        const std::string id = docId.toStdString();
        const TabBar* bar = workspace_->tabBar();
        for (const TabItem* tab : bar->tabs())
            if (tab->docId() == id) confirmation_->ask(id, tab->title());
    });
    connect(actions_, &ShellActions::windowMayClose, this, [this] {
        // Must be set before close(), which runs closeEvent() at once; without it the window would
        // ask about the documents again.
        closeAnswered_ = true;
        close();
    });
    connect(actions_, &ShellActions::failed, this, &MainWindow::showFailure);
    connect(&store, &DocumentStore::changed, this, &MainWindow::showMainArea);
    // The signal reports later changes only, so the first page is chosen by hand.
    showMainArea();
    // The silent check of every start; a newer version shows itself later.
    actions_->checkForUpdates(false);
}

// The native menu bar has no parent; it goes with the window.
MainWindow::~MainWindow() {
    // A menu with a parent is left to Qt's deletion of children. The native one goes here, while
    // the actions its items refer to still exist.
    if (menu_ && !menu_->parent()) delete menu_;
}

void MainWindow::showMainArea() {
    const DocumentStore& store = actions_->store();
    // The two pages have different pointer types, and the conditional needs the cast to find a
    // common one.
    main_->setCurrentWidget(store.order().empty() ? static_cast<QWidget*>(welcome_) : workspace_);
    // While files open the window stays live; the welcome page has no tabs
    // to show them, the pointer does.
    if (store.openingPaths().empty())
        main_->unsetCursor();
    else
        main_->setCursor(Qt::BusyCursor);
}

void MainWindow::showFailure(const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Zorvi"), message,
                                QMessageBox::Ok, this);
    box->setObjectName("failureNotice");
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and does not block the caller, so the box has to delete itself when
    // closed.
    box->open();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closeAnswered_ && !actions_->requestCloseWindow()) {
        event->ignore();
        return;
    }
    // The answer counts for one close only; if the window is shown and closed again, the documents
    // are asked about afresh.
    closeAnswered_ = false;
    // Runs only when the close goes ahead, since a refused one has returned above.
    actions_->store().flushSession();
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    // No layout holds the overlays, so they follow the window's size only through this loop.
    for (QWidget* overlay : overlays_) overlay->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace zorvi::ui
