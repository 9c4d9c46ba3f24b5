/*
 * Filters the link candidates by the search text and serves them to the list view, one value per
 * role. setRows() replaces all rows inside a model reset, after which earlier indexes and
 * references obtained from row() must not be used.
 */
#include "ui/inspector/link_picker_model.hpp"

#include "ui/model/labels.hpp"
#include "ui/platform/qt_string.hpp"

namespace zorvi::ui {

namespace {} // namespace

std::vector<LinkCandidate> matchingCandidates(const std::vector<LinkCandidate>& rows,
                                              const QString& search) {
    // Both sides are lower-cased: " m1 " becomes "m1" and finds the identifier "M12".
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty()) return rows;
    std::vector<LinkCandidate> matches;
    for (const LinkCandidate& row : rows) {
        if (qtString(row.id).toLower().contains(needle) ||
            qtString(row.label).toLower().contains(needle))
            matches.push_back(row);
    }
    return matches;
}

void LinkPickerModel::setRows(std::vector<LinkCandidate> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int LinkPickerModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LinkPickerModel::data(const QModelIndex& index, int role) const {
    // Checked first because row() uses at(), which throws for a position past the end.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LinkCandidate& candidate = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return qtString(candidate.label);
    case IdRole:
        return qtString(candidate.id);
    case BadgeRole:
        return qtString(kindBadge(candidate.kind));
    case Qt::ToolTipRole: // shown over the badge
        return qtString(kindTooltipLabel(candidate.kind));
    case ReasonRole:
        return qtString(candidate.reason);
    case ValidRole:
        return candidate.valid;
    default:
        return {};
    }
}

Qt::ItemFlags LinkPickerModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !row(index.row()).valid) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace zorvi::ui
