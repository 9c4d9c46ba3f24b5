#pragma once
// A table of the results panel: a plain list with a hairline under each row,
// header titles in small grey type with the sort mark in the accent colour,
// fixed row heights (so 100,000 rows scroll without measuring any), and clicks
// that either open a cell's inline field or report the row. Columns are as
// wide as their content; unless a column is told to fill the view, the room
// right of the last one stays empty, so that right-aligned numbers stay under
// their left-aligned titles.

#include <QHeaderView>
#include <QTableView>
#include <map>

namespace zorvi::ui {

class SortHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit SortHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The width that shows the title of `logicalIndex` with room for a sort
    // mark, padding included.
    int titleWidth(int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class ResultTableView : public QTableView {
    Q_OBJECT

public:
    // `rowHeight` includes the cell padding.
    ResultTableView(const QString& objectName, QAbstractItemModel* model, int rowHeight,
                    QWidget* parent = nullptr);

    // Fixed widths in pixels.
    void setColumnWidths(const std::map<int, int>& widths);
    // Wide enough for the column's title and for `widestText` in the body
    // font with the column's cell padding.
    void fitColumn(int column, const QString& widestText);
    // `column` takes this share of the width (the other columns keep theirs).
    void setColumnShare(int column, double share);
    // `column` takes the width the others leave, and at least its content
    // width plus padding; wider content scrolls sideways.
    void setFillColumn(int column, double contentWidth);

signals:
    // A click on a cell that is no inline field.
    void rowClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onClicked(const QModelIndex& index);
    // Sets the widths that follow the view's width.
    void applyFlexibleWidths();

    int shareColumn_ = -1;
    double share_ = 0;
    int fillColumn_ = -1;
    int fillMinimum_ = 0;
};

} // namespace zorvi::ui
