/*
 * Turns keys into signals for the mention list or for sending, and leaves the rest to
 * QPlainTextEdit. Both callbacks may be unset and are asked anew at each event, so the field keeps
 * no state of its own about list or images.
 */
#include "ui/ai/chat/composer_edit.hpp"

#include "ui/ai/chat/chat_texts.hpp"

#include <QKeyEvent>
#include <QMimeData>

namespace zorvi::ui::ai {

ComposerEdit::ComposerEdit(QWidget* parent)
    : QPlainTextEdit(parent) {
    setObjectName("ai-input");
    setPlaceholderText(chat_texts::kPlaceholder);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ComposerEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Comes before the Enter rules: with the list open, even Shift+Enter goes to it, and the
    // keypad's Enter arrives as Key_Return.
    if (mentionsOpen && mentionsOpen() &&
        (enter || key == Qt::Key_Tab || key == Qt::Key_Up || key == Qt::Key_Down ||
         key == Qt::Key_Escape)) {
        emit mentionKey(enter ? Qt::Key_Return : key);
        return;
    }
    if (enter && event->modifiers().testFlag(Qt::ShiftModifier)) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    if (enter) {
        emit sendRequested();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Qt asks this before keyPressEvent gets a Tab; false keeps the focus here and lets the key reach
// the mention list.
bool ComposerEdit::focusNextPrevChild(bool next) {
    if (mentionsOpen && mentionsOpen()) return false;
    return QPlainTextEdit::focusNextPrevChild(next);
}

bool ComposerEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || source->hasUrls() || QPlainTextEdit::canInsertFromMimeData(source);
}

void ComposerEdit::insertFromMimeData(const QMimeData* source) {
    if (takeImages && takeImages(*source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace zorvi::ui::ai
