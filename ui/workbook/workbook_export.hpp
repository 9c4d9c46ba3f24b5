#pragma once
// Saving the results workbook: the save dialog, then the host's
// `write_file_base64`.

#include "host/command_table.hpp"
#include "ui/model/project.hpp"
#include "ui/platform/file_dialogs.hpp"
#include "zorvi/engine/analyze.hpp"

#include <QException>
#include <QFuture>
#include <memory>
#include <string>
#include <string_view>

namespace zorvi::ui {

// The host's message when the workbook could not be written; the export
// dialog shows it after "导出失败：".
class WorkbookWriteError : public QException {
public:
    explicit WorkbookWriteError(std::string message)
        : message_(std::move(message)) {}

    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    void raise() const override { throw *this; }
    WorkbookWriteError* clone() const override { return new WorkbookWriteError(*this); }

private:
    std::string message_;
};

// The file name the save dialog suggests: `baseName` made safe for a file
// system (the project's name when that leaves nothing, "未命名" when that is
// empty too) followed by "_数据表.xlsx".
std::string suggestedWorkbookName(const Project& project, std::string_view baseName);

// Asks for a path ("Excel 工作簿", xlsx) and writes the workbook of `result`
// (not null) there. True when written, false when the dialog was cancelled; a
// failed write finishes the future with a WorkbookWriteError instead of a
// value (result() rethrows it, onFailed sees it).
QFuture<bool> exportResultsWorkbook(FileDialogs& dialogs, const host::CommandTable& commands,
                                    const Project& project,
                                    std::shared_ptr<const engine::AnalyzeResult> result,
                                    std::string_view baseName);

} // namespace zorvi::ui
