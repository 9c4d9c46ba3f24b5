/*
 * Turns the host's answers into the state that the update widgets draw. A public call changes
 * fields and emits changed(), upon which the widgets read the getters again; host answers arrive
 * later through whenReady and end in the same signal. The last good check is the base for the
 * rest: skipping and downloading do nothing until one exists. A check and a download each refuse a
 * second start while the first is still running.
 */
#include "ui/update/update_store.hpp"

#include "host/event_channel.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/update/update_texts.hpp"

#include <QString>
#include <algorithm>
#include <cmath>

namespace zorvi::ui::update {
namespace {

// A missing key and a value of another type, such as null, both come back as nothing, so callers
// need not tell them apart.
std::optional<std::string> optionalText(const host::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<UpdateInfo> readInfo(const host::Json& value) {
    // An answer that is no object yields nothing, which check() treats like a failed command.
    if (!value.is_object()) return std::nullopt;
    UpdateInfo info;
    info.current = optionalText(value, "current").value_or("");
    info.latest = optionalText(value, "latest").value_or("");
    info.hasUpdate = value.value("has_update", false);
    info.notes = optionalText(value, "notes").value_or("");
    info.url = optionalText(value, "url");
    info.sha256 = optionalText(value, "sha256");
    return info;
}

// An error that is not a string is shown as its JSON text rather than lost.
std::string message(const host::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

UpdateStore::UpdateStore(const host::CommandTable& commands, QObject* parent)
    : QObject(parent)
    , commands_(commands) {
    toastTimer_.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which is 130 ms on 2600.
    toastTimer_.setTimerType(Qt::PreciseTimer);
    toastTimer_.setInterval(kNoticeMs);
    connect(&toastTimer_, &QTimer::timeout, this, &UpdateStore::clearToast);
}

// Defined here because the header only forward-declares EventChannel, and destroying the
// unique_ptr needs the complete type.
UpdateStore::~UpdateStore() = default;

// With no skipped version the comparison is between a string and an empty optional, which are
// unequal, so nothing is held back.
bool UpdateStore::bannerVisible() const {
    return info_ && info_->hasUpdate && !dismissed_ && info_->latest != skipped_;
}

void UpdateStore::init() {
    whenReady(commands_.invoke("update_get_skipped", host::Json::object()), this,
              [this](std::optional<host::CommandResult> result) {
                  if (!result || !result->ok) return;
                  // A successful answer that is not a string means no version is skipped; a failed
                  // one returned above and left the old value in place.
                  skipped_ = result->value.is_string()
                                 ? std::optional(result->value.get<std::string>())
                                 : std::nullopt;
                  emit changed();
              });
}

void UpdateStore::check(bool manual) {
    // A call during a running check is dropped, and the answer is handled with the manual flag of
    // the call that started it.
    if (checking_) return;
    checking_ = true;
    emit changed();
    whenReady(commands_.invoke("check_update", host::Json::object()), this,
              [this, manual](std::optional<host::CommandResult> result) {
                  checking_ = false;
                  const auto info = result && result->ok ? readInfo(result->value) : std::nullopt;
                  // A failed check keeps the info of an earlier good one, so a visible banner
                  // stays. The user is told only if they asked for the check.
                  if (!info) {
                      if (manual) return showToast(texts::checkFailed);
                      return emit changed();
                  }
                  info_ = info;
                  if (!info->hasUpdate) {
                      if (manual)
                          return showToast(QString::fromUtf8(texts::upToDate)
                                               .arg(QString::fromStdString(info->current))
                                               .toStdString());
                  } else if (manual) {
                      // A manual check opens the dialog even for a skipped version, and removes an
                      // old notice together with its timer.
                      dialogOpen_ = true;
                      toast_.reset();
                      toastTimer_.stop();
                  } else if (info->latest != skipped_) {
                      // A later automatic check brings a dismissed banner back, unless that
                      // version was skipped.
                      dismissed_ = false;
                  }
                  emit changed();
              });
}

void UpdateStore::openDialog() {
    dialogOpen_ = true;
    emit changed();
}

void UpdateStore::closeDialog() {
    dialogOpen_ = false;
    emit changed();
}

void UpdateStore::dismiss() {
    dismissed_ = true;
    emit changed();
}

void UpdateStore::skipVersion() {
    if (!info_) return;
    const std::string latest = info_->latest;
    // A version that cannot be remembered is still skipped for this session.
    commands_.invoke("update_set_skipped", {{"version", latest}});
    skipped_ = latest;
    dialogOpen_ = false;
    dismissed_ = true;
    emit changed();
}

void UpdateStore::openDownload() {
    if (info_ && info_->url) commands_.invoke("open_url", {{"url", *info_->url}});
}

void UpdateStore::startDownload() {
    // Starting again is allowed after an error or a finished download; the fields below are reset
    // so nothing of the earlier run shows.
    if (!info_ || !info_->url || downloadStatus_ == DownloadStatus::Downloading) return;
    downloadStatus_ = DownloadStatus::Downloading;
    downloadPct_ = 0;
    downloadError_.reset();
    downloadedPath_.reset();
    // The channel must exist before the command is sent, because its id travels in the arguments.
    progress_ =
        std::make_unique<host::EventChannel>([this](host::Json event) { onProgress(event); });
    host::Json args = {{"url", *info_->url}, {"on", progress_->id()}};
    if (info_->sha256) args["sha256"] = *info_->sha256;
    emit changed();
    whenReady(commands_.invoke("download_update", args), this,
              [this](std::optional<host::CommandResult> result) {
                  progress_.reset();
                  if (result && result->ok && result->value.is_string()) {
                      downloadStatus_ = DownloadStatus::Done;
                      downloadedPath_ = result->value.get<std::string>();
                      downloadPct_ = 100;
                  } else {
                      downloadStatus_ = DownloadStatus::Error;
                      // No result at all leaves an empty text, for which the dialog puts its own
                      // wording.
                      downloadError_ = result ? message(result->value) : std::string();
                  }
                  emit changed();
              });
}

void UpdateStore::onProgress(const host::Json& event) {
    const double downloaded = event.value("downloaded", 0.0);
    const double total = event.value("total", 0.0);
    // Rounds to whole percent: 1 of 3 gives 33. The cap keeps a count above the announced total,
    // such as 612 of 600 (102), at 100. Without a positive total the result is -1, for unknown.
    downloadPct_ =
        total > 0 ? static_cast<int>(std::min(100.0, std::round(downloaded / total * 100.0))) : -1;
    emit changed();
}

void UpdateStore::openInstaller() {
    if (downloadedPath_) commands_.invoke("open_installer", {{"path", *downloadedPath_}});
}

void UpdateStore::clearToast() {
    toastTimer_.stop();
    // Emits nothing when no notice is up, which spares the widgets a needless refresh.
    if (!toast_) return;
    toast_.reset();
    emit changed();
}

void UpdateStore::showToast(std::string text) {
    toast_ = std::move(text);
    // Starting a running timer restarts it, so a new text gets its full time even if it replaces
    // another.
    toastTimer_.start();
    emit changed();
}

} // namespace zorvi::ui::update
