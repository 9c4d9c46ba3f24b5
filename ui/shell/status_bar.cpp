#include "ui/shell/status_bar.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/shell/status_summary.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace zorvi::ui {

// The 8-px dot of the assistant's state; pulses while a reply streams.
class StatusDot : public QWidget {
public:
    explicit StatusDot(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(8, 8);
        pulse_.setStartValue(0.0);
        pulse_.setEndValue(1.0);
        pulse_.setDuration(1200);
        pulse_.setLoopCount(-1);
        connect(&pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    void setState(std::string_view css, bool pulsing) {
        color_ = draw::cssColor(css);
        if (pulsing && pulse_.state() != QAbstractAnimation::Running) pulse_.start();
        if (!pulsing) pulse_.stop();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (pulse_.state() == QAbstractAnimation::Running) {
            const double phase = pulse_.currentValue().toDouble();
            painter.setOpacity(0.45 + 0.55 * (phase < 0.5 ? 1 - phase * 2 : phase * 2 - 1));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

private:
    QColor color_;
    QVariantAnimation pulse_;
};

namespace {

QLabel* text(QWidget* parent, const char* name, std::string_view ink, bool mono = false,
             bool bold = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(mono ? style::monoFont(12, bold ? QFont::Bold : QFont::Normal)
                        : style::uiFont(12, bold ? QFont::Bold : QFont::Normal));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(qtString(ink)));
    return label;
}

QWidget* bar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setFixedSize(1, 13);
    bar->setStyleSheet(style::styleSheet(QStringLiteral("background: {line};")));
    return bar;
}

// One unbroken line of pieces, 6 px apart.
QWidget* group(QWidget* parent, const char* name, std::initializer_list<QWidget*> pieces) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QWidget* piece : pieces) {
        piece->setParent(box);
        row->addWidget(piece);
    }
    return box;
}

} // namespace

StatusBar::StatusBar(ShellActions& actions, QWidget* parent)
    : QWidget(parent)
    , actions_(actions) {
    setObjectName("statusBar");
    setFixedHeight(26);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 1, 12, 0);
    row->setSpacing(14);

    aiDot_ = new StatusDot(this);
    aiText_ = text(this, "aiStatus", palette::ink2);
    aiProvider_ = text(this, "aiProvider", palette::ink3);
    QWidget* aiGroup = group(this, "aiGroup", {aiDot_, aiText_, aiProvider_});
    aiText_->installEventFilter(this);

    QLabel* nodeWord = text(this, "nodeWord", palette::ink3);
    nodeWord->setText(QStringLiteral("节点"));
    nodeCount_ = text(this, "nodeCount", palette::ink2, true, true);
    nodeSplit_ = text(this, "nodeSplit", palette::ink3);
    QWidget* nodeGroup = group(this, "nodeGroup", {nodeWord, nodeCount_, nodeSplit_});

    QLabel* displayWord = text(this, "displayWord", palette::ink2);
    displayWord->setText(QStringLiteral("显示："));
    display_ = text(this, "displayMode", palette::ink3);
    QWidget* displayGroup = group(this, "displayGroup", {displayWord, display_});

    QLabel* selectedWord = text(this, "selectedWord", palette::accent);
    selectedWord->setText(QStringLiteral("选中："));
    selectionLabel_ = text(this, "selectionLabel", palette::accent);
    selectionLabel_->setMaximumWidth(220);
    selectionId_ = text(this, "selectionId", palette::accent, true);
    selectionKind_ = text(this, "selectionKind", palette::ink3);
    selectionGroup_ = group(this, "selectionGroup",
                            {selectedWord, selectionLabel_, selectionId_, selectionKind_});

    QLabel* probabilityWord = text(this, "probabilityWord", palette::ink2);
    probabilityWord->setText(QStringLiteral("顶事件概率 "));
    probability_ = text(this, "topProbability", palette::accent, true, true);
    probabilityGroup_ = group(this, "probabilityGroup", {probabilityWord, probability_});
    QLabel* cutSetWord = text(this, "cutSetWord", palette::ink2);
    cutSetWord->setText(QStringLiteral("最小割集 "));
    cutSets_ = text(this, "cutSetCount", palette::ink2, true, true);
    cutSetGroup_ = group(this, "cutSetGroup", {cutSetWord, cutSets_});

    selectionBar_ = bar(this);
    probabilityBar_ = bar(this);
    row->addWidget(aiGroup);
    row->addWidget(bar(this));
    row->addWidget(nodeGroup);
    row->addWidget(bar(this));
    row->addWidget(displayGroup);
    row->addWidget(selectionBar_);
    row->addWidget(selectionGroup_);
    row->addStretch(1);
    row->addWidget(probabilityGroup_);
    row->addWidget(probabilityBar_);
    row->addWidget(cutSetGroup_);

    connect(&actions_.store(), &DocumentStore::changed, this, &StatusBar::refresh);
    connect(&actions_.assistant(), &AssistantStatus::changed, this, &StatusBar::refresh);
    refresh();
}

