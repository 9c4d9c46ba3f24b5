#pragma once
// What the shell frames but does not build itself: the canvas, the inspector,
// the results panel, the assistant's column, the dialogs over the window, the
// assistant's state and the update check. The application wires the real ones
// in one place; tests pass light stand-ins.

#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorvi::ui {

using PartFactory = std::function<QWidget*(DocumentStore&, ViewStore&, QWidget* parent)>;

// The assistant as the shell sees it. The base class is the state before an
// assistant is wired: nothing runs, no key, the default provider.
class AssistantStatus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A reply is streaming for the document.
    virtual bool running(const std::string& docId) const;
    // A key is available for the current provider and a model is chosen.
    virtual bool ready() const;
    // The current provider's display name (its id when unknown).
    virtual std::string providerName() const;
    // Called before a tab closes: stop the document's run, drop its conversation.
    virtual void stopAndClear(const std::string& docId);

signals:
    void changed();
};

struct WorkspaceParts {
    PartFactory canvas;         // a new one whenever another document becomes active
    PartFactory inspector;      // the 250-px aside
    PartFactory resultsPanel;   // under the row
    PartFactory assistantPanel; // the left column; a 34-px rail stands in when unset
    PartFactory banner;         // between the tab bar and the tool bar; none when unset
    // Built once over the whole window (About, Help, export and update dialogs);
    // each shows and hides itself from the view store.
    std::vector<PartFactory> overlays;
    std::shared_ptr<AssistantStatus> assistant; // unset: the base AssistantStatus
    // Runs an update check; `manual` when the user asked for it.
    std::function<void(bool manual)> checkForUpdates;
};

} // namespace zorvi::ui
