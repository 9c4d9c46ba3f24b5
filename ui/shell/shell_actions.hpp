#pragma once
// The actions the menus, the tool bar, the shortcuts and the welcome page run,
// in one place so that each runs the same way from everywhere, and the one
// dispatch on menu action strings.

#include "ui/shell/menu_model.hpp"
#include "ui/shell/shortcut_map.hpp"
#include "ui/shell/workspace_parts.hpp"

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

class ShellActions : public QObject {
    Q_OBJECT

public:
    ShellActions(DocumentStore& store, ViewStore& view, const WorkspaceParts& parts,
                 ShellPlatform platform, QObject* parent = nullptr);

    DocumentStore& store() { return store_; }
    ViewStore& view() { return view_; }
    AssistantStatus& assistant() { return *assistant_; }
    ShellPlatform platform() const { return platform_; }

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
    // Closing the window: true when no document is dirty. Otherwise asks about
    // each dirty document in tab order, as closing its tab would, and ends with
    // windowMayClose once every one is saved or let go; cancelling, or a save
    // that fails or is cancelled, keeps the window open.
    bool requestCloseWindow();
    // The answers of the close confirmation.
    void discardAndClose(const std::string& docId);
    void saveAndClose(const std::string& docId);
    void cancelClose();

signals:
    void closeConfirmationNeeded(const QString& docId);
    void windowMayClose();
    // An open or save failed; the documents are as before.
    void failed(const QString& message);

private:
    void closeNow(const std::string& docId);
    // The next dirty document the closing window asks about, or windowMayClose.
    void askBeforeWindowCloses();
    // Reports a failed open or save; true when the action was done.
    bool report(const FileOutcome& outcome, const char* prefix);

    DocumentStore& store_;
    ViewStore& view_;
    ShellPlatform platform_;
    std::shared_ptr<AssistantStatus> assistant_;
    std::function<void(bool)> checkForUpdates_;
    // While the window is closing: the dirty documents not yet answered for.
    std::optional<std::vector<std::string>> windowClosing_;
};

} // namespace zorvi::ui
