#pragma once
// The inspector over a document store with test doubles (files in memory,
// prepared dialog answers). Documents are written in the editing tests'
// notation and opened as files, so their history starts empty.

#include "tests/support/store_fixture.hpp"
#include "ui/inspector/inspector.hpp"
#include "ui/stores/view_store.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvi::ui::testing {

class InspectorTest : public StoreTest {
public: // the helpers of table-driven cases reach in
    ViewStore views{storage};
    std::unique_ptr<Inspector> inspector;

    // Opens the document and selects `path` before the inspector exists.
    void start(const std::vector<std::string>& lines, std::vector<std::string> path) {
        openDocument(lines);
        store->selectPath(std::move(path));
        inspector = std::make_unique<Inspector>(*store, views);
        inspector->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector.get()));
    }

    void openDocument(const std::vector<std::string>& lines) {
        const std::string path = "/docs/d" + std::to_string(++opened_) + ".zorvi";
        files.files[path] = fileText(lines, "d");
        open(path);
    }

    template <typename W> W& widget(const char* name) const {
        W* found = inspector->findChild<W*>(name);
        if (found == nullptr || !found->isVisibleTo(inspector.get()))
            throw std::runtime_error(std::string("no visible ") + name);
        return *found;
    }

    bool shows(const char* name) const {
        const QWidget* found = inspector->findChild<QWidget*>(name);
        return found != nullptr && found->isVisibleTo(inspector.get());
    }

    // The text of a visible label, button or field.
    std::string text(const char* name) const {
        QWidget& found = widget<QWidget>(name);
        if (auto* label = qobject_cast<QLabel*>(&found)) return label->text().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(&found))
            return button->text().toStdString();
        if (auto* field = qobject_cast<QLineEdit*>(&found)) return field->text().toStdString();
        throw std::runtime_error(std::string("no text in ") + name);
    }

    // Replaces the field's text the way a user does: select all, then type.
    static void retype(QLineEdit& field, const QString& text) {
        field.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&field, Qt::Key_Backspace);
        else
            QTest::keyClicks(&field, text);
    }

    std::string node(const std::string& id) const {
        const Node* found = activeDoc().project.nodes.find(id);
        return found ? describe(*found) : "(none)";
    }

    std::size_t undoSteps() const { return activeDoc().past.size(); }

private:
    int opened_ = 0;
};

} // namespace zorvi::ui::testing
