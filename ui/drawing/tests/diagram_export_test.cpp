/*
 * Runs exportDiagram against real files in temporary folders, with a fake in place of the file
 * dialogs. A test queues the paths the dialogs are to answer, calls run(), and then checks the
 * outcome together with the recorded dialog calls, the files on disk or both. The cases go from a
 * single picture through one picture per block to a cancelled dialog and a write that fails.
 */
#include "host/await_result.hpp"
#include "host/files.hpp"
#include "tests/support/layout_fixtures.hpp"
#include "ui/drawing/diagram_export.hpp"
#include "ui/drawing/diagram_png.hpp"
#include "ui/drawing/diagram_svg.hpp"
#include "ui/platform/fake_file_dialogs.hpp"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace zorvi::ui {
namespace {

using testing::tree;
using testing::withBreaks;

// GoogleTest builds a new fixture for each test, so the folder, the queued answers and the call
// counts start fresh; within one test they add up over the loop passes.
class DiagramExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        host::register_file_commands(commands_);
        // The third number of a break ends up in its block's file name: 7 for M2 and 2 for M1.
        project_ = withBreaks(tree("T: M1 M2; M1: X1; M2: X2"),
                              {{"M2", {0, 300, 7}}, {"M1", {300, 300, 2}}});
        // The colon may not stay in a file name, so the tests expect names that begin with 泵站A.
        project_.meta["name"] = "泵站:A";
    }

    std::string path(const std::string& name) const {
        return dir_.path().toStdString() + "/" + name;
    }

    std::vector<std::string> written() const {
        std::vector<std::string> names;
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files, QDir::Name))
            names.push_back(name.toStdString());
        return names;
    }

    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The outcome: true, false, or the failure's message.
    std::variant<bool, std::string> run(const DiagramExportOptions& options) {
        const QFuture<bool> future = exportDiagram(project_, options, dialogs_, commands_);
        host::wait_until_finished(future);
        try {
            // result() rethrows what the export stored in the future. A DiagramExportError turns
            // into its message; an exception of another type leaves run() and fails the test.
            return future.result();
        } catch (const DiagramExportError& error) {
            return std::string(error.what());
        }
    }

    QTemporaryDir dir_;
    host::CommandTable commands_;
    FakeFileDialogs dialogs_;
    Project project_;
};

TEST_F(DiagramExport, OneSvgThroughTheSaveDialog) {
    dialogs_.answers.push_back(path("out.svg"));
    DiagramExportOptions options;
    options.labelMode = LabelMode::Id;
    options.caption = "图 1";
    EXPECT_EQ(run(options), (std::variant<bool, std::string>(true)));
    ASSERT_EQ(dialogs_.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs_.saveCalls[0].suggestedName, "泵站A.svg");
    EXPECT_EQ(dialogs_.saveCalls[0].filter.name, "SVG 图");
    EXPECT_EQ(dialogs_.saveCalls[0].filter.extensions, std::vector<std::string>{"svg"});
    // Byte for byte the same as a direct rendering, which shows that the label mode and the
    // caption reach the renderer.
    EXPECT_EQ(contents(path("out.svg")),
              renderDiagramSvg(project_, {DiagramScope::merged(), LabelMode::Id, "图 1", 48}));
}

TEST_F(DiagramExport, OnePngAtTheChosenScale) {
    dialogs_.answers.push_back(path("图.png"));
    DiagramExportOptions options;
    options.format = ImageFormat::Png;
    options.scale = 2;
    options.baseName = "报告";
    EXPECT_EQ(run(options), (std::variant<bool, std::string>(true)));
    ASSERT_EQ(dialogs_.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs_.saveCalls[0].suggestedName, "报告.png");
    EXPECT_EQ(dialogs_.saveCalls[0].filter.name, "PNG 图");
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path("图.png")), "png"));
    // The expected size is computed from the picture, not fixed, so a change of layout does not
    // break this test; pixels are not compared here.
    const DiagramPicture picture = diagramPicture(project_);
    EXPECT_EQ(image.width(), rasterSize(picture.width, picture.height, 2).width);
    EXPECT_EQ(image.height(), rasterSize(picture.width, picture.height, 2).height);
}

TEST_F(DiagramExport, OnePicturePerBlockIntoTheChosenFolder) {
    for (const ImageFormat format : {ImageFormat::Svg, ImageFormat::Png}) {
        // A new folder for each pass keeps the SVG files out of the PNG listing.
        QTemporaryDir folder;
        dialogs_.answers.push_back(folder.path().toStdString());
        DiagramExportOptions options;
        options.format = format;
        options.perBlock = true;
        EXPECT_EQ(run(options), (std::variant<bool, std::string>(true)));
        const std::string extension(extensionOf(format));
        std::vector<std::string> names;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files, QDir::Name))
            names.push_back(name.toStdString());
        std::vector<std::string> expected{"泵站A_2." + extension, "泵站A_7." + extension,
                                          "泵站A_主图." + extension};
        // The folder listing comes back in name order, so the expected names are sorted as well;
        // in UTF-8 the digits come before 主.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        if (format == ImageFormat::Svg) {
            const std::string at = folder.path().toStdString() + "/泵站A_";
            EXPECT_EQ(contents(at + "主图.svg"),
                      renderDiagramSvg(project_, {DiagramScope::main(), LabelMode::Full, ""}));
            EXPECT_EQ(contents(at + "7.svg"),
                      renderDiagramSvg(project_, {DiagramScope::block("M2"), LabelMode::Full, ""}));
        }
    }
    // One folder question per format, however many pictures are written, and no save dialog at
    // all.
    EXPECT_EQ(dialogs_.folderCalls, 2);
    EXPECT_TRUE(dialogs_.saveCalls.empty());
}

TEST_F(DiagramExport, CancelWritesNothing) {
    for (const bool perBlock : {false, true}) {
        DiagramExportOptions options;
        options.perBlock = perBlock;
        // With no answer queued, the export has to end in false and not in an error.
        EXPECT_EQ(run(options), (std::variant<bool, std::string>(false))) << perBlock;
    }
    // The single picture asked for a file, the per-block run for a folder.
    EXPECT_EQ(dialogs_.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs_.folderCalls, 1);
    EXPECT_TRUE(written().empty());
}

TEST_F(DiagramExport, HostFailureIsPassedOn) {
    const struct {
        bool perBlock;
        std::string answer;
    } cases[] = {
        {false, path("missing/out.svg")},
        {true, path("missing")},
    };
    // The folder "missing" is never created, so the write has no place to go in either mode.
    for (const auto& c : cases) {
        dialogs_.answers.push_back(c.answer);
        DiagramExportOptions options;
        options.perBlock = c.perBlock;
        const auto outcome = run(options);
        const auto* message = std::get_if<std::string>(&outcome);
        // Null when the run ended in true or false; the assert then stops before the pointer is
        // read.
        ASSERT_NE(message, nullptr) << c.answer;
        // Error 2 is the system's "no such file or directory"; the wording in front of it is left
        // open.
        EXPECT_TRUE(message->ends_with("(os error 2)")) << *message;
    }
    EXPECT_TRUE(written().empty());
}

} // namespace
} // namespace zorvi::ui
