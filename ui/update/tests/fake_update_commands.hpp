/*
 * Stands in for the host behind a command table: the table's handlers record their calls here and
 * answer from fields the test sets. A download stays pending after its handler returns, and the
 * test then drives it through progress() and finishDownload(). Those two depend on state that the
 * download_update handler stores, so that command must have run first.
 */
#pragma once
// The host's update commands as test doubles: the manifest's answer and the
// remembered skipped version are the test's; a download is held until the
// test sends its progress and ends it. Every call is recorded.

#include "host/command_table.hpp"
#include "host/event_channel.hpp"

#include <QPromise>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::update::testing {

struct FakeUpdateCommands {
    struct Call {
        std::string name;
        host::Json args;
    };
    std::vector<Call> calls;
    // check_update's answer: an UpdateInfo, or a failure text.
    host::CommandResult checkAnswer = host::CommandResult::failure("联网失败：offline");
    // What update.json holds; it outlives the stores, as the file outlives a run.
    std::optional<std::string> skippedOnDisk;
    // Null until the first download_update call; a later call replaces it, so finishDownload()
    // ends the latest download.
    std::shared_ptr<QPromise<host::CommandResult>> download;
    std::string downloadChannel;

    // Builds the manifest answer as JSON. Passing nullptr as `url` gives a release without a link,
    // and a test can add further keys such as sha256 to the result.
    static host::Json info(const char* latest, bool hasUpdate, const char* notes = "",
                           host::Json url = "https://d.example/zorvi.dmg") {
        return {{"current", "0.1.3"},
                {"latest", latest},
                {"has_update", hasUpdate},
                {"notes", notes},
                {"url", url}};
    }

    // The handlers capture `this`, so the fake must stay in place and outlive the table and its
    // users.
    host::CommandTable table() {
        host::CommandTable commands;
        commands.add("check_update", [this](const host::Arguments& args) {
            (void)args;
            calls.push_back({"check_update", {}});
            // The answer is read when the command runs, so a test can change checkAnswer between
            // two checks without building a new table.
            return host::ready(checkAnswer);
        });
        commands.add_sync("update_get_skipped", [this](const host::Arguments& args) {
            (void)args;
            calls.push_back({"update_get_skipped", {}});
            // JSON null tells the store that no version has been skipped.
            return host::CommandResult::success(skippedOnDisk ? host::Json(*skippedOnDisk)
                                                              : host::Json(nullptr));
        });
        commands.add_sync("update_set_skipped", [this](const host::Arguments& args) {
            skippedOnDisk = args.string("version");
            calls.push_back({"update_set_skipped", {{"version", *skippedOnDisk}}});
            return host::CommandResult::success(nullptr);
        });
        commands.add("download_update", [this](const host::Arguments& args) {
            // Keeps the channel the caller named, as progress() needs it to reach that listener.
            downloadChannel = args.string("on");
            host::Json recorded = {{"url", args.string("url")}};
            // The hash is recorded only if it was passed, and after the url: a test compares the
            // dumped text, where the url comes first.
            if (auto sha256 = args.optional_string("sha256")) recorded["sha256"] = *sha256;
            calls.push_back({"download_update", recorded});
            download = std::make_shared<QPromise<host::CommandResult>>();
            // Puts the promise in the running state before its future is handed out, so the caller
            // sees a download under way.
            download->start();
            return download->future();
        });
        commands.add_sync("open_url", [this](const host::Arguments& args) {
            calls.push_back({"open_url", {{"url", args.string("url")}}});
            return host::CommandResult::success(nullptr);
        });
        commands.add_sync("open_installer", [this](const host::Arguments& args) {
            calls.push_back({"open_installer", {{"path", args.string("path")}}});
            return host::CommandResult::success(nullptr);
        });
        return commands;
    }

    void progress(std::uint64_t downloaded, std::uint64_t total) {
        host::EventChannel::send(downloadChannel, {{"downloaded", downloaded}, {"total", total}});
    }
    void finishDownload(host::CommandResult result) {
        // The result has to be added before finish(), since a finished promise accepts no more
        // results.
        download->addResult(std::move(result));
        download->finish();
    }
    // Lists the names in call order, with repeats kept, so tests can check both sequence and
    // number.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const Call& call : calls) all.push_back(call.name);
        return all;
    }
};

} // namespace zorvi::ui::update::testing
