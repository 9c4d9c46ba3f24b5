/*
 * Keeps the aside in step with the active document. A store change leads to refresh, which works
 * out a view of the selected node and then takes one of three ways: the notice for no selection,
 * an update of the standing panel, or a new panel. The stored subject decides between the last
 * two. The panel's expand requests are passed on as the inspector's own signal, and the assistant
 * flag is kept here because panels come and go.
 */
#include "ui/inspector/inspector.hpp"

#include "ui/inspector/inspector_panel.hpp"
#include "ui/inspector/inspector_style.hpp"
#include "ui/inspector/inspector_texts.hpp"
#include "ui/inspector/inspector_view.hpp"
#include "ui/stores/document_store.hpp"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zorvi::ui {

namespace {

// Made without a parent: the scroll area takes ownership in replaceContent.
QWidget* emptyContent() {
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    const int pad = inspector_style::padding;
    layout->setContentsMargins(pad, pad, pad, pad);
    const std::string_view text = inspector_text::noSelection;
    auto* label =
        new QLabel(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), content);
    label->setObjectName("inspectorEmpty");
    inspector_style::setFont(*label, 12.5);
    layout->addWidget(label);
    layout->addStretch();
    return content;
}

} // namespace

// The view store is part of the window's wiring of every aside; the inspector
// itself reads nothing from it.
Inspector::Inspector(DocumentStore& store, ViewStore& /*views*/, QWidget* parent)
    : QFrame(parent)
    , store_(store)
    , scroll_(new QScrollArea(this)) {
    setObjectName("inspector");
    setFixedWidth(inspector_style::asideWidth);
    setStyleSheet(inspector_style::inspectorStyleSheet());
    inspector_style::setFont(*this, 12.5);

    scroll_->setObjectName("inspectorScroll");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    // The left border line stays outside the scrolling content.
    layout->setContentsMargins(1, 0, 0, 0);
    layout->addWidget(scroll_);

    connect(&store_, &DocumentStore::changed, this, &Inspector::refresh);
    // The signal only tells of later changes, so the first content is built here.
    refresh();
}

void Inspector::setAssistantRunning(bool running) {
    assistantRunning_ = running;
    if (panel_) panel_->setAssistantRunning(running);
}

void Inspector::refresh() {
    const DocState* doc = store_.active();
    const auto view =
        doc ? inspectorView(doc->project, doc->selectedPath, occurrences_) : std::nullopt;
    if (!view) {
        // The notice is built once and then left alone while nothing is selected. The second test
        // covers the first call, when the scroll area is still empty.
        if (hasSubject_ || !scroll_->widget()) {
            hasSubject_ = false;
            panel_ = nullptr;
            replaceContent(emptyContent());
        }
        return;
    }
    // The kind belongs to the subject because a panel chooses its blocks once, at construction;
    // the same id with another kind needs a new one.
    const Subject subject{store_.activeId(), view->nodeId, static_cast<int>(view->kind)};
    if (hasSubject_ && subject == subject_) {
        panel_->showView(*view);
        return;
    }
    subject_ = subject;
    hasSubject_ = true;
    panel_ = new InspectorPanel(store_, *view);
    panel_->setAssistantRunning(assistantRunning_);
    connect(panel_, &InspectorPanel::expandRequested, this, &Inspector::expandRequested);
    replaceContent(panel_);
}

void Inspector::replaceContent(QWidget* content) {
    // The old content may be the sender of the action that led here (a
    // deletion button): let it finish before it goes.
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // With the old widget taken out above, setWidget finds none to delete on the spot.
    scroll_->setWidget(content);
}

} // namespace zorvi::ui
