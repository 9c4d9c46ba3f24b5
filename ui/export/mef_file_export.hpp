#pragma once
// Saving a project as an Open-PSA MEF file from the export dialog: the
// project is written as MEF first (a refusal ends the export before any
// dialog), then the save dialog asks for the path and the host's
// `write_file` writes it.

#include "host/command_table.hpp"
#include "ui/model/project.hpp"
#include "ui/platform/file_dialogs.hpp"

#include <QException>
#include <QFuture>
#include <string>
#include <string_view>

namespace zorvi::ui::exporting {

// Why the file was not written: the exporter's refusal or the host's message.
class MefExportError : public QException {
public:
    explicit MefExportError(std::string message)
        : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    void raise() const override { throw *this; }
    MefExportError* clone() const override { return new MefExportError(*this); }

private:
    std::string message_;
};

// `baseName` made safe for a file system (the project's name when that leaves
// nothing, "未命名" when that is empty too) followed by ".xml".
std::string suggestedMefName(const Project& project, std::string_view baseName);

// True when written, false when the save dialog was cancelled; a failure is a
// MefExportError that `result()` rethrows.
QFuture<bool> exportMefFile(FileDialogs& dialogs, const host::CommandTable& commands,
                            const Project& project, std::string_view baseName);

} // namespace zorvi::ui::exporting
