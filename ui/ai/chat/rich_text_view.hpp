#pragma once
// A text document painted at the width it is given, as tall as its text: the
// answers of the chat list, laid out once per width, not per paint.

#include <QTextDocument>
#include <QWidget>

namespace zorvi::ui::ai {

class RichTextView : public QWidget {
    Q_OBJECT

public:
    explicit RichTextView(QWidget* parent = nullptr);

    QTextDocument& document() { return document_; }
    // Call after changing the document's content.
    void contentChanged();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWidth(int width) const;

    mutable QTextDocument document_;
    mutable int laidOutWidth_ = -1;
};

} // namespace zorvi::ui::ai
