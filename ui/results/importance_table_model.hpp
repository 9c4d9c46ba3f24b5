#pragma once
// The importance table: one row per event, sorted by a clicked header.

#include "ui/analysis/result_rows.hpp"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

namespace zorvi::ui {

class ImportanceTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ImportanceTableModel(QObject* parent = nullptr);

    // Shows `result` (may be null) in the current sort; the same result again
    // changes nothing.
    void setResult(std::shared_ptr<const engine::AnalyzeResult> result);
    // Back to the initial sort: structural importance, descending.
    void resetSort();
    // A click on the header of `column`.
    void sortBy(int column);
    TableSort<ImportanceColumn> sort() const { return sort_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void applySort(TableSort<ImportanceColumn> sort);

    std::shared_ptr<const engine::AnalyzeResult> result_;
    std::vector<ImportanceTableRow> rows_;
    std::vector<std::size_t> order_;
    TableSort<ImportanceColumn> sort_ = kInitialImportanceSort;
};

} // namespace zorvi::ui
