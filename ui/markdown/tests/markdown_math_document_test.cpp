// Formulas in a filled text document: typeset as objects standing on the
// text's baseline, display formulas centred, broken ones as red source.
#include "ui/markdown/markdown_document.hpp"
#include "ui/markdown/math/math_text_object.hpp"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace zorvi::ui::markdown {
namespace {

int objectCount(const QTextDocument& document) {
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().objectType() == math::MathObjectHandler::objectType)
                count += it.fragment().length();
    return count;
}

// The lowest row with dark ink between two columns.
int inkBottom(const QImage& image, int left, int right) {
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128) return y;
    return -1;
}

TEST(MarkdownMathDocument, FormulasBecomeObjectsAndBrokenOnesShowTheirSource) {
    QTextDocument document;
    setMarkdown(document,
                "设 $p_i$ 为概率，$\\bad{x}$ 无法排版。\n\n$$P(T)=1-\\prod_{i}(1-p_i)$$\n\n"
                "`$x$` 与 ¥5 和 $5 不是公式。");
    EXPECT_EQ(objectCount(document), 2);
    EXPECT_EQ(document.toPlainText().count(QChar(0xE000)), 0);
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("\\bad{x}")));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("¥5 和 $5 不是公式")));

    const QTextBlock display = document.begin().next();
    EXPECT_EQ(display.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock first = document.begin();
    bool red = false;
    for (auto it = first.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QStringLiteral("\\bad{x}"))
            red = it.fragment().charFormat().foreground().color() == QColor(0xcc, 0, 0);
    EXPECT_TRUE(red);
}

TEST(MarkdownMathDocument, InlineFormulaSitsOnTheTextBaseline) {
    std::vector<double> heights;
    for (const char* formula : {"$\\mathrm{H}$", "$\\mathrm{H}_{i}^{2}$",
                                "$\\mathrm{H}\\left(\\dfrac{\\dfrac{a}{b}}{c}\\right)$",
                                // A shorter formula beside a taller one in the same line.
                                "$\\mathrm{H}$ 和 $\\dfrac{a}{b}$"}) {
        QTextDocument document;
        setMarkdown(document, std::string("H ") + formula);
        document.setTextWidth(400);
        const QTextBlock block = document.begin();
        QTextLine line = block.layout()->lineAt(0);
        const QString text = block.text();
        const int objectAt = static_cast<int>(text.indexOf(QChar::ObjectReplacementCharacter));
        ASSERT_GE(objectAt, 0) << formula;
        const int formulaX = static_cast<int>(line.cursorToX(objectAt));
        const int textEnd = static_cast<int>(line.cursorToX(1));

        QImage image(400, static_cast<int>(document.size().height()) + 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        document.drawContents(&painter);
        painter.end();
        // Where both capital H stand: the text's, and the formula's first column of ink.
        const int textBottom = inkBottom(image, 0, textEnd);
        const int formulaBottom = inkBottom(image, formulaX, formulaX + 4);
        EXPECT_NEAR(formulaBottom, textBottom, 1) << formula;
        heights.push_back(line.height());
    }
    // A tall formula opens its line up instead of overlapping the neighbours.
    EXPECT_GT(heights[2], heights[0] + 8);
}

// A display formula wider than the column shrinks to fit instead of running
// past its right edge; with room it keeps its size.
TEST(MarkdownMathDocument, WideFormulaShrinksToTheColumn) {
    const std::string wide =
        "$$P(M_3)=1-\\prod_{i}\\left(1-p_i\\right)\\approx\\sum_{i}p_i=1.6\\times10^{-2}$$";
    QTextDocument document;
    setMarkdown(document, wide);
    document.setTextWidth(2000);
    const double natural = document.begin().layout()->lineAt(0).naturalTextWidth();
    ASSERT_GT(natural, 250);

    document.setTextWidth(200);
    const QTextLine line = document.begin().layout()->lineAt(0);
    EXPECT_LE(line.naturalTextWidth(), 200.5);
    EXPECT_GT(line.naturalTextWidth(), 190);

    QImage image(260, static_cast<int>(document.size().height()) + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    painter.end();
    EXPECT_EQ(inkBottom(image, 201, 260), -1) << "ink past the column";
    EXPECT_GE(inkBottom(image, 150, 200), 0);
}

} // namespace
} // namespace zorvi::ui::markdown
