#pragma once
// The "软件更新" card: the new version, its notes, the download's state and
// the buttons that fit it. A press outside closes it; a download goes on.

#include "ui/ai/widgets/overlay_card.hpp"

class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace zorvi::ui::update {

class UpdateStore;

class UpdateDialog : public ai::OverlayCard {
    Q_OBJECT

public:
    UpdateDialog(UpdateStore& store, QWidget* parent);

private:
    void refresh();
    void rebuildFooter();

    UpdateStore& store_;
    QLabel* version_;
    QLabel* notesCaption_;
    QPlainTextEdit* notes_;
    QProgressBar* progress_;
    QLabel* status_;
    QWidget* footer_;
    int footerFor_ = -1; // the download status the footer shows
};

} // namespace zorvi::ui::update
