/*
 * Waits for a window's first paint and then saves a picture of it. An event filter notices the
 * paint, a zero timer puts off the grab until control is back in the event loop, and the outcome
 * of the save becomes the exit code. A draft for the composer has to be set before that to be in
 * the picture.
 */
#include "app/screenshot.hpp"

#include "ui/ai/chat/composer.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace zorvi::app {
namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, const QString& path)
        : QObject(&window)
        , window_(window)
        , path_(path) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !taken_) {
            // Set before the grab, which itself makes the window paint and would otherwise start a
            // second picture.
            taken_ = true;
            // After this paint has finished and whatever it queued has run.
            QTimer::singleShot(0, this, [this] { take(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void take() {
        const QPixmap picture = window_.grab();
        if (!picture.save(path_, "PNG")) {
            std::fprintf(stderr, "zorvi: cannot write the screenshot %s\n",
                         path_.toLocal8Bit().constData());
            QCoreApplication::exit(1);
            return;
        }
        QCoreApplication::exit(0);
    }

    QWidget& window_;
    QString path_;
    bool taken_ = false;
};

} // namespace

void showComposerDraft(QWidget& window, const ui::ai::ComposerDraft& draft) {
    if (auto* composer = window.findChild<ui::ai::Composer*>())
        composer->setDraft(draft.text, draft.mentions, draft.images);
}

void screenshotWhenPainted(QWidget& window, const QString& path) {
    // Installed before show() so that the first paint is not missed; the window is its parent and
    // deletes it.
    new FirstPaint(window, path);
    window.show();
}

} // namespace zorvi::app
