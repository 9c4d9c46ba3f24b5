#pragma once
// The inspector's content for one node, top to bottom: title, shared notice,
// name, gate type with the k editor, condition, probability, the assistant
// buttons and the two deletions. Built once per selected node; later changes
// of the same node only update the values shown, so a field being typed in
// keeps its focus and its text.

#include "ui/inspector/inspector_view.hpp"

#include <QWidget>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvi::ui {

class DocumentStore;
class VoteKEditor;

class InspectorPanel : public QWidget {
    Q_OBJECT

public:
    InspectorPanel(DocumentStore& store, const InspectorView& view, QWidget* parent = nullptr);

    // `view` describes the same node as at construction.
    void showView(const InspectorView& view);
    void setAssistantRunning(bool running);

signals:
    void expandRequested(const std::string& nodeId, const std::string& label,
                         const std::string& mode);

private:
    QWidget* buildGateBlock();
    QWidget* buildConditionBlock();
    QWidget* buildProbabilityBlock();
    QWidget* buildAssistantBlock();
    void chooseGateType(int index);
    void commitProbability(const QString& text);
    void showProbabilityHint(const QString& text);
    void deleteOccurrence();

    DocumentStore& store_;
    InspectorView view_;

    QLabel* title_ = nullptr;
    QLabel* sharedNotice_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* gateType_ = nullptr;
    QLabel* conditionNote_ = nullptr;
    VoteKEditor* voteK_ = nullptr;
    QFrame* conditionBox_ = nullptr;
    QLabel* conditionId_ = nullptr;
    QLabel* conditionLabel_ = nullptr;
    QPushButton* removeCondition_ = nullptr;
    QPushButton* addCondition_ = nullptr;
    QLineEdit* prob_ = nullptr;
    QLabel* probHint_ = nullptr;
    QPushButton* expandDirect_ = nullptr;
    QPushButton* expandFull_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* deleteEverywhere_ = nullptr;
};

} // namespace zorvi::ui
