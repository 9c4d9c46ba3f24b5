#pragma once
// The Help card: a side list of the built-in documents and the chosen one
// rendered from Markdown, shown while the view store's helpOpen is set.

#include "host/command_table.hpp"
#include "ui/ai/widgets/overlay_card.hpp"
#include "ui/stores/view_store.hpp"

#include <string>
#include <string_view>

class QButtonGroup;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace zorvi::ui::help {

class HelpDialog : public ai::OverlayCard {
    Q_OBJECT

public:
    HelpDialog(ViewStore& view, const host::CommandTable& commands, QWidget* parent);

    // The key of the document shown.
    std::string_view page() const { return page_; }

protected:
    int naturalHeight(int width) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followView();
    void showPage(std::string_view key);
    void openLink(const QUrl& url);
    void placeText();

    ViewStore& view_;
    const host::CommandTable& commands_;
    std::string page_;
    std::string requested_; // the section the store asked for when last followed
    QButtonGroup* entries_;
    QTextBrowser* browser_;
    QWidget* pane_;
    QPushButton* closeButton_;
};

} // namespace zorvi::ui::help
