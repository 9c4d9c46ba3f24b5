#pragma once
// A table of the results panel: a plain list with a hairline under each row,
// header titles in small grey type with the sort mark in the accent colour,
// fixed row heights (so 100,000 rows scroll without measuring any), and clicks
// that either open a cell's inline field or report the row.

#include <QHeaderView>
#include <QTableView>
#include <map>

namespace zorvi::ui {

class SortHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit SortHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class ResultTableView : public QTableView {
    Q_OBJECT

public:
    // `rowHeight` includes the cell padding.
    ResultTableView(const QString& objectName, QAbstractItemModel* model, int rowHeight,
                    QWidget* parent = nullptr);

    // Fixed widths in pixels; the columns left out share the rest.
    void setColumnWidths(const std::map<int, int>& widths);
    // `column` takes this share of the width (the other columns keep theirs).
    void setColumnShare(int column, double share);

signals:
    // A click on a cell that is no inline field.
    void rowClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onClicked(const QModelIndex& index);

    int shareColumn_ = -1;
    double share_ = 0;
};

} // namespace zorvi::ui
