#include "ui/shell/shell_actions.hpp"

#include "ui/layout/arrange_blocks.hpp"
#include "ui/platform/when_ready.hpp"

#include <QApplication>
#include <QWidget>

namespace zorvi::ui {

ShellActions::ShellActions(DocumentStore& store, ViewStore& view, const WorkspaceParts& parts,
                           ShellPlatform platform, QObject* parent)
    : QObject(parent)
    , store_(store)
    , view_(view)
    , platform_(platform)
    , assistant_(parts.assistant ? parts.assistant : std::make_shared<AssistantStatus>())
    , checkForUpdates_(parts.checkForUpdates) {}

void ShellActions::dispatch(std::string_view action) {
    namespace a = menu_action;
    if (action == a::newProject)
        newTab();
    else if (action == a::open)
        open();
    else if (action == a::save)
        save();
    else if (action == a::exportDialog)
        showExport();
    else if (action == a::checkUpdate)
        checkForUpdates(true);
    else if (action == a::about)
        view_.setAboutOpen(true);
    else if (action == a::helpUsage)
        view_.openHelp("usage");
    else if (action == a::helpPrivacy)
        view_.openHelp("privacy");
    else if (action == a::helpTerms)
        view_.openHelp("terms");
}

void ShellActions::runEdit(EditCommand command) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    const char* slot = "selectAll";
    switch (command) {
    case EditCommand::Cut:
        slot = "cut";
        break;
    case EditCommand::Copy:
        slot = "copy";
        break;
    case EditCommand::Paste:
        slot = "paste";
        break;
    case EditCommand::SelectAll:
        break;
    }
    // Text fields have these slots; other widgets simply lack them.
    QMetaObject::invokeMethod(focus, slot);
}

void ShellActions::newTab() {
    store_.newTab();
}

bool ShellActions::report(const FileOutcome& outcome, const char* prefix) {
    if (outcome.status == FileOutcome::Status::Failed)
        emit failed(QString::fromUtf8(prefix) + QString::fromStdString(outcome.message));
    return outcome.done();
}

void ShellActions::open() {
    whenReady(store_.openTab(), this, [this](std::optional<FileOutcome> outcome) {
        if (outcome) report(*outcome, "打开失败：");
    });
}

void ShellActions::save() {
    whenReady(store_.saveProject(), this, [this](std::optional<FileOutcome> outcome) {
        if (outcome) report(*outcome, "保存失败：");
    });
}

void ShellActions::openRecent(const std::string& path) {
    store_.openRecent(path);
}

void ShellActions::newFromTemplate(const std::string& key) {
    store_.newFromTemplate(key);
}

void ShellActions::showExport() {
    view_.setExportOpen(true);
}

void ShellActions::checkForUpdates(bool manual) {
    if (checkForUpdates_) checkForUpdates_(manual);
}

void ShellActions::compute() {
    store_.compute();
}

void ShellActions::arrangeBreaks() {
    const DocState* active = store_.active();
    if (!active) return;
    store_.arrangeBreaks(arrangeBlocks(active->project, active->displayMode));
}

void ShellActions::requestClose(const std::string& docId) {
    const DocState* state = store_.doc(docId);
    if (!state) return;
    if (state->dirty)
        emit closeConfirmationNeeded(QString::fromStdString(docId));
    else
        closeNow(docId);
}

bool ShellActions::requestCloseWindow() {
    std::vector<std::string> dirty;
    for (const std::string& id : store_.order())
        if (store_.doc(id)->dirty) dirty.push_back(id);
    if (dirty.empty()) return true;
    windowClosing_ = std::move(dirty);
    askBeforeWindowCloses();
    return false;
}

void ShellActions::askBeforeWindowCloses() {
    std::vector<std::string>& pending = *windowClosing_;
    // A document may have been closed or saved while its turn came.
    std::erase_if(pending, [this](const std::string& id) {
        const DocState* state = store_.doc(id);
        return !state || !state->dirty;
    });
    if (pending.empty()) {
        windowClosing_.reset();
        emit windowMayClose();
        return;
    }
    // The document asked about is the one in view.
    store_.switchTab(pending.front());
    emit closeConfirmationNeeded(QString::fromStdString(pending.front()));
}

void ShellActions::discardAndClose(const std::string& docId) {
    if (!windowClosing_) {
        closeNow(docId);
        return;
    }
    // The window closes with the document still open, so the session keeps its file.
    std::erase(*windowClosing_, docId);
    askBeforeWindowCloses();
}

void ShellActions::saveAndClose(const std::string& docId) {
    if (!store_.doc(docId)) return;
    store_.switchTab(docId);
    whenReady(store_.saveProject(), this, [this, docId](std::optional<FileOutcome> outcome) {
        const bool saved = outcome && report(*outcome, "保存失败：");
        if (!windowClosing_) {
            if (saved) closeNow(docId);
        } else if (saved) {
            std::erase(*windowClosing_, docId);
            askBeforeWindowCloses();
        } else {
            windowClosing_.reset();
        }
    });
}

void ShellActions::cancelClose() {
    windowClosing_.reset();
}

void ShellActions::closeNow(const std::string& docId) {
    assistant_->stopAndClear(docId);
    store_.closeTab(docId);
}

} // namespace zorvi::ui
