/*
 * Presents the nodes of a project as a sortable, partly editable table. setProject turns the nodes
 * into rows_, and applySort computes order_, a list of indices into rows_, so sorting never moves
 * the rows themselves. A view row therefore has to go through order_ to reach its data, as idAt
 * and rowAt do. Edits run the other way: setData passes them to the document store and leaves
 * rows_ alone, and the new values appear once setProject is called with the changed project.
 */
#include "ui/results/event_list_model.hpp"

#include "ui/analysis/result_text.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/model/labels.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/results/table_roles.hpp"

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <numeric>

namespace zorvi::ui {
namespace {

constexpr std::array<const char*, 5> kTitles{"编号", "名称", "类型", "概率", "引用"};

// Each label's place in the Chinese collation; equal labels share a rank.
// Sort keys are made once per label, so sorting compares bytes only.
std::vector<std::size_t> chineseLabelRanks(const std::vector<EventRow>& rows) {
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const EventRow& row : rows)
        keys.push_back(collator.sortKey(QString::fromStdString(row.label)));
    std::vector<std::size_t> byLabel(rows.size());
    std::iota(byLabel.begin(), byLabel.end(), std::size_t{0});
    std::stable_sort(byLabel.begin(), byLabel.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<std::size_t> ranks(rows.size());
    std::size_t rank = 0;
    for (std::size_t i = 0; i < byLabel.size(); ++i) {
        // The rank grows only where the key differs from its predecessor, so labels the collator
        // holds equal tie, and the order between them is left to the caller.
        if (i > 0 && keys[byLabel[i - 1]].compare(keys[byLabel[i]]) != 0) ++rank;
        ranks[byLabel[i]] = rank;
    }
    return ranks;
}

} // namespace

EventListModel::EventListModel(DocumentStore& store, QObject* parent)
    : QAbstractTableModel(parent)
    , store_(store) {}

void EventListModel::setProject(const Project& project) {
    // An empty nodes_ means nothing was loaded yet, so the first call builds the rows even for a
    // project without nodes. Later calls with equal nodes return before the model reset, which
    // would invalidate persistent indexes in attached views.
    if (nodes_ && *nodes_ == project.nodes) return;
    nodes_ = project.nodes;
    rows_ = eventRows(project);
    // Must be cleared here: applySort compares only the sizes, so after a rename, with the row
    // count unchanged, it would go on using the old ranks.
    labelRanks_.clear();
    applySort(sort_);
}

void EventListModel::resetSort() {
    if (sort_ != kInitialEventSort) applySort(kInitialEventSort);
}

void EventListModel::sortBy(int column) {
    if (column < 0 || column >= static_cast<int>(kTitles.size())) return;
    applySort(clickedSort(sort_, static_cast<EventColumn>(column), true));
}

// The one place where sort_ and order_ change, kept between the reset calls so that views read the
// new order as a whole. The label ranks are costly and are made only when sorting by name; for
// other columns eventOrder may get an empty vector.
void EventListModel::applySort(TableSort<EventColumn> sort) {
    beginResetModel();
    sort_ = sort;
    if (sort_.column == EventColumn::Name && labelRanks_.size() != rows_.size())
        labelRanks_ = chineseLabelRanks(rows_);
    order_ = eventOrder(rows_, sort_, labelRanks_);
    endResetModel();
}

// A row out of range, negative ones included since they become huge after the cast, makes at()
// throw std::out_of_range. The reference lasts only until the rows are rebuilt.
const std::string& EventListModel::idAt(int row) const {
    return rows_.at(order_.at(static_cast<std::size_t>(row))).id;
}

const EventRow& EventListModel::rowAt(const QModelIndex& index) const {
    return rows_.at(order_.at(static_cast<std::size_t>(index.row())));
}

// A table has no child items, so a valid parent reports 0 rows, and likewise 0 columns below.
int EventListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kTitles.size());
}

