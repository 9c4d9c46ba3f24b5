#pragma once
// What the results panel's table models tell its cell painter and header
// beyond the standard roles.

#include <Qt>

namespace zorvi::ui::table_roles {

enum : int {
    // QStringList: the cell lists identifiers, drawn with subscript digits.
    Ids = Qt::UserRole + 1,
    // QString drawn between the identifiers.
    IdSeparator,
    // QString drawn small after the text ("共享"), and its tool tip.
    Badge,
    BadgeToolTip,
    // int: the cell is an inline text field this many pixels wide (0: the
    // column's width); absent for plain cells.
    FieldWidth,
    // QString shown in the field while its text is empty.
    Placeholder,
    // QString: the field editor's accessible name.
    EditorName,
    // Header: QString after the title of the sorted column ("▲", " ▼").
    SortMark,
    // Header: double, the right padding of the column's body cells when it
    // is not the usual one.
    CellPaddingRight,
};

} // namespace zorvi::ui::table_roles
