#pragma once
// A modal card over a translucent backdrop that covers its parent window:
// centred, at most a given share of the window's width and height. A press
// on the backdrop is reported; what it means is the subclass's business.

#include <QFrame>
#include <QWidget>
#include <string_view>

namespace zorvi::ui::ai {

class OverlayCard : public QWidget {
    Q_OBJECT

public:
    struct Look {
        std::string_view backdrop; // a named colour with its alpha
        int width;
        int radius;
        const char* cardName; // the card's objectName
        double widthShare;    // of the window, at most
        double heightShare;
    };

    // Hidden until present().
    OverlayCard(const Look& look, QWidget* parent);

    QFrame* card() const { return card_; }
    // Covers the parent, shows on top and places the card.
    void present();
    // Centres the card again, for a change of its content's height.
    void place();

signals:
    void backdropPressed();

protected:
    // The card's height for `width` when nothing limits it.
    virtual int naturalHeight(int width) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Look look_;
    QFrame* card_;
};

} // namespace zorvi::ui::ai
