/*
 * Exports a project's diagram to one file or to one per page, and reports through a future: true
 * when the writing is done, false when no path was chosen, an exception on failure. exportDiagram
 * asks for the path, fills the target list and starts writeNext, which draws one target on a
 * worker thread, sends it to a host command and calls itself after a good answer. A shared Job
 * travels through the callbacks and keeps the project, list and promise alive after exportDiagram
 * has returned.
 */
#include "ui/drawing/diagram_export.hpp"

#include "ui/drawing/diagram_png.hpp"
#include "ui/drawing/diagram_svg.hpp"
#include "ui/platform/when_ready.hpp"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <variant>
#include <vector>

namespace zorvi::ui {
namespace {

// As the host words it for a command whose future ended empty.
constexpr const char* kNoAnswer = "the command ended without an answer";

struct Target {
    std::string path;
    DiagramScope scope;
};

// One export under way: the files still to write, in order.
struct Job {
    Project project;
    DiagramExportOptions options;
    // Only a reference, so the table must outlive the export, while project and options are the
    // job's own copies.
    const host::CommandTable& commands;
    std::vector<Target> targets;
    std::size_t next = 0;
    QPromise<bool> promise;
};

// Ends the export with an error. Files already written stay, and the remaining targets are not
// tried. The promise may be finished only once, so callers return right after this.
void fail(Job& job, const std::string& message) {
    job.promise.setException(std::make_exception_ptr(DiagramExportError(message)));
    job.promise.finish();
}

void succeed(Job& job, bool written) {
    job.promise.addResult(written);
    job.promise.finish();
}

// A string is taken bare, since dump would put quotes around it; other values become JSON text.
std::string messageOf(const host::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The file command and its arguments: SVG text as it is, PNG as base64.
struct WriteCall {
    // Points to a string literal, so it stays valid when the call passes between threads.
    const char* command;
    host::Json args;
};

// Built on a worker thread: a large raster takes seconds to paint and encode,
// and the window stays responsive meanwhile. The message of a raster that
// cannot be made instead of a call.
using Prepared = std::variant<WriteCall, std::string>;

Prepared prepare(const Project& project, const DiagramExportOptions& options,
                 const Target& target) {
    const DiagramPicture picture =
        diagramPicture(project, {target.scope, options.labelMode, options.caption});
    if (options.format == ImageFormat::Svg)
        return WriteCall{"write_file",
                         host::Json{{"path", target.path}, {"contents", diagramSvg(picture)}}};
    try {
        // Base64 is a third longer than the bytes: a PNG of 30 MB needs another 40 MB here, and
        // running out of memory for it is caught below too.
        const QByteArray b64 = diagramPng(picture, options.scale).toBase64();
        return WriteCall{"write_file_base64",
                         host::Json{{"path", target.path},
                                    {"b64", std::string(b64.constData(),
                                                        static_cast<std::size_t>(b64.size()))}}};
    } catch (const RasterError& error) {
        return std::string(error.what());
    } catch (const std::bad_alloc&) {
        return std::string(pngEncodingFailedText); // the bytes or their base64 did not fit
    }
}

void writeNext(std::shared_ptr<Job> job) {
    // Also the end for an empty list, which counts as success.
    if (job->next == job->targets.size()) return succeed(*job, true);
    const Target target = job->targets[job->next++];
    whenReady(QtConcurrent::run(prepare, job->project, job->options, target), nullptr,
              [job](std::optional<Prepared> prepared) {
                  if (!prepared) return fail(*job, kNoAnswer);
                  if (const auto* message = std::get_if<std::string>(&*prepared))
                      return fail(*job, *message);
                  // Refers into prepared, which ends with this callback; the inner callback
                  // therefore captures only job.
                  const WriteCall& call = std::get<WriteCall>(*prepared);
                  whenReady(job->commands.invoke(call.command, call.args), nullptr,
                            [job](std::optional<host::CommandResult> result) {
                                if (!result) return fail(*job, kNoAnswer);
                                if (!result->ok) return fail(*job, messageOf(result->value));
                                // Runs only after a good answer, so the files are drawn and
                                // written one after another.
                                writeNext(job);
                            });
              });
}

FileFilter filterFor(ImageFormat format) {
    if (format == ImageFormat::Png) return {"PNG 图", {"png"}};
    return {"SVG 图", {"svg"}};
}

} // namespace

QFuture<bool> exportDiagram(const Project& project, const DiagramExportOptions& options,
                            FileDialogs& dialogs, const host::CommandTable& commands) {
    auto job = std::shared_ptr<Job>(new Job{project, options, commands, {}, 0, {}});
    job->promise.start();
    QFuture<bool> future = job->promise.future();
    const std::string base = exportBaseName(project, options.baseName);
    const std::string extension(extensionOf(options.format));
    if (!options.perBlock) {
        whenReady(dialogs.saveFile(base + "." + extension, filterFor(options.format)), nullptr,
                  [job](std::optional<std::optional<std::string>> chosen) {
                      // The outer optional is empty when the dialog's future gave no result, the
                      // inner one when no path was chosen; both end as false, not as an error.
                      if (!chosen || !*chosen) return succeed(*job, false);
                      job->targets.push_back({**chosen, DiagramScope::merged()});
                      writeNext(job);
                  });
        return future;
    }
    whenReady(dialogs.chooseFolder(), nullptr,
              [job, base, extension](std::optional<std::optional<std::string>> chosen) {
                  if (!chosen || !*chosen) return succeed(*job, false);
                  // All paths are fixed before the first write. Folder /out, a page named a and
                  // PNG give /out/a.png.
                  for (DiagramPage& page : perBlockPages(job->project, base))
                      job->targets.push_back(
                          {**chosen + "/" + page.name + "." + extension, std::move(page.scope)});
                  writeNext(job);
              });
    return future;
}

} // namespace zorvi::ui
