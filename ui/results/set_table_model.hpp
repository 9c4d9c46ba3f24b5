#pragma once
// The cut-set and path-set tables: one row per set, built when a row is shown,
// so that 100,000 sets cost one index each until they scroll into view.

#include "zorvi/engine/analyze.hpp"

#include <QAbstractTableModel>
#include <cstddef>
#include <memory>
#include <vector>

namespace zorvi::ui {

class SetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Sets { Cut, Path };
    enum Column { Number, Members, Order, Probability };

    explicit SetTableModel(Sets sets, QObject* parent = nullptr);

    // Shows `result` (may be null); the same result again changes nothing.
    void setResult(std::shared_ptr<const engine::AnalyzeResult> result);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The sets shown, in the engine's order; null without a result.
    const engine::SetFamily* sets() const;
    // Drawn between the ids of a set.
    static QString separator();

private:
    // Cut sets of a result with a quantitative part.
    bool withProbability() const;

    Sets kind_;
    std::shared_ptr<const engine::AnalyzeResult> result_;
    std::vector<std::size_t> order_; // set indices in display order
};

} // namespace zorvi::ui
