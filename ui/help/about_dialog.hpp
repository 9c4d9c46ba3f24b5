#pragma once
// The About card: logo, name, version, maker and contact address, shown while
// the view store's aboutOpen is set. Seven quick clicks on the version line
// switch the assistant's trace log on or off.

#include "host/command_table.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/ai/widgets/overlay_card.hpp"
#include "ui/help/secret_clicks.hpp"
#include "ui/platform/clock.hpp"
#include "ui/stores/view_store.hpp"

class QLabel;

namespace zorvi::ui::help {

class AboutDialog : public ai::OverlayCard {
    Q_OBJECT

public:
    AboutDialog(ViewStore& view, ai::AssistantTrace& trace, const host::CommandTable& commands,
                const Clock& clock, QWidget* parent);

    // What a click on the contact address does: `open_url`, or the system's opener.
    void mailMaker();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followView();
    void versionClicked();
    void renderVersion();

    ViewStore& view_;
    ai::AssistantTrace& trace_;
    const host::CommandTable& commands_;
    const Clock& clock_;
    SecretClicks clicks_;
    bool switched_ = false; // the switch was used since the dialog opened
    QLabel* version_;
};

} // namespace zorvi::ui::help
