#pragma once
// A document store wired to test doubles: files in memory behind the host's
// read_file and write_file commands (answering through the event loop, as the
// real ones do), prepared dialog answers, a fixed clock and ids doc1, doc2, ...

#include "host/await_result.hpp"
#include "host/command_table.hpp"
#include "tests/support/editing_fixtures.hpp"
#include "ui/model/project_file.hpp"
#include "ui/platform/fake_file_dialogs.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/document_store.hpp"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zorvi::ui::testing {

// Files by path. A missing path reads as the host's "not found" message.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    std::vector<std::string> reads;  // paths in the order they were read
    std::vector<std::string> writes; // paths written
    bool failWrites = false;
    // Reads wait until released: a file that takes long to open.
    bool holdReads = false;
    std::vector<std::function<void()>> heldReads;

    void releaseReads() {
        for (const auto& answer : std::exchange(heldReads, {})) answer();
    }

    host::CommandTable table() {
        host::CommandTable commands;
        commands.add("read_file", [this](const host::Arguments& args) {
            const std::string path = args.string("path");
            reads.push_back(path);
            const auto found = files.find(path);
            const host::CommandResult result =
                found == files.end()
                    ? host::CommandResult::failure("No such file or directory (os error 2)")
                    : host::CommandResult::success(found->second);
            if (!holdReads) return later(result);
            auto promise = std::make_shared<QPromise<host::CommandResult>>();
            promise->start();
            heldReads.push_back([promise, result] {
                promise->addResult(result);
                promise->finish();
            });
            return promise->future();
        });
        commands.add("write_file", [this](const host::Arguments& args) {
            const std::string path = args.string("path");
            if (failWrites)
                return later(host::CommandResult::failure("Permission denied (os error 13)"));
            writes.push_back(path);
            files[path] = args.string("contents");
            return later(host::CommandResult::success(nullptr));
        });
        return commands;
    }

    static QFuture<host::CommandResult> later(host::CommandResult result) {
        auto promise = std::make_shared<QPromise<host::CommandResult>>();
        promise->start();
        QTimer::singleShot(0, [promise, result] {
            promise->addResult(result);
            promise->finish();
        });
        return promise->future();
    }
};

// Runs the event loop until `future` has finished.
template <typename T> QFuture<T> wait(QFuture<T> future) {
    host::wait_until_finished(future);
    return future;
}

inline std::string fileText(const std::vector<std::string>& lines, const std::string& name) {
    Project project = doc(lines);
    project.meta["name"] = name;
    return projectToJson(project);
}

class StoreTest : public ::testing::Test {
protected:
    // 2024-05-01T08:30:00Z
    static constexpr std::int64_t kNowMs = 1714552200000;

    MemoryFiles files;
    host::CommandTable commands = files.table();
    FakeFileDialogs dialogs;
    MemoryKeyValueStore storage;
    FixedClock clock{std::chrono::system_clock::time_point(std::chrono::milliseconds(kNowMs))};
    SequentialIdSource ids;
    std::unique_ptr<DocumentStore> store = makeStore();

    std::unique_ptr<DocumentStore> makeStore() {
        return std::make_unique<DocumentStore>(
            StoreServices{commands, dialogs, storage, clock, ids});
    }

    // Opens `path` through the open dialog; the file must exist.
    void open(const std::string& path) {
        dialogs.answers.push_back(path);
        ASSERT_TRUE(wait(store->openTab()).result().done()) << path;
    }

    std::vector<std::string> recentPaths() const {
        std::vector<std::string> paths;
        for (const RecentEntry& entry : store->recentFiles()) paths.push_back(entry.path);
        return paths;
    }

    const DocState& activeDoc() const {
        const DocState* state = store->active();
        if (!state) throw std::logic_error("no active document");
        return *state;
    }

    std::string activeName() const { return activeDoc().project.meta.value("name", ""); }
};

} // namespace zorvi::ui::testing
