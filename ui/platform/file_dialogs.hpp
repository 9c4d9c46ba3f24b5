#pragma once
// The native open, save and folder dialogs. All answer later, without blocking the
// caller; none means the user cancelled.

#include <QFuture>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui {

struct FileFilter {
    std::string name;                    // shown to the user, e.g. "Zorvi 事故树"
    std::vector<std::string> extensions; // without the dot
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // One existing file; the first one when the dialog returns several. The
    // first filter is the one selected at first.
    virtual QFuture<std::optional<std::string>>
    openFile(const std::vector<FileFilter>& filters) = 0;
    // A path to write, starting from the suggested file name.
    virtual QFuture<std::optional<std::string>> saveFile(const std::string& suggestedName,
                                                         const FileFilter& filter) = 0;
    // One existing folder (folders only, single selection).
    virtual QFuture<std::optional<std::string>> chooseFolder() = 0;
};

} // namespace zorvi::ui
