#pragma once
// The event list: one row per node of the document, with editable names and
// probabilities. Edits go to the document store, one undo step each; the
// rows follow when the store's document changes.

#include "ui/analysis/result_rows.hpp"
#include "ui/stores/document_store.hpp"

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui {

class EventListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit EventListModel(DocumentStore& store, QObject* parent = nullptr);

    // Shows the nodes of `project` in the current sort; the same nodes again
    // change nothing.
    void setProject(const Project& project);
    // Back to the initial sort: id, ascending.
    void resetSort();
    // A click on the header of `column`.
    void sortBy(int column);
    TableSort<EventColumn> sort() const { return sort_; }

    // The node a row shows.
    const std::string& idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A name different from the node's renames it; a probability text is read
    // by readProbabilityInput and applied when it changes the probability
    // (text that is no number changes nothing).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static constexpr int kProbabilityFieldWidth = 90;
    static constexpr double kRefsPaddingRight = 24;

private:
    void applySort(TableSort<EventColumn> sort);
    const EventRow& rowAt(const QModelIndex& index) const;

    DocumentStore& store_;
    std::optional<NodeMap> nodes_; // what the rows were built from
    std::vector<EventRow> rows_;
    std::vector<std::size_t> labelRanks_; // filled when first sorted by name
    std::vector<std::size_t> order_;
    TableSort<EventColumn> sort_ = kInitialEventSort;
};

} // namespace zorvi::ui
