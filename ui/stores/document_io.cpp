/*
 * Opens, imports and saves project files by chaining host commands into futures. Reads go through
 * readAndCheck: read_file, then a check on a pool thread whose outcome, project or message,
 * answers the promise. Saving settles a path first, by argument or dialog, and then write builds
 * the text and invokes write_file. Failures, a future that ends empty included, come back as
 * values in the result, so callers inspect what they get.
 */
#include "ui/stores/document_io.hpp"

#include "ui/interchange/mef_import.hpp"
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"
#include "ui/platform/promise.hpp"
#include "ui/platform/when_ready.hpp"

#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <optional>

namespace zorvi::ui {
namespace {

// As the host words it for a command whose future ended empty.
constexpr const char* kNoAnswer = "the command ended without an answer";

// A failure value is a message string; anything else is shown as its JSON text.
std::string messageOf(const host::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string suggestedFileName(const Project& project) {
    const auto name = project.meta.find("name");
    std::string base =
        name != project.meta.end() && name->is_string() ? name->get<std::string>() : std::string();
    // Covers a missing name, one that is not a string and an empty one alike: each leaves base
    // empty.
    if (base.empty()) base = kUntitledName;
    return base + ".zorvi";
}

void write(const host::CommandTable& commands, const Project& project, const std::string& path,
           std::shared_ptr<QPromise<SaveOutcome>> promise) {
    // The name goes into a copy; the caller's project is untouched, and saveProject renames its
    // own only after SavedTo.
    Project named = project;
    named.meta["name"] = displayNameOf(path);
    const host::Json args{{"path", path}, {"contents", projectToJson(named)}};
    whenReady(commands.invoke("write_file", args), nullptr,
              [path, promise](std::optional<host::CommandResult> result) {
                  if (!result) return answer(*promise, SaveFailed{kNoAnswer});
                  if (!result->ok) return answer(*promise, SaveFailed{messageOf(result->value)});
                  answer(*promise, SavedTo{path});
              });
}

} // namespace

FileFilter projectFileFilter() {
    return {"Zorvi 事故树", {"zorvi"}};
}

FileFilter mefFileFilter() {
    return {"Open-PSA MEF 模型", {"xml"}};
}

QFuture<std::optional<std::string>> chooseProjectToOpen(FileDialogs& dialogs) {
    return dialogs.openFile({projectFileFilter(), mefFileFilter()});
}

QFuture<ProjectResult> readAndCheck(const host::CommandTable& commands, const std::string& path,
                                    TextCheck check) {
    auto promise = startedPromise<ProjectResult>();
    auto checkText = [promise, check](std::optional<host::CommandResult> result) {
        if (!result) return answer(*promise, std::string(kNoAnswer));
        // A successful answer that is not a string counts as a failure too, since get_ref below
        // needs a string; a null value gives the message "null".
        if (!result->ok || !result->value.is_string())
            return answer(*promise, messageOf(result->value));
        auto checked =
            QtConcurrent::run([check, text = std::move(result->value.get_ref<std::string&>())] {
                return check(text);
            });
        whenReady(checked, nullptr, [promise](std::optional<ProjectResult> project) {
            answer(*promise, project ? std::move(*project) : ProjectResult(kNoAnswer));
        });
    };
    const QFuture<host::CommandResult> read =
        commands.invoke("read_file", host::Json{{"path", path}});
    // A finished future may hold no result, and result() needs one, so resultCount is asked first.
    if (read.isFinished())
        checkText(read.resultCount() > 0 ? std::optional(read.result()) : std::nullopt);
    else
        whenReady(read, nullptr, std::move(checkText));
    return promise->future();
}

QFuture<ProjectResult> readProjectAt(const host::CommandTable& commands, const std::string& path) {
    return readAndCheck(commands, path, [](const std::string& text) { return parseProject(text); });
}

QFuture<ProjectResult> importProjectAt(const host::CommandTable& commands, const std::string& path,
                                       const std::string& nowIso) {
    std::string name = displayNameOf(path);
    // Drops the four characters of the extension, so a name of "pump.xml" becomes "pump".
    if (mef::isMefPath(name)) name.resize(name.size() - 4);
    // Captured by copy, because the check runs on a pool thread, possibly after this function has
    // returned.
    return readAndCheck(commands, path, [name, nowIso](const std::string& text) {
        return mef::importProject(text, {{}, nowIso, name});
    });
}

QFuture<SaveOutcome> saveProjectFile(FileDialogs& dialogs, const host::CommandTable& commands,
                                     const Project& project, std::optional<std::string> path) {
    auto promise = startedPromise<SaveOutcome>();
    if (path) {
        write(commands, project, *path, promise);
        return promise->future();
    }
    // The command table is held by reference while the dialog is open, so it must outlive the
    // dialog; the project is copied, so what gets written is its state at the time of the call.
    whenReady(dialogs.saveFile(suggestedFileName(project), projectFileFilter()), nullptr,
              [&commands, project, promise](std::optional<std::optional<std::string>> chosen) {
                  if (!chosen || !*chosen) return answer(*promise, SaveCancelled{});
                  write(commands, project, **chosen, promise);
              });
    return promise->future();
}

} // namespace zorvi::ui
