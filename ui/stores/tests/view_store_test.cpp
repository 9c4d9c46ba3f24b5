/*
 * Checks the view store against an in-memory key-value store. Stored panel text is read when a
 * ViewStore is constructed, and the setters write it back as JSON. The remaining tests follow
 * focus requests through the signal and the help page through opening and closing.
 */
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/view_store.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace zorvi::ui {
namespace {

struct StoredPanelCase {
    const char* stored; // nullptr: never written
    bool collapsed;
    int width;
};

TEST(ViewStore, ReadsTheAssistantColumnOnce) {
    // Each field is judged by itself: a "collapsed" of the wrong type is ignored while the width
    // beside it still counts. Widths round half up, 400.4 to 400 and 400.5 to 401, then are held
    // to the limits, so 100 gives 300 and 9000 gives 620.
    const StoredPanelCase cases[] = {
        {nullptr, false, 360},
        {"not json", false, 360},
        {"[1,2]", false, 360},
        {R"({"collapsed":true,"width":400})", true, 400},
        {R"({"collapsed":"yes","width":400.4})", false, 400},
        {R"({"collapsed":true,"width":400.5})", true, 401},
        {R"({"width":100})", false, 300},
        {R"({"width":9000})", false, 620},
        {R"({"width":"500"})", false, 360},
    };
    for (const StoredPanelCase& c : cases) {
        MemoryKeyValueStore storage;
        if (c.stored) storage.set("zorvi.ai.panel", c.stored);
        const ViewStore views(storage);
        EXPECT_EQ(views.aiCollapsed(), c.collapsed) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(views.aiWidth(), c.width) << (c.stored ? c.stored : "(none)");
    }
}

TEST(ViewStore, WritesBothColumnValuesBack) {
    MemoryKeyValueStore storage;
    ViewStore views(storage);
    views.setAiWidth(512.6);
    EXPECT_EQ(storage.get("zorvi.ai.panel"), R"({"collapsed":false,"width":513})");
    views.setAiCollapsed(true);
    EXPECT_EQ(storage.get("zorvi.ai.panel"), R"({"collapsed":true,"width":513})");
    views.setAiWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(views.aiWidth(), 360);
    // Negative infinity gives the default of 360, not the lower limit of 300, because the finite
    // check comes before the clamp.
    views.setAiWidth(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(views.aiWidth(), 360);
}

TEST(ViewStore, EveryFocusRequestIsNewEvenForTheSameNode) {
    MemoryKeyValueStore storage;
    ViewStore views(storage);
    std::vector<FocusRequest> seen;
    QObject::connect(&views, &ViewStore::focusRequested,
                     [&](const FocusRequest& request) { seen.push_back(request); });
    views.requestFocusNode("E1");
    views.requestFocusNode("E1", false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].nodeId, "E1");
    EXPECT_TRUE(seen[0].select);
    EXPECT_FALSE(seen[1].select);
    // The numbers differ although the node is the same, and the stored request is the latest one.
    EXPECT_NE(seen[0].seq, seen[1].seq);
    EXPECT_EQ(views.focusRequest()->seq, seen[1].seq);
}

TEST(ViewStore, HelpOpensOnTheRequestedPage) {
    MemoryKeyValueStore storage;
    ViewStore views(storage);
    EXPECT_EQ(views.helpSection(), "usage");
    views.openHelp("formulas");
    EXPECT_TRUE(views.helpOpen());
    EXPECT_EQ(views.helpSection(), "formulas");
    views.setHelpOpen(false);
    // Closing keeps the last page, so it is the default argument of openHelp that brings "usage"
    // back.
    views.openHelp();
    EXPECT_EQ(views.helpSection(), "usage");
}

} // namespace
} // namespace zorvi::ui
