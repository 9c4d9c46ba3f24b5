#pragma once
// The card that offers the unsaved edits of the last run, one document at a
// time, over a translucent backdrop: 恢复未保存的更改 or 丢弃. It shows
// itself while an offer is pending.

#include "ui/recovery/recovery_offers.hpp"

#include <QWidget>

class QLabel;

namespace zorvi::ui {

class RecoveryOfferCard : public QWidget {
    Q_OBJECT

public:
    // Covers `parent`.
    RecoveryOfferCard(RecoveryOffers& offers, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    RecoveryOffers& offers_;
    QWidget* card_;
    QLabel* message_;
    QLabel* detail_;
};

} // namespace zorvi::ui
