// The export dialog driven by clicks and keys over fake dialogs and real file
// commands in a temporary folder.
#include "host/files.hpp"
#include "tests/support/store_fixture.hpp"
#include "ui/export/diagram_preview.hpp"
#include "ui/export/export_dialog.hpp"
#include "ui/model/project_file.hpp"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace zorvi::ui::testing {
namespace {

using exporting::Content;
using exporting::ExportChoices;
using exporting::ExportDialog;

// M1 and M2 cut out as blocks 2 and 7.
Project blockedProject() {
    Project project =
        withBreaks(doc({"T or M1 M2", "M1 and X1", "M2 or X2", "X1 [泵] 0.1", "X2 0.2"}),
                   {{"M2", {0, 300, 7}}, {"M1", {300, 300, 2}}});
    // The suggested file names in the tests below, such as "泵站.png", derive from this.
    project.meta["name"] = "泵站";
    return project;
}

// Documents come from the store fixture's in-memory files, while exports land in a real temporary
// folder that the tests can list and read back. A test queues a path in `dialogs.answers` before
// it presses the export button; with nothing queued the dialog counts as cancelled.
class ExportDialogTest : public StoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        host::register_file_commands(fileCommands);
        window.resize(1100, 720);
        // A child widget is visible only when its window is, so the visibility checks depend on
        // this.
        window.show();
        dialog = new ExportDialog(*store, view, dialogs, fileCommands, &window);
    }

    void openDocument(const Project& project) {
        // The project goes through its JSON form and is opened by path, so the tests work on a
        // loaded document.
        files.files["/doc.zorvi"] = projectToJson(project);
        open("/doc.zorvi");
    }

    // Opens through the view store, as the dialog has no call of its own for it. A failed ASSERT
    // here leaves only this helper, not the calling test.
    void openDialog() {
        view.setExportOpen(true);
        ASSERT_TRUE(dialog->isVisible());
    }

    template <typename W = QWidget> W* child(const char* name) const {
        W* widget = dialog->findChild<W*>(name);
        // A wrong object name ends the test with that name in the message instead of a null
        // pointer crash.
        if (!widget) throw std::logic_error(std::string("no ") + name);
        return widget;
    }

    void click(const char* name) { QTest::mouseClick(child(name), Qt::LeftButton); }

    // Replaces the whole content of the field: everything is selected first, so the key press
    // overwrites it.
    void type(const char* field, const QString& text) {
        QLineEdit* edit = child<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        // An event without text would insert nothing, so clearing the field takes a real Backspace
        // on the selection.
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
            return;
        }
        // As an input method commits it: Chinese has no keys of its own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &press);
    }

    // Keeps the event loop running while it waits, so results from worker threads can arrive; it
    // gives up after ten seconds and returns false.
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

    // Waits until the dialog is idle after pressing "导出".
    void exportAndWait() {
        // Relies on the click setting the busy state before it returns; otherwise the wait below
        // would end at once.
        click("exportConfirm");
        ASSERT_TRUE(waitFor([&] { return !dialog->busy(); }));
    }

    std::string error() const {
        const QLabel* label = child<QLabel>("exportError");
        // A hidden label counts as no error, whatever text it still holds.
        return label->isVisible() ? label->text().toStdString() : std::string();
    }

    std::string path(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }

    // Sorted by name, so expected lists must be written in that order.
    QStringList written() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    host::CommandTable fileCommands;
    MemoryKeyValueStore viewStorage;
    ViewStore view{viewStorage};
    // Declared after the view store and the commands, so it is destroyed before them and takes its
    // child dialog along while the references the dialog holds are still valid.
    QWidget window;
    ExportDialog* dialog = nullptr;
};

