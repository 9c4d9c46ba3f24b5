/*
 * Chains three steps, writing the MEF text, asking for a path and running the host's write
 * command, behind one future. The promise is shared by the callbacks, and each way out ends it
 * once: true, false or a MefExportError.
 */
#include "ui/export/mef_file_export.hpp"

#include "ui/drawing/base_name.hpp"
#include "ui/interchange/mef_export.hpp"
#include "ui/platform/promise.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/stores/document_io.hpp"

namespace zorvi::ui::exporting {

// A project name that is missing or not a string counts as empty. The inner call settles the
// fallback first, so "泵站" as project name with an empty baseName gives "泵站.xml".
std::string suggestedMefName(const Project& project, std::string_view baseName) {
    const auto name = project.meta.find("name");
    const std::string projectName =
        name != project.meta.end() && name->is_string() ? name->get<std::string>() : "";
    return sanitizeBaseName(baseName, sanitizeBaseName(projectName)) + ".xml";
}

QFuture<bool> exportMefFile(FileDialogs& dialogs, const host::CommandTable& commands,
                            const Project& project, std::string_view baseName) {
    auto promise = startedPromise<bool>();
    const auto fail = [promise](std::string message) {
        promise->setException(MefExportError(std::move(message)));
        promise->finish();
    };
    // The text is complete before the dialog opens and the callbacks do not hold the project, so
    // later edits cannot reach the file. They do hold `commands` by reference, which must
    // therefore outlive the save dialog.
    auto written = mef::exportProject(project);
    if (auto* refusal = std::get_if<mef::ExportRefusal>(&written)) {
        fail(refusal->message);
        return promise->future();
    }
    whenReady(dialogs.saveFile(suggestedMefName(project, baseName), mefFileFilter()), nullptr,
              [&commands, text = std::get<std::string>(std::move(written)), fail,
               promise](std::optional<std::optional<std::string>> chosen) {
                  // No answer at all and a dismissed dialog both count as cancelled.
                  if (!chosen || !*chosen) return answer(*promise, false);
                  const host::Json args{{"path", **chosen}, {"contents", text}};
                  whenReady(commands.invoke("write_file", args), nullptr,
                            [fail, promise](std::optional<host::CommandResult> result) {
                                if (!result) return fail("the command ended without an answer");
                                if (result->ok) return answer(*promise, true);
                                const host::Json& value = result->value;
                                // A failure value that is not a string is shown as its JSON text,
                                // so the reason is not lost.
                                fail(value.is_string() ? value.get<std::string>() : value.dump());
                            });
              });
    return promise->future();
}

} // namespace zorvi::ui::exporting
