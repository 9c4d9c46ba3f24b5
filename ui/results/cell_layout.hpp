#pragma once
// Where the parts of a results-table cell go: the inline field box, the text
// area, identifiers with subscript digits and the badge after them. The cell
// painter and its tool tips both read these positions.

#include <QAbstractItemModel>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace zorvi::ui {

// Cell padding: none on the left, 14 px on the right unless the column's
// header says otherwise (table_roles::CellPaddingRight).
inline constexpr double kCellPaddingRight = 14;
double cellPaddingRight(const QAbstractItemModel& model, int column);

// A field box `fieldWidth` wide (0: the whole cell less its padding), 3 px
// inside the row's top and bottom.
QRectF fieldBox(const QRectF& cell, int fieldWidth);
// The text area of a cell less its right padding, or of its field box (1 px
// border, 4 px padding).
QRectF textArea(const QRectF& cell, const QRectF* field, double paddingRight);

struct PlacedText {
    QPointF baseline; // left end of the baseline
    QString text;
    QFont font;
};

struct CellText {
    std::vector<PlacedText> pieces;
    QRectF badge;     // empty without a badge
    double width = 0; // of the text and the badge
};

// `ids` joined by `separator`, trailing digits of each as a subscript, then
// `badge` (10 px, 6 px after the text); aligned in `area` as `alignment` says
// horizontally, centred vertically.
CellText placeIds(const QStringList& ids, const QString& separator, const QString& badge,
                  const QFont& font, const QRectF& area, Qt::Alignment alignment);

// The badge's font.
QFont badgeFont(const QFont& cellFont);

} // namespace zorvi::ui
