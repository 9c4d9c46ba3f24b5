#pragma once
// One of the two "导出内容" cards: a title, a subtitle and a round mark at the
// right, ringed in the accent when chosen.

#include <QAbstractButton>
#include <QString>
#include <string_view>

namespace zorvi::ui::exporting {

class ContentCard : public QAbstractButton {
    Q_OBJECT

public:
    ContentCard(std::string_view title, std::string_view subtitle, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString subtitle_;
};

} // namespace zorvi::ui::exporting
