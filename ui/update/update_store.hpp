#pragma once
// The interface's side of updates: the last check's answer, the skipped
// version, the banner's and the dialog's flags, the short notice and the one
// download at a time, over the host's update commands.

#include "host/command_table.hpp"

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

namespace zorvi::host {
class EventChannel;
}

namespace zorvi::ui::update {

struct UpdateInfo {
    std::string current;
    std::string latest;
    bool hasUpdate = false;
    std::string notes;
    std::optional<std::string> url;
    std::optional<std::string> sha256;
};

enum class DownloadStatus { Idle, Downloading, Done, Error };

class UpdateStore : public QObject {
    Q_OBJECT

public:
    static constexpr int kNoticeMs = 2600;

    explicit UpdateStore(const host::CommandTable& commands, QObject* parent = nullptr);
    ~UpdateStore() override;

    const std::optional<UpdateInfo>& info() const { return info_; }
    const std::optional<std::string>& skipped() const { return skipped_; }
    bool dismissed() const { return dismissed_; }
    bool dialogOpen() const { return dialogOpen_; }
    bool checking() const { return checking_; }
    const std::optional<std::string>& toast() const { return toast_; }
    DownloadStatus downloadStatus() const { return downloadStatus_; }
    int downloadPct() const { return downloadPct_; } // −1: unknown
    const std::optional<std::string>& downloadedPath() const { return downloadedPath_; }
    const std::optional<std::string>& downloadError() const { return downloadError_; }

    // An update is known, not dismissed and not skipped.
    bool bannerVisible() const;

    void init();
    void check(bool manual = false);
    void openDialog();
    void closeDialog();
    void dismiss();
    void skipVersion();
    void openDownload();
    void startDownload();
    void openInstaller();
    void clearToast();

signals:
    void changed();

private:
    void showToast(std::string text);
    void onProgress(const host::Json& event);

    const host::CommandTable& commands_;
    std::optional<UpdateInfo> info_;
    std::optional<std::string> skipped_;
    bool dismissed_ = false;
    bool dialogOpen_ = false;
    bool checking_ = false;
    std::optional<std::string> toast_;
    DownloadStatus downloadStatus_ = DownloadStatus::Idle;
    int downloadPct_ = 0;
    std::optional<std::string> downloadedPath_;
    std::optional<std::string> downloadError_;
    QTimer toastTimer_;
    std::unique_ptr<host::EventChannel> progress_; // open while a download runs
};

} // namespace zorvi::ui::update
