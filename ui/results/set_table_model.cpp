/*
 * Presents one analysis result to a table view, either its minimal cut sets or its minimal path
 * sets. setResult swaps the shared result and rebuilds order_, which maps a displayed row to the
 * set's index in the engine's family, between the two reset signals so that views drop their old
 * indexes. data follows that map for each requested cell and makes the text on the spot. The
 * probability column is offered just for cut sets of a result with a quantitative part, so the
 * column count can change with the result.
 */
#include "ui/results/set_table_model.hpp"

#include "ui/analysis/natural_order.hpp"
#include "ui/analysis/probability_format.hpp"
#include "ui/analysis/result_rows.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/primitives.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/results/table_roles.hpp"

#include <QStringList>
#include <numeric>

namespace zorvi::ui {
namespace {

constexpr const char* kSeparator = " · ";

// The set as rich text, so that a tool tip wraps a set of hundreds of ids
// and shows their trailing digits as subscripts like the cell does.
QString membersToolTip(const QStringList& ids) {
    QString html = QStringLiteral("<p>");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Lines break after a dot, never before one.
        if (i > 0) html += QStringLiteral("&nbsp;· ");
        for (const draw::TextRun& run : draw::identifierRuns(ids[i].toStdString())) {
            // Each run is escaped before the tag goes around it, so an id holding "<" or "&" shows
            // as typed while the sub tag still works.
            const QString text = QString::fromStdString(run.text).toHtmlEscaped();
            html += run.subscript ? QStringLiteral("<sub>%1</sub>").arg(text) : text;
        }
    }
    return html + QStringLiteral("</p>");
}

// Takes its own copy because it sorts in place; numbers inside ids compare by value, so X2 comes
// before X10.
QStringList naturalIds(std::vector<std::string> ids) {
    naturalSort(ids);
    QStringList list;
    list.reserve(static_cast<qsizetype>(ids.size()));
    for (const std::string& id : ids) list.push_back(QString::fromStdString(id));
    return list;
}

} // namespace

SetTableModel::SetTableModel(Sets sets, QObject* parent)
    : QAbstractTableModel(parent)
    , kind_(sets) {}

void SetTableModel::setResult(std::shared_ptr<const engine::AnalyzeResult> result) {
    // Compares pointers, not contents: another result object with equal sets still resets the
    // model.
    if (result == result_) return;
    beginResetModel();
    result_ = std::move(result);
    order_.clear();
    if (result_ && kind_ == Sets::Cut) {
        // For cut sets {X3} at 0.01 and {X1, X2} at 0.02 in engine order, order_ becomes {1, 0}.
        order_ = cutSetDisplayOrder(*result_);
    } else if (result_) {
        order_.resize(result_->min_path_sets.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
    }
    endResetModel();
}

QString SetTableModel::separator() {
    // The dot is outside ASCII and takes two bytes in UTF-8, so reading the bytes as Latin-1 would
    // show a stray character.
    return QString::fromUtf8(kSeparator);
}

const engine::SetFamily* SetTableModel::sets() const {
    if (!result_) return nullptr;
    return kind_ == Sets::Cut ? &result_->min_cut_sets : &result_->min_path_sets;
}

bool SetTableModel::withProbability() const {
    return kind_ == Sets::Cut && result_ && result_->quantitative;
}

int SetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int SetTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return withProbability() ? 4 : 3;
}

QVariant SetTableModel::data(const QModelIndex& index, int role) const {
    const engine::SetFamily* all = sets();
    if (!all || !index.isValid()) return {};
    const std::size_t at = order_.at(static_cast<std::size_t>(index.row()));
    const std::vector<std::string> set = (*all)[at].names();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Number:
            return index.row() + 1;
        case Members:
            return naturalIds(set).join(separator());
        case Order:
            return static_cast<qulonglong>(set.size());
        case Probability:
            // Looked up by the engine index, not the row: with order_ {1, 0}, row 0 reads entry 1.
            // The optional part is present whenever columnCount offers this column.
            return QString::fromStdString(
                formatProbability(result_->quantitative->cut_set_probability.at(at)));
        }
        return {};
    case Qt::ToolTipRole:
        if (column == Members) return membersToolTip(naturalIds(set));
        return {};
    case table_roles::Ids:
        if (column == Members) return naturalIds(set);
        return {};
    case table_roles::IdSeparator:
        return separator();
    case Qt::TextAlignmentRole:
        if (column == Members) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (column == Number) return draw::cssColor(palette::ink3);
        if (column == Probability) return draw::cssColor(palette::ink2);
        return draw::cssColor(palette::ink);
    default:
        return {};
    }
}

QVariant SetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Number:
        return QStringLiteral("#");
    case Members:
        return kind_ == Sets::Cut ? QStringLiteral("最小割集") : QStringLiteral("最小径集");
    case Order:
        return QStringLiteral("阶");
    case Probability:
        return QStringLiteral("发生概率");
    }
    return {};
}

} // namespace zorvi::ui
