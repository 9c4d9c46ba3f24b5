#pragma once
// The one window: the menu (native on macOS, drawn in the frameless window
// elsewhere), the welcome page or the workspace, and the overlays.

#include "ui/platform/clock.hpp"
#include "ui/shell/shell_actions.hpp"
#include "ui/shell/shortcut_map.hpp"

#include <QWidget>

class QMenuBar;
class QStackedWidget;

namespace zorvi::ui {

class CloseConfirmation;
class Workspace;
class WelcomePage;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The menu is built here, before the window is first shown.
    MainWindow(DocumentStore& store, ViewStore& view, const Clock& clock, WorkspaceParts parts,
               ShellPlatform platform = currentPlatform(), QWidget* parent = nullptr);
    ~MainWindow() override;

    ShellActions& actions() { return *actions_; }
    Workspace* workspace() const { return workspace_; }
    WelcomePage* welcomePage() const { return welcome_; }
    CloseConfirmation* closeConfirmation() const { return confirmation_; }
    // The in-window menu bar, or on macOS the native one.
    QMenuBar* menu() const { return menu_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Asks about unsaved documents first; the session is written on the way out.
    void closeEvent(QCloseEvent* event) override;

private:
    void showMainArea();
    void showFailure(const QString& message);

    WorkspaceParts parts_;
    ShellActions* actions_;
    QMenuBar* menu_ = nullptr;
    QStackedWidget* main_;
    WelcomePage* welcome_;
    Workspace* workspace_;
    CloseConfirmation* confirmation_;
    std::vector<QWidget*> overlays_;
    // Every dirty document has been answered for.
    bool closeAnswered_ = false;
};

} // namespace zorvi::ui
