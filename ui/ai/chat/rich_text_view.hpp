#pragma once
// A text document painted at the width it is given, as tall as its text: the
// answers of the chat list, laid out once per content and width, not per
// paint. A click on a link (pressed and released on the same one) reports its
// target.

#include <QTextDocument>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace zorvi::ui::ai {

class RichTextView : public QWidget {
    Q_OBJECT

public:
    explicit RichTextView(QWidget* parent = nullptr);

    const QTextDocument& document() const { return *document_; }
    // New content, written by `fill` into a fresh document: its edits cost no
    // layout, which then happens once, at the view's width.
    void setContent(const std::function<void(QTextDocument&)>& fill);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void linkActivated(const QUrl& url);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWidth(int width) const;
    QString anchorAt(const QPoint& point) const;

    std::unique_ptr<QTextDocument> document_;
    mutable int laidOutWidth_ = -1;
    QString pressedAnchor_;
};

} // namespace zorvi::ui::ai
