/*
 * Builds a fixed-height tool bar whose buttons send clicks to ShellActions or its document store,
 * and whose look is read back from the active document. State flows one way: a click changes the
 * store, the store's changed signal runs refresh(), and refresh() sets the enabled, checked,
 * visible and busy states from the document. The bar keeps no copy of that state, so anything new
 * it displays should be derived in refresh() too.
 */
#include "ui/shell/tool_bar.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/shell/tool_buttons.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/style_sheet.hpp"

#include <QHBoxLayout>
#include <QPainter>

namespace zorvi::ui {
namespace {

const QString kTransferOnTip = QStringLiteral("转移符号：开（点击切回每处画全）");
const QString kTransferOffTip =
    QStringLiteral("转移符号：共享中间事件只画一次，其余处用 ▷ 三角引用");

QWidget* divider(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setFixedSize(1, 20);
    bar->setStyleSheet(style::styleSheet("background: {toolDivider};"));
    return bar;
}

} // namespace

// True as soon as one entry in breaks resolves to an Intermediate node. Absent breaks give false,
// and ids that no longer match a node are skipped, as are blocks on other kinds of node.
bool hasArrangeableBlocks(const Project& project) {
    if (!project.breaks) return false;
    for (const auto& [id, block] : *project.breaks) {
        const Node* node = project.nodes.find(id);
        if (node && node->kind() == NodeKind::Intermediate) return true;
    }
    return false;
}

// actions is held by reference and used by the click handlers and refresh(), so it must outlive
// the bar. Buttons that refresh() updates are members; the others stay local and belong to this
// widget as their Qt parent.
ToolBar::ToolBar(ShellActions& actions, QWidget* parent)
    : QWidget(parent)
    , actions_(actions) {
    setObjectName("toolBar");
    setFixedHeight(46);
    auto* row = new QHBoxLayout(this);
    // The 1-px bottom margin keeps the buttons off the border line drawn in paintEvent().
    row->setContentsMargins(12, 0, 12, 1);
    row->setSpacing(6);

    const auto tip = [&](const char* label, char key, bool shift = false) {
        return QString::fromUtf8(label) + QStringLiteral("（") +
               qtString(shortcutText(key, shift, actions.platform())) + QStringLiteral("）");
    };
    auto* open = new IconButton(Icon::Open, tip("打开", 'O'), TipAlign::Left, this);
    auto* save = new IconButton(Icon::Save, tip("保存", 'S'), TipAlign::Center, this);
    undo_ = new IconButton(Icon::Undo, tip("撤销", 'Z'), TipAlign::Center, this);
    redo_ = new IconButton(Icon::Redo, tip("重做", 'Z', true), TipAlign::Center, this);
    transfer_ = new IconButton(Icon::Transfer, kTransferOffTip, TipAlign::Center, this);
    transfer_->setCheckable(true);
    arrange_ = new IconButton(Icon::Arrange, QStringLiteral("整理断块：断块排到主图右侧、顶部对齐"),
                              TipAlign::Center, this);
    compute_ = new LabelButton(Icon::Compute, QStringLiteral("计算"), QStringLiteral("计算"),
                               LabelButton::Look::Primary, this);
    auto* exportButton =
        new LabelButton(Icon::Export, QStringLiteral("导出"), QStringLiteral("导出（图 / 表）"),
                        LabelButton::Look::Ghost, this);
    open->setObjectName("openButton");
    save->setObjectName("saveButton");
    undo_->setObjectName("undoButton");
    redo_->setObjectName("redoButton");
    transfer_->setObjectName("transferButton");
    arrange_->setObjectName("arrangeButton");
    compute_->setObjectName("computeButton");
    exportButton->setObjectName("exportButton");

    row->addWidget(open);
    row->addWidget(save);
    row->addSpacing(-4); // the divider's 2-px margins replace the 6-px gap
    row->addWidget(divider(this));
    row->addSpacing(-4);
    row->addWidget(undo_);
    row->addWidget(redo_);
    row->addSpacing(-4);
    row->addWidget(divider(this));
    row->addSpacing(-4);
    row->addWidget(transfer_);
    row->addWidget(arrange_);
    row->addStretch(1);
    row->addWidget(compute_);
    row->addWidget(exportButton);

    connect(open, &QAbstractButton::clicked, &actions_, &ShellActions::open);
    connect(save, &QAbstractButton::clicked, &actions_, &ShellActions::save);
    connect(undo_, &QAbstractButton::clicked, this, [this] { actions_.store().undo(); });
    connect(redo_, &QAbstractButton::clicked, this, [this] { actions_.store().redo(); });
    // The button shows the store's mode; the click only asks the store to switch.
    connect(transfer_, &QAbstractButton::clicked, this, [this] {
        actions_.store().toggleDisplayMode();
        // A checkable button flips itself on click, so the checked state is set again from the
        // store's actual mode.
        refresh();
    });
    connect(arrange_, &QAbstractButton::clicked, &actions_, &ShellActions::arrangeBreaks);
    connect(compute_, &QAbstractButton::clicked, this, [this] {
        if (!compute_->busy()) actions_.compute();
    });
    connect(exportButton, &QAbstractButton::clicked, &actions_, &ShellActions::showExport);
    connect(&actions_.store(), &DocumentStore::changed, this, &ToolBar::refresh);
    // Sets the initial state, without waiting for the first changed signal.
    refresh();
}

void ToolBar::refresh() {
    const DocState* doc = actions_.store().active();
    // With no active document the buttons keep whatever state they last had.
    if (!doc) return;
    undo_->setEnabled(!doc->past.empty());
    redo_->setEnabled(!doc->future.empty());
    const bool transfer = doc->displayMode == DisplayMode::Transfer;
    transfer_->setChecked(transfer);
    HoverTip::of(transfer_)->setText(transfer ? kTransferOnTip : kTransferOffTip);
    transfer_->setAccessibleName(QStringLiteral("转移符号"));
    // Hidden rather than disabled when there is nothing to arrange.
    arrange_->setVisible(hasArrangeableBlocks(doc->project));
    compute_->setText(doc->computing ? QStringLiteral("计算中…") : QStringLiteral("计算"));
    compute_->setEnabled(!doc->computing);
    compute_->setBusy(doc->computing);
    // The label is wider while computing, so the layout has to ask for the size hint again.
    compute_->updateGeometry();
}

void ToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), draw::cssColor(palette::panel));
    // Drawn after the panel fill, which would otherwise cover it; at the fixed height of 46 the
    // line sits at y = 45.
    painter.fillRect(0, height() - 1, width(), 1, draw::cssColor(palette::line));
}

} // namespace zorvi::ui
