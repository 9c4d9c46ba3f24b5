#include "tests/support/store_fixture.hpp"
#include "ui/stores/document_io.hpp"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::MemoryFiles;
using testing::wait;

// A host whose file command answers at once, as the application's own does.
host::CommandTable answeringAtOnce(const MemoryFiles& files) {
    host::CommandTable commands;
    commands.add_sync("read_file", [&files](const host::Arguments& args) {
        const auto found = files.files.find(args.string("path"));
        if (found == files.files.end()) return host::CommandResult::failure("gone");
        return host::CommandResult::success(found->second);
    });
    return commands;
}

// The check of a file's text runs off the thread that asked for it, whether
// the host answers the read at once or later through the event loop; a read
// that fails reaches the caller without a check.
TEST(DocumentIo, TheTextIsCheckedOffTheCallingThread) {
    MemoryFiles files;
    files.files["/p/A.zorvi"] = testing::fileText({"T or X1 X2", "X1", "X2"}, "A");
    const host::CommandTable later = files.table();
    const host::CommandTable atOnce = answeringAtOnce(files);
    for (const host::CommandTable* commands : {&later, &atOnce}) {
        std::atomic<QThread*> checkedOn = nullptr;
        std::atomic<int> checks = 0;
        const TextCheck check = [&](const std::string& text) {
            checkedOn = QThread::currentThread();
            ++checks;
            return parseProject(text);
        };
        const QFuture<ProjectResult> read = wait(readAndCheck(*commands, "/p/A.zorvi", check));
        ASSERT_EQ(read.resultCount(), 1);
        const ProjectResult result = read.result();
        const auto* project = std::get_if<Project>(&result);
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->nodes.size(), 3u);
        EXPECT_NE(checkedOn.load(), QThread::currentThread());

        const QFuture<ProjectResult> missing = wait(readAndCheck(*commands, "/p/none", check));
        ASSERT_EQ(missing.resultCount(), 1);
        EXPECT_TRUE(std::holds_alternative<std::string>(missing.result()));
        EXPECT_EQ(checks.load(), 1);
    }
}

} // namespace
} // namespace zorvi::ui
