#pragma once
// The actions the menus, the tool bar, the shortcuts and the welcome page run,
// in one place so that each runs the same way from everywhere, and the one
// dispatch on menu action strings.

#include "ui/shell/menu_model.hpp"
#include "ui/shell/workspace_parts.hpp"

#include <QObject>
#include <QString>
#include <string>
#include <string_view>

namespace zorvi::ui {

class ShellActions : public QObject {
    Q_OBJECT

public:
    ShellActions(DocumentStore& store, ViewStore& view, const WorkspaceParts& parts,
                 QObject* parent = nullptr);

    DocumentStore& store() { return store_; }
    ViewStore& view() { return view_; }
    AssistantStatus& assistant() { return *assistant_; }

    // A menu action string ("new", "help:usage", ...); unknown ones are ignored.
    void dispatch(std::string_view action);
    void runEdit(EditCommand command);

    void newTab();
    void open();
    void save();
    void openRecent(const std::string& path);
    void newFromTemplate(const std::string& key);
    void showExport();
    void checkForUpdates(bool manual);
    void compute();
    void arrangeBreaks();

    // Closes the tab, asking first (closeConfirmationNeeded) when it is dirty.
    void requestClose(const std::string& docId);
    // The answers of the close confirmation.
    void discardAndClose(const std::string& docId);
    void saveAndClose(const std::string& docId);

signals:
    void closeConfirmationNeeded(const QString& docId);
    // An open or save failed; the documents are as before.
    void failed(const QString& message);

private:
    void closeNow(const std::string& docId);
    // Reports a failed open or save; true when the action was done.
    bool report(const FileOutcome& outcome, const char* prefix);

    DocumentStore& store_;
    ViewStore& view_;
    std::shared_ptr<AssistantStatus> assistant_;
    std::function<void(bool)> checkForUpdates_;
};

} // namespace zorvi::ui
