/*
 * Shows the importance values of an analysis result as a read-only, sortable table. setResult
 * derives rows_ from the result, and applySort then fills order_ with indices into rows_, which
 * data() follows for each cell. The current sort outlives a change of result, so a new analysis
 * appears in the order the user last chose. Changes to sort_ and order_ go through applySort,
 * which wraps them in a model reset.
 */
#include "ui/results/importance_table_model.hpp"

#include "ui/analysis/result_text.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/results/table_roles.hpp"

#include <QStringList>
#include <array>

namespace zorvi::ui {
namespace {

constexpr std::array<const char*, 4> kTitles{"事件", "结构重要度", "Birnbaum", "Fussell-Vesely"};

// A missing value shows as a dash, which keeps it distinct from a computed 0.
QString valueText(std::optional<double> value) {
    return value ? QString::fromStdString(formatImportance(*value)) : QStringLiteral("—");
}

} // namespace

ImportanceTableModel::ImportanceTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void ImportanceTableModel::setResult(std::shared_ptr<const engine::AnalyzeResult> result) {
    // Compares pointers, not contents: a new result object with equal values still rebuilds the
    // table, and passing null twice does nothing.
    if (result == result_) return;
    result_ = std::move(result);
    // A null result leaves no rows, so rowCount drops to 0 while the headers remain.
    rows_ = result_ ? importanceRows(*result_) : std::vector<ImportanceTableRow>{};
    applySort(sort_);
}

void ImportanceTableModel::resetSort() {
    if (sort_ != kInitialImportanceSort) applySort(kInitialImportanceSort);
}

void ImportanceTableModel::sortBy(int column) {
    if (column < 0 || column >= static_cast<int>(kTitles.size())) return;
    const auto clicked = static_cast<ImportanceColumn>(column);
    // Unlike the event list, which passes true for every column, the direction handed to
    // clickedSort here depends on the clicked column.
    applySort(clickedSort(sort_, clicked, startsAscending(clicked)));
}

void ImportanceTableModel::applySort(TableSort<ImportanceColumn> sort) {
    beginResetModel();
    sort_ = sort;
    order_ = importanceOrder(rows_, sort_);
    endResetModel();
}

int ImportanceTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int ImportanceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kTitles.size());
}

QVariant ImportanceTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Maps the view row through order_ first; using index.row() on rows_ directly would show
    // unsorted data.
    const ImportanceTableRow& row = rows_.at(order_.at(static_cast<std::size_t>(index.row())));
    const auto column = static_cast<ImportanceColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case ImportanceColumn::Event:
            return QString::fromStdString(row.event);
        case ImportanceColumn::Structural:
            return valueText(row.structural);
        case ImportanceColumn::Birnbaum:
            return valueText(row.birnbaum);
        case ImportanceColumn::FussellVesely:
            return valueText(row.fussellVesely);
        }
        return {};
    // The event column answers this role as well as DisplayRole. The cell delegate prefers the
    // list, which lets it draw subscripts, and falls back to the plain text in the numeric
    // columns, where the list is empty.
    case table_roles::Ids:
        if (column == ImportanceColumn::Event)
            return QStringList{QString::fromStdString(row.event)};
        return {};
    case Qt::TextAlignmentRole:
        if (column == ImportanceColumn::Event)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return draw::cssColor(palette::ink);
    default:
        return {};
    }
}

QVariant ImportanceTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(kTitles.size()))
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kTitles.at(static_cast<std::size_t>(section)));
    if (role == table_roles::SortMark && section == static_cast<int>(sort_.column))
        return sort_.ascending ? QStringLiteral("▲") : QStringLiteral("▼");
    return {};
}

} // namespace zorvi::ui