void StatusBar::refresh() {
    const DocState* doc = actions_.store().active();
    if (!doc) return;
    const AssistantStatus& assistant = actions_.assistant();
    if (assistant.running(actions_.store().activeId())) {
        aiDot_->setState(palette::accent, true);
        aiText_->setText(QStringLiteral("AI 运行中…"));
        aiText_->setAccessibleName(QString());
        aiProvider_->hide();
    } else if (assistant.ready()) {
        aiDot_->setState(palette::ok, false);
        aiText_->setText(QStringLiteral("AI 就绪 "));
        aiText_->setAccessibleName(QString());
        aiProvider_->setText(QStringLiteral("· ") + qtString(assistant.providerName()));
        aiProvider_->show();
    } else {
        aiDot_->setState(palette::ink3, false);
        aiText_->setText(QStringLiteral("AI 未配置"));
        aiText_->setAccessibleName(QStringLiteral("AI 未配置，点击打开设置"));
        aiProvider_->hide();
    }
    const bool clickable = !aiText_->accessibleName().isEmpty();
    aiText_->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    aiText_->setStyleSheet(style::styleSheet(
        clickable ? QStringLiteral("color: {ink2}; border-bottom: 1px dotted {linkUnderline};")
                  : QStringLiteral("color: {ink2};")));

    const StatusSummary summary = summarizeForStatus(*doc);
    nodeCount_->setText(QString::number(summary.nodes));
    nodeSplit_->setText(QStringLiteral("· 门%1·事件%2").arg(summary.gates).arg(summary.events));
    display_->setText(qtString(summary.displayText));

    selectionGroup_->setVisible(summary.selection.has_value());
    selectionBar_->setVisible(summary.selection.has_value());
    if (summary.selection) {
        const QString label = qtString(summary.selection->label);
        selectionLabel_->setText(selectionLabel_->fontMetrics().elidedText(
            label, Qt::ElideRight, selectionLabel_->maximumWidth()));
        selectionLabel_->setToolTip(label);
        selectionId_->setText(QStringLiteral("(") + qtString(summary.selection->id) +
                              QStringLiteral(")"));
        selectionKind_->setText(QStringLiteral("· ") + qtString(summary.selection->kindName));
    }

    const bool withProbability = summary.result && summary.result->topProbability;
    probabilityGroup_->setVisible(withProbability);
    probabilityBar_->setVisible(withProbability);
    cutSetGroup_->setVisible(summary.result.has_value());
    if (withProbability) probability_->setText(qtString(*summary.result->topProbability));
    if (summary.result) cutSets_->setText(QString::number(summary.result->cutSets));
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == aiText_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !aiText_->accessibleName().isEmpty()) {
        actions_.view().setAiCollapsed(false);
        actions_.view().setAiSettingsOpen(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), draw::cssColor(palette::panel));
    painter.fillRect(0, 0, width(), 1, draw::cssColor(palette::line));
}

} // namespace zorvi::ui
