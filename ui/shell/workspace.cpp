/*
 * Stacks the tabs, an optional banner, the tools, a middle row, the results and the status line.
 * These parts are built once, but the canvas belongs to one document and is replaced when the
 * store's active id changes. canvasDocId_ records whose canvas is in place.
 */
#include "ui/shell/workspace.hpp"

#include "ui/shell/status_bar.hpp"
#include "ui/shell/tab_bar.hpp"
#include "ui/shell/tool_bar.hpp"
#include "ui/style/style_sheet.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zorvi::ui {
namespace {

// A factory's widget, or an empty one where no factory is wired.
QWidget* build(const PartFactory& factory, ShellActions& actions, QWidget* parent) {
    if (factory) return factory(actions.store(), actions.view(), parent);
    return new QWidget(parent);
}

// The collapsed assistant column until the chat panel is wired.
QWidget* assistantRail(QWidget* parent) {
    auto* rail = new QWidget(parent);
    rail->setObjectName("assistantRail");
    rail->setFixedWidth(34);
    rail->setAttribute(Qt::WA_StyledBackground);
    rail->setStyleSheet(style::styleSheet("QWidget#assistantRail { background: {panel};"
                                          " border-right: 1px solid {line}; }"));
    return rail;
}

} // namespace

Workspace::Workspace(ShellActions& actions, const WorkspaceParts& parts, int tabBarPadding,
                     QWidget* parent)
    : QWidget(parent)
    , actions_(actions)
    , canvasFactory_(parts.canvas) {
    setObjectName("workspace");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabBar_ = new TabBar(actions, tabBarPadding, this);
    column->addWidget(tabBar_);
    if (parts.banner) column->addWidget(parts.banner(actions.store(), actions.view(), this));
    column->addWidget(new ToolBar(actions, this));

    row_ = new QHBoxLayout;
    row_->setSpacing(0);
    QWidget* assistant = parts.assistantPanel
                             ? parts.assistantPanel(actions.store(), actions.view(), this)
                             : assistantRail(this);
    // A name given by the factory is kept; the default fills in for an empty one.
    assistant->setObjectName(assistant->objectName().isEmpty() ? "assistantPanel"
                                                               : assistant->objectName());
    // The assistant takes index 0 and the inspector 1, until followActiveDocument inserts the
    // canvas at 1 between them.
    row_->addWidget(assistant);
    // The inspector part is the whole aside: width, border, background, padding.
    row_->addWidget(build(parts.inspector, actions, this));
    column->addLayout(row_, 1);
    column->addWidget(build(parts.resultsPanel, actions, this));
    column->addWidget(new StatusBar(actions, this));

    connect(&actions_.store(), &DocumentStore::changed, this, &Workspace::followActiveDocument);
    // A document may already be active, and no signal will announce it.
    followActiveDocument();
}

void Workspace::followActiveDocument() {
    const std::string& activeId = actions_.store().activeId();
    // The store also signals changes that keep the same document active; returning here leaves its
    // canvas alone.
    if (activeId == canvasDocId_) return;
    canvasDocId_ = activeId;
    if (canvas_) {
        row_->removeWidget(canvas_);
        // Deletion waits for the event loop, so the old canvas is hidden at once and does not
        // linger beside the new one.
        canvas_->hide();
        canvas_->deleteLater();
        canvas_ = nullptr;
    }
    // With no active document the row is left without a canvas.
    if (activeId.empty()) return;
    canvas_ = build(canvasFactory_, actions_, this);
    if (canvas_->objectName().isEmpty()) canvas_->setObjectName("canvas");
    row_->insertWidget(1, canvas_, 1);
    // A child created after its parent became visible starts hidden.
    canvas_->show();
}

} // namespace zorvi::ui
