#pragma once
// The export dialog's preview: a white card holding the picture of the
// current choices. Pictures are built on a worker thread, one at a time: a
// request made while one is built waits, replacing any older waiting one, so
// the window stays responsive and only the newest picture is shown.

#include "ui/export/preview_frame.hpp"

#include <QFutureWatcher>
#include <QWidget>
#include <optional>

class QFrame;

namespace zorvi::ui::exporting {

class PreviewImage;

class DiagramPreview : public QWidget {
    Q_OBJECT

public:
    explicit DiagramPreview(QWidget* parent);
    ~DiagramPreview() override;

    // Builds the picture for these choices (the size follows the widget).
    void request(const Project& project, const ExportChoices& choices);
    // The frame shown, none before the first.
    const std::optional<PreviewFrame>& frame() const { return frame_; }
    // A picture is on its way that is not shown yet.
    bool building() const { return building_; }
    // The logical size the picture is fitted to.
    QSize box() const;

signals:
    // A new frame is shown.
    void framed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Request {
        Project project;
        ExportChoices choices;
    };
    void start();
    void finished();

    QFrame* card_;
    PreviewImage* image_;
    std::optional<Request> latest_;
    bool waiting_ = false; // `latest_` has not been started yet
    bool building_ = false;
    QFutureWatcher<PreviewFrame> watcher_;
    std::optional<PreviewFrame> frame_;
};

} // namespace zorvi::ui::exporting
