#pragma once
// A main window over a document store with fake services, shown offscreen,
// with light stand-ins for the canvas, inspector and results panel.

#include "tests/support/store_fixture.hpp"
#include "ui/shell/main_window.hpp"
#include "ui/stores/view_store.hpp"

#include <QLineEdit>
#include <QTest>

namespace zorvi::ui::testing {

class FakeAssistant : public AssistantStatus {
public:
    bool running(const std::string& docId) const override { return docId == runningDoc; }
    bool ready() const override { return isReady; }
    void stopAndClear(const std::string& docId) override { stopped.push_back(docId); }

    std::string runningDoc;
    bool isReady = false;
    std::vector<std::string> stopped;
};

class ShellTest : public StoreTest {
protected:
    ViewStore view{storage};
    std::shared_ptr<FakeAssistant> assistant = std::make_shared<FakeAssistant>();
    std::vector<bool> updateChecks; // `manual` of each check asked for
    std::unique_ptr<MainWindow> window;

    ~ShellTest() override { window.reset(); } // before the store it shows

    // Text fields stand in for the inspector, so that keys can be typed into one.
    void makeWindow(ShellPlatform platform = ShellPlatform::Other) {
        WorkspaceParts parts;
        parts.canvas = [](DocumentStore&, ViewStore&, QWidget* parent) {
            auto* canvas = new QWidget(parent);
            canvas->setObjectName("standInCanvas");
            canvas->setFocusPolicy(Qt::StrongFocus);
            return canvas;
        };
        parts.inspector = [](DocumentStore&, ViewStore&, QWidget* parent) {
            auto* field = new QLineEdit(parent);
            field->setObjectName("standInField");
            return field;
        };
        parts.assistant = assistant;
        parts.checkForUpdates = [this](bool manual) { updateChecks.push_back(manual); };
        window = std::make_unique<MainWindow>(*store, view, clock, parts, platform);
        window->resize(1100, 720);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }

    // A fresh store and no window, for the next case of a table.
    void restart() {
        window.reset();
        store = makeStore();
    }

    template <typename T> T* find(const char* name) const {
        T* widget = window->findChild<T*>(name);
        if (!widget) throw std::logic_error(std::string("no widget ") + name);
        return widget;
    }

    // Runs the event loop until `done` holds (dialogs and files answer through it).
    static void settle(const std::function<bool()>& done) {
        ASSERT_TRUE(QTest::qWaitFor(done, 3000));
    }

    int activeIndex() const {
        const auto& order = store->order();
        return static_cast<int>(std::find(order.begin(), order.end(), store->activeId()) -
                                order.begin());
    }
};

} // namespace zorvi::ui::testing
