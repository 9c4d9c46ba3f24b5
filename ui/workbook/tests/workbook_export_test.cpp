// Saving the workbook: the dialog's suggestion, cancelling, writing through
// the host's real file command, and a failed write reaching the caller.
#include "host/await_result.hpp"
#include "host/files.hpp"
#include "tests/support/editing_fixtures.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "ui/platform/fake_file_dialogs.hpp"
#include "ui/workbook/workbook.hpp"
#include "ui/workbook/workbook_export.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zorvi::ui::testing {
namespace {

// Each test queues the dialog's answer in the fake, then runs exportAs, which hands back a
// finished future. The project and its result belong to the fixture, so a test can build the
// expected bytes from the same inputs.
class WorkbookExportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeFileDialogs dialogs;
    host::CommandTable commands = [] {
        host::CommandTable table;
        host::register_file_commands(table);
        return table;
    }();
    Project project = doc({"T or X1 X2", "X1 0.1", "X2 0.2"});
    // A real analysis of the small tree. std::get throws if analyze returned its other
    // alternative, so a broken fixture stops the test before any export.
    std::shared_ptr<const engine::AnalyzeResult> result =
        std::make_shared<const engine::AnalyzeResult>(
            std::get<engine::AnalyzeResult>(engine::analyze(toEngineTree(project))));

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QFuture<bool> exportAs(std::string_view baseName) {
        QFuture<bool> future = exportResultsWorkbook(dialogs, commands, project, result, baseName);
        // Waiting here lets the tests look at the disk and the recorded calls right after
        // exportAs.
        host::wait_until_finished(future);
        return future;
    }
};

TEST_F(WorkbookExportTest, SuggestsASafeNameWithOneExcelFilter) {
    struct Case {
        const char* baseName;
        const char* projectName;
        const char* suggested;
    };
    // The second row loses its slash and colon. An empty base falls back to the project's name,
    // and when that is empty too, to 未命名.
    const Case cases[] = {
        {"报告", "测试", "报告_数据表.xlsx"},
        {"a/b:c", "测试", "abc_数据表.xlsx"},
        {"", "泵站", "泵站_数据表.xlsx"},
        {"", "", "未命名_数据表.xlsx"},
    };
    for (const Case& c : cases) {
        project.meta["name"] = c.projectName;
        EXPECT_EQ(suggestedWorkbookName(project, c.baseName), c.suggested) << c.baseName;
    }
    exportAs("报告"); // cancelled: no answer prepared
    // The dialog call is recorded even though the export was cancelled.
    ASSERT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs.saveCalls[0].suggestedName, "报告_数据表.xlsx");
    EXPECT_EQ(dialogs.saveCalls[0].filter.name, "Excel 工作簿");
    EXPECT_EQ(dialogs.saveCalls[0].filter.extensions, (std::vector<std::string>{"xlsx"}));
}

TEST_F(WorkbookExportTest, CancelWritesNothing) {
    dialogs.answers.push_back(std::nullopt);
    QFuture<bool> future = exportAs("报告");
    // A cancel is an ordinary false result, not an exception. The count is asserted first because
    // result() needs a result to be there.
    ASSERT_EQ(future.resultCount(), 1);
    EXPECT_FALSE(future.result());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(WorkbookExportTest, WritesTheWorkbookBytes) {
    dialogs.answers.push_back(path("out.xlsx"));
    QFuture<bool> future = exportAs("报告");
    ASSERT_EQ(future.resultCount(), 1);
    EXPECT_TRUE(future.result());
    QFile file(dir.filePath("out.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The expected bytes come from a second build, so this also needs equal inputs to give equal
    // bytes.
    EXPECT_EQ(file.readAll().toStdString(), buildResultsWorkbook(project, *result));
}

TEST_F(WorkbookExportTest, AFailedWriteReachesTheCallerWithTheHostMessage) {
    struct Case {
        const char* name;
        const char* message; // a part of it
    };
    // The first path fails in the operating system because its folder does not exist. The second
    // is refused for its "..".
    const Case cases[] = {
        {"missing-folder/out.xlsx", "(os error 2)"},
        {"../out.xlsx", "非法路径（含 ..）"},
    };
    for (const Case& c : cases) {
        dialogs.answers.push_back(path(c.name));
        QFuture<bool> future = exportAs("报告");
        try {
            // result() rethrows the exception held in the future, so the call matters and its
            // value does not. The next line is reached only if nothing was thrown.
            future.result();
            ADD_FAILURE() << c.name << " reported as written";
        } catch (const WorkbookWriteError& error) {
            EXPECT_NE(error.message().find(c.message), std::string::npos) << error.message();
        }
    }
}

} // namespace
} // namespace zorvi::ui::testing
