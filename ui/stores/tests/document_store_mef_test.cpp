// Opening an Open-PSA MEF file from the open dialog: a new unsaved document
// that saving never writes over the XML with.

#include "tests/support/store_fixture.hpp"

namespace zorvi::ui::testing {
namespace {

using Status = FileOutcome::Status;

const char* const kModel =
    "<?xml version=\"1.0\"?>\n<opsa-mef>\n<define-fault-tree name=\"Pumps\">\n"
    "<define-gate name=\"TOP\"><atleast min=\"2\"><basic-event name=\"A\"/>"
    "<basic-event name=\"B\"/><basic-event name=\"C\"/></atleast></define-gate>\n"
    "<define-basic-event name=\"A\"><float value=\"0.1\"/></define-basic-event>\n"
    "<define-basic-event name=\"B\"><float value=\"0.2\"/></define-basic-event>\n"
    "<define-basic-event name=\"C\"/>\n</define-fault-tree>\n</opsa-mef>\n";

class DocumentStoreMefTest : public StoreTest {};

TEST_F(DocumentStoreMefTest, AMefFileOpensAsANewUnsavedDocument) {
    files.files["/p/pumps.XML"] = kModel;
    open("/p/pumps.XML");
    ASSERT_EQ(dialogs.openCalls.size(), 1u);
    ASSERT_EQ(dialogs.openCalls[0].size(), 2u);
    EXPECT_EQ(dialogs.openCalls[0][1].name, "Open-PSA MEF 模型");
    EXPECT_EQ(dialogs.openCalls[0][1].extensions, std::vector<std::string>{"xml"});

    const DocState& doc = activeDoc();
    EXPECT_EQ(doc.filePath, std::nullopt);
    EXPECT_EQ(describe(doc.project),
              (std::vector<std::string>{"TOP vote2 A B C", "A 0.1", "B 0.2", "C"}));
    EXPECT_EQ(activeName(), "Pumps");
    EXPECT_TRUE(recentPaths().empty());

    // Saving asks for a .zorvi name and leaves the XML alone.
    dialogs.answers.push_back("/p/pumps.zorvi");
    EXPECT_TRUE(wait(store->saveProject()).result().done());
    ASSERT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs.saveCalls[0].suggestedName, "Pumps.zorvi");
    EXPECT_EQ(files.files["/p/pumps.XML"], kModel);
    EXPECT_TRUE(files.files["/p/pumps.zorvi"].starts_with("{"));

    // Opening the XML again gives a second document instead of the saved one.
    open("/p/pumps.XML");
    EXPECT_EQ(store->order().size(), 2u);
}

TEST_F(DocumentStoreMefTest, ARefusedModelOpensNothing) {
    files.files["/p/bad.xml"] = "<opsa-mef>\n<define-fault-tree name=\"F\">\n"
                                "<define-gate name=\"G\"><not><basic-event name=\"a\"/></not>"
                                "</define-gate>\n</define-fault-tree>\n</opsa-mef>";
    dialogs.answers.push_back("/p/bad.xml");
    const FileOutcome outcome = wait(store->openTab()).result();
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_EQ(outcome.message, "MEF 第 3 行：Zorvi 的事故树无法表示 <not>（非），未导入任何内容");
    EXPECT_TRUE(store->order().empty());
}

} // namespace
} // namespace zorvi::ui::testing
