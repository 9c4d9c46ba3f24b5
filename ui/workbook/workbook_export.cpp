/*
 * Saves a results workbook through a chain of two asynchronous steps that share one promise. The
 * future is returned at once. The save dialog's answer then triggers building the bytes, and the
 * answer of the write command settles the promise as true or as a WorkbookWriteError. A cancelled
 * dialog settles it as false before any workbook is built.
 */
#include "ui/workbook/workbook_export.hpp"

#include "ui/drawing/base_name.hpp"
#include "ui/platform/promise.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/workbook/workbook.hpp"

#include <QByteArray>

namespace zorvi::ui {
namespace {

std::string projectName(const Project& project) {
    // A missing name and one that is not a string both count as empty, which lets the caller's
    // fallback apply.
    const auto name = project.meta.find("name");
    return name != project.meta.end() && name->is_string() ? name->get<std::string>() : "";
}

FileFilter workbookFilter() {
    return {std::string(kWorkbookFilterName), {std::string(kWorkbookExtension)}};
}

} // namespace

std::string suggestedWorkbookName(const Project& project, std::string_view baseName) {
    return workbookFileName(sanitizeBaseName(baseName, sanitizeBaseName(projectName(project))));
}

QFuture<bool> exportResultsWorkbook(FileDialogs& dialogs, const host::CommandTable& commands,
                                    const Project& project,
                                    std::shared_ptr<const engine::AnalyzeResult> result,
                                    std::string_view baseName) {
    auto promise = startedPromise<bool>();
    const auto fail = [promise](std::string message) {
        promise->setException(WorkbookWriteError(std::move(message)));
        promise->finish();
    };
    // The continuation runs after this function may have returned, so it holds its own copy of the
    // project and a share of the result. The command table is held by reference and must outlive
    // the open dialog.
    whenReady(dialogs.saveFile(suggestedWorkbookName(project, baseName), workbookFilter()), nullptr,
              [&commands, project, result, fail,
               promise](std::optional<std::optional<std::string>> chosen) {
                  if (!chosen || !*chosen) return answer(*promise, false);
                  const std::string bytes = buildResultsWorkbook(project, *result);
                  // fromRawData does not copy, so bytes has to stay alive until toBase64 has
                  // produced its own array. The encoding is needed because a JSON string cannot
                  // carry raw zip bytes.
                  const QByteArray b64 =
                      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))
                          .toBase64();
                  const host::Json args{{"path", **chosen}, {"b64", b64.toStdString()}};
                  whenReady(commands.invoke("write_file_base64", args), nullptr,
                            [fail, promise](std::optional<host::CommandResult> written) {
                                if (!written) return fail("the command ended without an answer");
                                if (written->ok) return answer(*promise, true);
                                const host::Json& value = written->value;
                                // A failure value that is not a string is shown as its JSON text,
                                // so its details are kept.
                                fail(value.is_string() ? value.get<std::string>() : value.dump());
                            });
              });
    return promise->future();
}

} // namespace zorvi::ui
