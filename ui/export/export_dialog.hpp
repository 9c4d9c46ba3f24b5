#pragma once
// The "导出" dialog: the tree diagram as PNG or SVG, or the results as an xlsx
// workbook, for the active document, with a live preview. It shows itself
// while the view store's exportOpen is true and starts from the defaults on
// every opening; nothing it chooses outlives it.

#include "host/command_table.hpp"
#include "ui/ai/widgets/overlay_card.hpp"
#include "ui/export/export_choices.hpp"
#include "ui/platform/file_dialogs.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QFuture>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvi::ui::exporting {

class ContentCard;
class DiagramPreview;
class SegmentedControl;

class ExportDialog : public ai::OverlayCard {
    Q_OBJECT

public:
    ExportDialog(DocumentStore& store, ViewStore& view, FileDialogs& dialogs,
                 const host::CommandTable& commands, QWidget* parent);

    const ExportChoices& choices() const { return choices_; }
    bool busy() const { return busy_; }
    DiagramPreview* preview() const { return preview_; }

protected:
    int naturalHeight(int width) const override;

private:
    void followView();
    void followStore();
    void close();
    void choose(const ExportChoices& choices);
    void runExport();
    void exportTable(const std::string& docId, int opening);
    // Ends the export when `written` finishes: closes on true, stays on false
    // (cancelled), shows the failure's message otherwise.
    void finishWith(QFuture<bool> written, int opening);
    void fail(const std::string& message);
    void requestPreview();
    void previewFramed();
    void render();
    void renderBlocks();

    DocumentStore& store_;
    ViewStore& view_;
    FileDialogs& dialogs_;
    const host::CommandTable& commands_;

    ExportChoices choices_;
    bool busy_ = false;
    std::string error_;
    int opening_ = 0; // counts the openings; an export ends only its own
    std::vector<PreviewBlock> blocks_;

    QWidget* header_;
    QWidget* footer_;
    ContentCard* treeCard_;
    ContentCard* tableCard_;
    ContentCard* mefCard_;
    QLineEdit* fileName_;
    QLabel* hint_;
    QWidget* treeOptions_;
    SegmentedControl* format_;
    QWidget* scaleRow_;
    SegmentedControl* scale_;
    SegmentedControl* labels_;
    SegmentedControl* layout_;
    QLineEdit* caption_;
    QLabel* tableNote_;
    QLabel* mefNote_;
    QWidget* previewRow_;
    QComboBox* previewBlock_;
    DiagramPreview* preview_;
    QLabel* tableSide_;
    QLabel* mefSide_;
    QLabel* errorLabel_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

} // namespace zorvi::ui::exporting