TEST_F(ExportDialogTest, EveryOpeningStartsFromTheDefaults) {
    openDocument(blockedProject());
    openDialog();
    const ExportChoices defaults = exporting::defaultChoices(activeDoc().project);
    EXPECT_EQ(dialog->choices(), defaults);
    EXPECT_EQ(child<QLineEdit>("exportFileName")->text(), "泵站");
    EXPECT_TRUE(child<QPushButton>("formatPng")->isChecked());
    EXPECT_TRUE(child<QPushButton>("scale2")->isChecked());

    // Moves several choices away from their defaults, ending on the table card, so that the second
    // opening has something to reset, including the hidden tree options.
    click("formatSvg");
    click("labelsId");
    click("layoutPerBlock");
    type("exportCaption", "图 4-2");
    type("exportFileName", "报告");
    click("tableCard");
    EXPECT_EQ(dialog->choices().content, Content::Table);
    EXPECT_EQ(dialog->choices().caption, "图 4-2");
    EXPECT_EQ(dialog->choices().fileName, "报告");
    click("exportCancel");
    EXPECT_FALSE(view.exportOpen());
    EXPECT_FALSE(dialog->isVisible());

    openDialog();
    EXPECT_EQ(dialog->choices(), defaults);
    EXPECT_EQ(child<QLineEdit>("exportFileName")->text(), "泵站");
    EXPECT_EQ(child<QLineEdit>("exportCaption")->text(), "");
    EXPECT_TRUE(child<QPushButton>("formatPng")->isChecked());
    EXPECT_TRUE(child("treeOptions")->isVisible());
}

TEST_F(ExportDialogTest, SvgHidesTheScaleAndPngBringsBackTheChosenOne) {
    openDocument(blockedProject());
    openDialog();
    click("scale3");
    EXPECT_EQ(dialog->choices().scale, 3);
    // The scale stays in the choices while its row is hidden, so 3 must survive the switch to SVG
    // and back instead of falling to the default 2.
    click("formatSvg");
    EXPECT_FALSE(child("scaleRow")->isVisible());
    click("formatPng");
    EXPECT_TRUE(child("scaleRow")->isVisible());
    EXPECT_EQ(dialog->choices().scale, 3);
    EXPECT_TRUE(child<QPushButton>("scale3")->isChecked());
    EXPECT_FALSE(child<QPushButton>("scale2")->isChecked());
}

TEST_F(ExportDialogTest, PerBlockShowsTheHintAndTheBlocksAndFallsBackWhenOneGoes) {
    openDocument(blockedProject());
    openDialog();
    EXPECT_FALSE(child("perBlockHint")->isVisible());
    EXPECT_FALSE(child("previewBlock")->isVisible());
    click("layoutPerBlock");
    EXPECT_TRUE(child("perBlockHint")->isVisible());
    EXPECT_EQ(child<QLabel>("perBlockHint")->text(),
              "每块导出到所选文件夹：主图 <code>泵站_主图</code>，各断块 <code>泵站_断号</code>。");
    // The hint is rich text, so a "<" in the file name has to be escaped to show as typed.
    type("exportFileName", "a<b");
    EXPECT_TRUE(child<QLabel>("perBlockHint")->text().contains("<code>a&lt;b_主图</code>"));

    auto* blocks = child<QComboBox>("previewBlock");
    // Three entries: the main picture and the blocks numbered 2 and 7. They have to be waited for,
    // as the list does not fill within the click.
    ASSERT_TRUE(waitFor([&] { return blocks->count() == 3; }));
    EXPECT_EQ(blocks->itemText(0), "主图");
    EXPECT_TRUE(blocks->itemText(1).startsWith("转移2 · "));
    EXPECT_TRUE(blocks->itemText(2).startsWith("转移7 · "));

    blocks->setFocus();
    QTest::keyClick(blocks, Qt::Key_Down); // to the first block
    EXPECT_EQ(dialog->choices().previewBlock, "M1");
    // The block is checked along with the end of building, so a frame of the main picture cannot
    // pass for the new one.
    ASSERT_TRUE(waitFor([&] {
        return !dialog->preview()->building() && dialog->preview()->frame()->block == "M1";
    }));

    // Two entries remain, the main picture and block 7. The choice itself must become empty too,
    // not just the picture drawn.
    store->toggleBreak("M1"); // the block shown is removed
    ASSERT_TRUE(waitFor([&] { return blocks->count() == 2 && !dialog->preview()->building(); }));
    EXPECT_EQ(dialog->choices().previewBlock, "");
    EXPECT_EQ(blocks->currentText(), "主图");
    EXPECT_EQ(dialog->preview()->frame()->block, "");
}

