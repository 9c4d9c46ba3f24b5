/*
 * Builds the summary page of an analysis and fills it from a result. The constructor creates the
 * labels once and showResult rewrites their text, style and visibility on each call, so nothing of
 * an earlier result may be left standing. Until the first showResult the four member labels hold
 * no text. Qt's parent ownership deletes them with the view, so the raw pointers need no cleanup.
 */
#include "ui/results/overview_view.hpp"

#include "ui/analysis/natural_order.hpp"
#include "ui/analysis/probability_format.hpp"
#include "ui/analysis/result_text.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/primitives.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zorvi::ui {
namespace {

QLabel* richLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    return label;
}

// Inserts `html` as it is, so callers escape plain text first. Passing both values in one arg()
// call matters: they are replaced in a single pass, and a percent sign followed by a digit inside
// `html` is not taken for a placeholder.
QString colored(std::string_view color, const QString& html) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(qtString(color), html);
}

} // namespace

QString idsHtml(const std::vector<std::string>& ids, const QString& separator) {
    QStringList parts;
    for (const std::string& id : ids) {
        QString part;
        for (const draw::TextRun& run : draw::identifierRuns(id)) {
            // Each run is escaped before the subscript element goes around it; escaping the joined
            // text would turn the markup into visible characters. The separator is not escaped and
            // has to be valid HTML already.
            const QString text = QString::fromStdString(run.text).toHtmlEscaped();
            part += run.subscript ? QStringLiteral("<sub>%1</sub>").arg(text) : text;
        }
        parts.push_back(part);
    }
    return parts.join(separator);
}

OverviewView::OverviewView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("results-overview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* caption = new QLabel(QStringLiteral("顶事件概率"), this);
    caption->setObjectName(QStringLiteral("results-top-caption"));
    caption->setStyleSheet(style::styleSheet(QStringLiteral("color:{ink3}; font-size:11px;")));
    layout->addWidget(caption);

    probability_ = new QLabel(this);
    probability_->setObjectName(QStringLiteral("results-top-probability"));
    // Plain text keeps Qt from guessing the format, unlike the rich labels below, whose texts
    // contain markup.
    probability_->setTextFormat(Qt::PlainText);
    layout->addWidget(probability_);

    auto* counts = new QHBoxLayout;
    counts->setSpacing(24);
    cutCount_ = richLabel(QStringLiteral("results-cut-count"), this);
    pathCount_ = richLabel(QStringLiteral("results-path-count"), this);
    counts->addWidget(cutCount_);
    counts->addWidget(pathCount_);
    counts->addStretch();
    layout->addLayout(counts);

    missing_ = richLabel(QStringLiteral("results-missing"), this);
    missing_->setWordWrap(true);
    missing_->setStyleSheet(style::styleSheet(
        QStringLiteral("QLabel { border: 1px solid {warn}; background: {warnSoft}; "
                       "border-radius: 8px; padding: 8px 10px; color: {noticeInk}; }")));
    layout->addWidget(missing_);
    layout->addStretch();
}

void OverviewView::showResult(const engine::AnalyzeResult& result) {
    // Both branches set the text and a complete style, because the label is reused: after a result
    // without probabilities, the large bold number style would otherwise not come back, and the
    // reverse.
    if (result.quantitative) {
        probability_->setText(
            QString::fromStdString(formatProbability(result.quantitative->top_probability)));
        probability_->setStyleSheet(style::styleSheet(QStringLiteral(
            "color:{ink}; font-size:24px; font-weight:700; font-family:{monoFonts};")));
    } else {
        probability_->setText(QStringLiteral("—（有基本事件未设概率）"));
        probability_->setStyleSheet(
            style::styleSheet(QStringLiteral("color:{ink2}; font-size:15px;")));
    }

    QString cuts = QStringLiteral("最小割集数 <b>%1</b>").arg(result.min_cut_sets.size());
    const std::string summary = cutSetOrderSummary(result.min_cut_sets);
    // With an empty summary the brackets are dropped too, leaving just the count.
    if (!summary.empty())
        cuts +=
            colored(palette::ink2,
                    QStringLiteral("（%1）").arg(QString::fromStdString(summary).toHtmlEscaped()));
    cutCount_->setText(cuts);
    pathCount_->setText(QStringLiteral("最小径集数 <b>%1</b>").arg(result.min_path_sets.size()));

    // Copied because the result is const and the list is sorted for display.
    std::vector<std::string> missing = result.missing_prob_events;
    // Hides the whole bordered box when no event lacks a probability. Its old text then stays in
    // the hidden label and is replaced before the box is needed again.
    missing_->setVisible(!missing.empty());
    if (!missing.empty()) {
        naturalSort(missing);
        // The count goes in first, then the font and the identifiers together, so text in an
        // identifier that looks like a placeholder is left alone.
        missing_->setText(
            QStringLiteral("%1 个基本事件未设概率，概率/重要度不可用："
                           "<span style=\"font-family:%2\">%3</span>")
                .arg(missing.size())
                .arg(style::cssFontFamily(style::monoFontFamilies()), idsHtml(missing, " ")));
    }
}

} // namespace zorvi::ui
