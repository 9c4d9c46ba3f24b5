#pragma once
// The composer's text field: Enter sends, Shift+Enter breaks the line, and
// the keys of an open mention list go to that list. A paste first asks
// whether it brings images.

#include <QPlainTextEdit>
#include <functional>

namespace zorvi::ui::ai {

class ComposerEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ComposerEdit(QWidget* parent);

    // True when the paste was images and is taken care of: no text goes in.
    std::function<bool(const QMimeData&)> takeImages;
    // While it answers true, Up, Down, Enter, Tab and Escape go to the mention list.
    std::function<bool()> mentionsOpen;

signals:
    void sendRequested();
    void mentionKey(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace zorvi::ui::ai