TEST_F(ExportDialogTest, ThePreviewFollowsTheCaptionAndShowsTheNewestPicture) {
    openDocument(blockedProject());
    openDialog();
    ASSERT_TRUE(waitFor([&] { return dialog->preview()->frame().has_value(); }));
    const QImage before = dialog->preview()->frame()->image;
    EXPECT_FALSE(before.isNull());
    type("exportCaption", "图 4-2 泵站事故树");
    ASSERT_TRUE(waitFor([&] { return !dialog->preview()->building(); }));
    const QImage after = dialog->preview()->frame()->image;
    // The caption adds a line under the tree: the picture is relatively taller.
    EXPECT_LT(after.width() * before.height(), before.width() * after.height());
    // The newest picture is the one for the whole caption.
    const exporting::DiagramPreview& preview = *dialog->preview();
    // The frame depends only on these inputs, so building it again here with the final choices
    // must give the same pixels as the preview. A frame left over from an older caption would
    // differ.
    const QImage expected = exporting::buildPreviewFrame(activeDoc().project, dialog->choices(),
                                                         preview.box(), preview.devicePixelRatioF())
                                .image;
    // Must be an ASSERT, as the loop below reads both images at the same coordinates.
    ASSERT_EQ(after.size(), expected.size());
    // Counting the differing pixels gives one failure with a total instead of one per pixel.
    int differ = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) differ += after.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differ, 0) << after.format() << " " << expected.format();
}

TEST_F(ExportDialogTest, TreeExportIsBusyThenClosesOnceWritten) {
    openDocument(blockedProject());
    openDialog();
    type("exportCaption", "图 1");
    // Queued before the click, so the fake dialog has its answer when the export asks.
    dialogs.answers.push_back(path("out.png"));
    click("exportConfirm");
    auto* confirm = child<QPushButton>("exportConfirm");
    // Checked before the event loop runs again, while the export cannot have finished.
    EXPECT_TRUE(dialog->busy());
    EXPECT_EQ(confirm->text(), "导出中…");
    EXPECT_FALSE(confirm->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !dialog->busy(); }));
    EXPECT_FALSE(view.exportOpen());
    EXPECT_EQ(written(), QStringList{"out.png"});
    ASSERT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs.saveCalls[0].suggestedName, "泵站.png");
    // At the default 2×.
    DiagramSvgOptions options;
    options.caption = "图 1";
    // Everything but the caption is left at the options' own defaults, which must describe the
    // same picture as the dialog's defaults. Each side is doubled and then rounded, so a width of
    // 400.3 would give 801 pixels.
    const DiagramPicture picture = diagramPicture(activeDoc().project, options);
    EXPECT_EQ(QImage(dir.filePath("out.png")).size(),
              QSize(static_cast<int>(std::lround(picture.width * 2)),
                    static_cast<int>(std::lround(picture.height * 2))));
}

TEST_F(ExportDialogTest, EmptyFileNameSuggestsTheProjectsName) {
    openDocument(blockedProject());
    openDialog();
    click("formatSvg");
    type("exportFileName", "");
    // No answer is queued, but the fake still records the name it was offered, which is all this
    // test needs.
    exportAndWait(); // cancelled
    ASSERT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs.saveCalls[0].suggestedName, "泵站.svg");
}

