#pragma once
// The page shown while no document is open: start links, recent files, the
// built-in templates and the assistant's settings.

#include "ui/platform/clock.hpp"
#include "ui/shell/shell_actions.hpp"

#include <QScrollArea>

class QVBoxLayout;
class QLabel;

namespace zorvi::ui {

class WelcomePage : public QScrollArea {
    Q_OBJECT

public:
    WelcomePage(ShellActions& actions, const Clock& clock, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshRecent();
    void refreshProvider();

    ShellActions& actions_;
    const Clock& clock_;
    QVBoxLayout* recentList_;
    QLabel* provider_;
};

} // namespace zorvi::ui
