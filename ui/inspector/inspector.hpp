#pragma once
// The inspector: the aside at the right of the editor that shows and edits
// the active document's selected node. Its content is built anew whenever
// another node (or another document's node) is selected, and only updated
// while the same node stays selected.

#include "ui/inspector/inspector_view.hpp"

#include <QFrame>
#include <string>
#include <tuple>

class QScrollArea;

namespace zorvi::ui {

class DocumentStore;
class InspectorPanel;
class ViewStore;

class Inspector : public QFrame {
    Q_OBJECT

public:
    Inspector(DocumentStore& store, ViewStore& views, QWidget* parent = nullptr);

    // Whether the assistant is running for the active document; its two
    // buttons are unavailable meanwhile. False until the assistant tells.
    void setAssistantRunning(bool running);

signals:
    // "✦ 展开一层" (mode "direct") or "✦ 整棵子树" (mode "full").
    void expandRequested(const std::string& nodeId, const std::string& label,
                         const std::string& mode);

private:
    // What the content was built for: document, node and its kind.
    using Subject = std::tuple<std::string, std::string, int>;

    void refresh();
    void replaceContent(QWidget* content);

    DocumentStore& store_;
    QScrollArea* scroll_;
    InspectorPanel* panel_ = nullptr;
    Subject subject_;
    bool hasSubject_ = false;
    bool assistantRunning_ = false;
    OccurrenceCounts occurrences_;
};

} // namespace zorvi::ui