TEST_F(ExportDialogTest, PerBlockExportWritesEveryPictureIntoTheChosenFolder) {
    openDocument(blockedProject());
    openDialog();
    click("formatSvg");
    click("layoutPerBlock");
    // This layout asks for a folder instead of a file, so the answer is the directory itself.
    dialogs.answers.push_back(dir.path().toStdString());
    exportAndWait();
    EXPECT_EQ(dialogs.folderCalls, 1);
    // One main picture and one per block; the names carry the break numbers 2 and 7, not the ids
    // M1 and M2.
    EXPECT_EQ(written(), (QStringList{"泵站_2.svg", "泵站_7.svg", "泵站_主图.svg"}));
    EXPECT_FALSE(view.exportOpen());
}

TEST_F(ExportDialogTest, CancelledDialogsAreQuietAndKeepTheChoices) {
    openDocument(blockedProject());
    openDialog();
    for (const char* layout : {"layoutMerged", "layoutPerBlock"}) {
        SCOPED_TRACE(layout);
        click(layout);
        // On the second pass 3 is already chosen, so this also checks that pressing the chosen
        // segment again leaves it chosen.
        click("scale3");
        exportAndWait(); // no answer: the dialog is cancelled
        EXPECT_TRUE(view.exportOpen());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(error(), "");
        EXPECT_EQ(dialog->choices().scale, 3);
        EXPECT_EQ(child<QPushButton>("exportConfirm")->text(), "导出");
        EXPECT_TRUE(child<QPushButton>("exportConfirm")->isEnabled());
    }
    // One call of each kind over both passes: the merged layout asks for a file and the other for
    // a folder.
    EXPECT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs.folderCalls, 1);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(ExportDialogTest, AFailedWriteIsShownAndClearedByTheNextExport) {
    openDocument(blockedProject());
    openDialog();
    // The folder "missing" is never created, so the write itself fails after a path was chosen.
    dialogs.answers.push_back(path("missing/out.png"));
    exportAndWait();
    EXPECT_TRUE(error().starts_with("导出失败：")) << error();
    // The prefix alone is not enough; a reason has to follow it.
    EXPECT_GT(error().size(), std::string("导出失败：").size());
    EXPECT_TRUE(view.exportOpen());

    // An explicit cancel, so the second export ends without a message of its own and the old one
    // cannot be mistaken for a new one.
    dialogs.answers.push_back(std::nullopt);
    click("exportConfirm");
    EXPECT_EQ(error(), ""); // cleared when the export starts
    ASSERT_TRUE(waitFor([&] { return !dialog->busy(); }));
    EXPECT_EQ(error(), "");
}

TEST_F(ExportDialogTest, DataTableComputesFirstAndWritesTheWorkbook) {
    openDocument(blockedProject());
    openDialog();
    click("tableCard");
    EXPECT_FALSE(child("treeOptions")->isVisible());
    EXPECT_FALSE(child("exportPreview")->isVisible());
    EXPECT_TRUE(child("tableNote")->isVisible());
    EXPECT_TRUE(child("tableSide")->isVisible());
    // Nothing has been computed yet, so the result found after the export must come from the
    // export itself.
    EXPECT_EQ(activeDoc().result, nullptr);
    dialogs.answers.push_back(path("表.xlsx"));
    exportAndWait();
    EXPECT_NE(activeDoc().result, nullptr);
    ASSERT_EQ(dialogs.saveCalls.size(), 1u);
    // The suggestion adds "_数据表" to the name, while the file is written under the path the dialog
    // answered.
    EXPECT_EQ(dialogs.saveCalls[0].suggestedName, "泵站_数据表.xlsx");
    EXPECT_EQ(written(), QStringList{"表.xlsx"});
    EXPECT_FALSE(view.exportOpen());
}

