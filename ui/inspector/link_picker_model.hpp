#pragma once
// The rows of the link picker: the link candidates of a gate that match the
// search text, as a list model for the picker's list view.

#include "ui/editing/operations.hpp"

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace zorvi::ui {

// The rows whose identifier or label contains the trimmed, lower-cased
// search text (every row for an empty search), in their order.
std::vector<LinkCandidate> matchingCandidates(const std::vector<LinkCandidate>& rows,
                                              const QString& search);

class LinkPickerModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        LabelRole,
        BadgeRole,  // the kind's short label
        ReasonRole, // why the row cannot be chosen; empty when it can
        ValidRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<LinkCandidate> rows);
    const LinkCandidate& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Invalid rows are disabled: they can be neither selected nor chosen.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<LinkCandidate> rows_;
};

} // namespace zorvi::ui
