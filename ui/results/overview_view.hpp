#pragma once
// The overview tab: the top-event probability, the numbers of cut and path
// sets, and which events still lack a probability.

#include "zorvi/engine/analyze.hpp"

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;

namespace zorvi::ui {

class OverviewView : public QWidget {
    Q_OBJECT

public:
    explicit OverviewView(QWidget* parent = nullptr);

    void showResult(const engine::AnalyzeResult& result);

private:
    QLabel* probability_;
    QLabel* cutCount_;
    QLabel* pathCount_;
    QLabel* missing_;
};

// Rich text of identifiers with their trailing digits as a subscript, escaped.
QString idsHtml(const std::vector<std::string>& ids, const QString& separator);

} // namespace zorvi::ui