// Names can be edited in every row, probabilities only in leaf rows. The base class is not asked,
// so items are not selectable. setData checks these same flags before it accepts a value.
Qt::ItemFlags EventListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    const auto column = static_cast<EventColumn>(index.column());
    if (column == EventColumn::Name || (column == EventColumn::Prob && rowAt(index).leaf()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant EventListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const EventRow& row = rowAt(index);
    const QString id = QString::fromStdString(row.id);
    const auto column = static_cast<EventColumn>(index.column());
    // Marks the cells that show an editable probability. The field width, placeholder, editor name
    // and warning colours below all depend on it, so they stay in step with flags().
    const bool probField = column == EventColumn::Prob && row.leaf();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case EventColumn::Id:
            return id;
        case EventColumn::Name:
            return QString::fromStdString(row.label);
        case EventColumn::Kind:
            return qtString(kindLabel(row.kind));
        case EventColumn::Prob:
            return row.leaf() ? QString::fromStdString(probabilityFieldText(row.prob))
                              : QStringLiteral("—");
        case EventColumn::Refs:
            return static_cast<qulonglong>(row.refs);
        }
        return {};
    case Qt::ToolTipRole:
        return QStringLiteral("点击定位到画布");
    case table_roles::Ids:
        if (column == EventColumn::Id) return QStringList{id};
        return {};
    case table_roles::Badge:
        if (column == EventColumn::Id && row.shared()) return QStringLiteral("共享");
        return {};
    case table_roles::BadgeToolTip:
        if (column == EventColumn::Id && row.shared())
            return QStringLiteral("被 %1 处引用（共享事件）").arg(row.refs);
        return {};
    case table_roles::FieldWidth:
        // Here 0 is a valid value and asks for a field as wide as the cell allows. The cell
        // delegate tells it apart from the invalid QVariant below, which means no field at all.
        if (column == EventColumn::Name) return 0;
        if (probField) return kProbabilityFieldWidth;
        return {};
    case table_roles::Placeholder:
        if (probField) return QStringLiteral("未填");
        return {};
    case table_roles::EditorName:
        if (column == EventColumn::Name) return QStringLiteral("名称 ") + id;
        if (probField) return QStringLiteral("概率 ") + id;
        return {};
    case Qt::TextAlignmentRole:
        if (column == EventColumn::Refs)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (probField && row.missingProb()) return draw::cssColor(palette::warn);
        // Tested after the missing-probability case, which covers leaves only; the dash of a
        // non-leaf row is muted like the kind column.
        if (column == EventColumn::Kind || (column == EventColumn::Prob && !row.leaf()))
            return draw::cssColor(palette::ink3);
        if (column == EventColumn::Refs)
            return draw::cssColor(row.shared() ? palette::accent : palette::ink3);
        return draw::cssColor(palette::ink);
    case Qt::BackgroundRole:
        if (probField && row.missingProb()) return draw::cssColor(palette::warnSoft);
        return {};
    default:
        return {};
    }
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(kTitles.size()))
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kTitles.at(static_cast<std::size_t>(section)));
    if (role == table_roles::SortMark && section == static_cast<int>(sort_.column))
        return sort_.ascending ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
    // The last column asks for 24 px in place of the usual 14; cellPaddingRight reads this value
    // for the column's cells.
    if (role == table_roles::CellPaddingRight && section == static_cast<int>(EventColumn::Refs))
        return kRefsPaddingRight;
    return {};
}

bool EventListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const EventRow& row = rowAt(index);
    const std::string text = value.toString().toStdString();
    // The store's change rebuilds the rows; keep the id past it.
    const std::string id = row.id;
    if (static_cast<EventColumn>(index.column()) == EventColumn::Name) {
        // Closing an editor without a change ends here, so it does not create an undo step.
        if (text == row.label) return false;
        store_.rename(id, text);
        return true;
    }
    // Every setProb is an undo step and drops the analysis, so merely passing
    // through the field must not call it.
    const ProbabilityInput input = readProbabilityInput(text);
    switch (input.action) {
    case ProbabilityInput::Action::Clear:
        // Clearing a probability that is already unset would change nothing, so it does not reach
        // the store.
        if (!row.prob) return false;
        store_.setProb(id, std::nullopt);
        return true;
    case ProbabilityInput::Action::Set:
        // An unset probability never equals a number, so entering 0 in an empty field is applied
        // as a change.
        if (row.prob == input.value) return false;
        store_.setProb(id, input.value);
        return true;
    case ProbabilityInput::Action::Ignore:
        return false;
    }
    return false;
}

} // namespace zorvi::ui
