#pragma once
// Project files through the dialogs and the host's file commands.

#include "host/command_table.hpp"
#include "ui/model/project_result.hpp"
#include "ui/platform/file_dialogs.hpp"

#include <QFuture>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace zorvi::ui {

// The one filter of the project dialogs: "Zorvi 事故树", *.zorvi.
FileFilter projectFileFilter();

// The second filter of the open dialog: "Open-PSA MEF 模型", *.xml.
FileFilter mefFileFilter();

// The open dialog, with the project filter and the MEF filter; none when cancelled.
QFuture<std::optional<std::string>> chooseProjectToOpen(FileDialogs& dialogs);

// What a file's text reads as: the project, or why it does not open.
using TextCheck = std::function<ProjectResult(const std::string& text)>;

// `read_file`, then `check` of the text on a pool thread, since a large file
// takes longer than a frame: the project, or the host's or the check's
// message. A read the host answers at once (its own file command does) is
// checked at once, so that the check runs while the caller goes on.
QFuture<ProjectResult> readAndCheck(const host::CommandTable& commands, const std::string& path,
                                    TextCheck check);

// `read_file`, then the file check: the project, or the host's or the check's message.
QFuture<ProjectResult> readProjectAt(const host::CommandTable& commands, const std::string& path);

// `read_file`, then the MEF import: a new project stamped `nowIso`, or the
// host's or the import's message.
QFuture<ProjectResult> importProjectAt(const host::CommandTable& commands, const std::string& path,
                                       const std::string& nowIso);

struct SavedTo {
    std::string path;
};
struct SaveCancelled {};
struct SaveFailed {
    std::string message;
};
using SaveOutcome = std::variant<SavedTo, SaveCancelled, SaveFailed>;

// Without a path, asks for one with the save dialog (suggesting "<name>.zorvi").
// Writes `projectToJson` of the project named after the path, through `write_file`.
QFuture<SaveOutcome> saveProjectFile(FileDialogs& dialogs, const host::CommandTable& commands,
                                     const Project& project, std::optional<std::string> path);

} // namespace zorvi::ui
