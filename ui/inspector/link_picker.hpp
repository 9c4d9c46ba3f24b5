#pragma once
// The link picker: a modal overlay over the window in which the user picks an
// existing node to attach under a gate as one more (shared) child. Rows that
// cannot be chosen are shown dimmed with the reason. Clicking the backdrop
// closes it; choosing a row links the node and closes it.

#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QListView;
class QFrame;

namespace zorvi::ui {

class DocumentStore;
class LinkPickerModel;

class LinkPicker : public QWidget {
    Q_OBJECT

public:
    // Covers the window of `parent` (a window of its own without a parent).
    // Closes itself, and is deleted, when its document stops being the
    // active one or the gate stops being a gate.
    LinkPicker(DocumentStore& store, std::string gateId, QWidget* parent = nullptr);

    // Shows a picker for a gate of the active document; none (and nothing
    // shown) when the identifier names no gate there.
    static LinkPicker* open(DocumentStore& store, std::string gateId, QWidget* parent);

    const std::string& gateId() const { return gateId_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void showRows();
    void choose(const QModelIndex& index);
    void placeDialog();

    DocumentStore& store_;
    std::string gateId_;
    std::string docId_;
    QFrame* dialog_;
    QLabel* title_;
    QLineEdit* search_;
    QListView* list_;
    QLabel* empty_;
    LinkPickerModel* model_;
};

} // namespace zorvi::ui
