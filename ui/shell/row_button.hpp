#pragma once
// A clickable row laid out from child widgets and drawn by its style sheet
// (hover included); its labels learn of the hover through the property
// "rowHover", so that their own style sheets can follow it.

#include <QAbstractButton>

namespace zorvi::ui {

class RowButton : public QAbstractButton {
    Q_OBJECT

public:
    RowButton(const char* objectName, const QString& styleSheet, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void markHover(bool hover);
};

} // namespace zorvi::ui