TEST_F(ExportDialogTest, DataTableOfATreeThatDoesNotComputeWritesNothing) {
    // A gate without inputs does not compute.
    Project broken = doc({"T and M1", "M1 or"});
    broken.meta["name"] = "坏树";
    openDocument(broken);
    openDialog();
    click("tableCard");
    exportAndWait();
    // These are ASSERTs because the lines below compare against this list; without it tableRefusal
    // would supply its general reason instead.
    ASSERT_TRUE(activeDoc().computeError.has_value());
    ASSERT_FALSE(activeDoc().computeError->empty());
    EXPECT_EQ(error(), exporting::tableRefusal(activeDoc().computeError));
    EXPECT_TRUE(error().starts_with("先修正树再导表：")) << error();
    // The refusal comes before the save dialog, so the user is not asked for a path that would go
    // unused.
    EXPECT_TRUE(dialogs.saveCalls.empty());
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(view.exportOpen());
}

TEST_F(ExportDialogTest, MefCardWritesTheTreeAsAnOpenPsaFile) {
    openDocument(blockedProject());
    openDialog();
    click("mefCard");
    EXPECT_FALSE(child("treeOptions")->isVisible());
    EXPECT_FALSE(child("tableNote")->isVisible());
    EXPECT_TRUE(child("mefNote")->isVisible());
    EXPECT_TRUE(child("mefSide")->isVisible());
    EXPECT_FALSE(child("exportPreview")->isVisible());
    dialogs.answers.push_back(path("泵站.xml"));
    exportAndWait();
    ASSERT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs.saveCalls[0].suggestedName, "泵站.xml");
    EXPECT_EQ(dialogs.saveCalls[0].filter.name, "Open-PSA MEF 模型");
    EXPECT_EQ(written(), QStringList{"泵站.xml"});
    QFile file(QString::fromStdString(path("泵站.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Finding gate M1 in the file shows that the tree's content was written, not merely a file
    // with the right name.
    EXPECT_TRUE(file.readAll().contains("<define-gate name=\"M1\">"));
    EXPECT_FALSE(view.exportOpen());
}

TEST_F(ExportDialogTest, MefCardShowsWhyATreeCannotBeWritten) {
    openDocument(doc({"T xor X1", "X1 0.5"}));
    openDialog();
    click("mefCard");
    exportAndWait();
    // The exporter's own reason, naming the gate and its type, follows the general failure prefix.
    EXPECT_EQ(error(), "导出失败：门 T 的类型 xor 无法写入 MEF");
    // The MEF text is written before the dialog is asked for, so a refused gate type leaves no
    // save call behind.
    EXPECT_TRUE(dialogs.saveCalls.empty());
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(view.exportOpen());
}

TEST_F(ExportDialogTest, TheBackdropClosesAndTheCardDoesNot) {
    openDocument(blockedProject());
    openDialog();
    // The position is relative to the card, so this press lands inside it; the one at (5, 5) is
    // relative to the whole overlay and falls outside the card.
    QTest::mouseClick(dialog->card(), Qt::LeftButton, {}, QPoint(400, 30));
    EXPECT_TRUE(view.exportOpen());
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(view.exportOpen());
    openDialog();
    click("exportClose");
    EXPECT_FALSE(view.exportOpen());
}

TEST_F(ExportDialogTest, TheCardIsSizedAsTheWindowAllows) {
    openDocument(blockedProject());
    window.resize(1100, 760);
    openDialog();
    // Both sides stay below the window less 48 pixels, 1052×712, so the window does not limit the
    // card here.
    EXPECT_EQ(dialog->card()->size(), QSize(880, 664));
    window.resize(800, 600);
    // Lets the new window size reach the overlay before the card is measured.
    QCoreApplication::processEvents();
    // Now the window sets both sides: 800 − 48 = 752 and 600 − 48 = 552.
    EXPECT_EQ(dialog->card()->size(), QSize(752, 552));
}

} // namespace
} // namespace zorvi::ui::testing
