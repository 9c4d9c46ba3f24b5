#include "ui/markdown/markdown_document.hpp"

#include "ui/markdown/document_style.hpp"
#include "ui/markdown/markdown_html.hpp"
#include "ui/markdown/math/math_layout.hpp"
#include "ui/markdown/math/math_painter.hpp"
#include "ui/markdown/math/math_text_object.hpp"
#include "ui/markdown/math_spans.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"

#include <QFontInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

namespace zorvi::ui::markdown {
namespace {

// Rich text enlarges headings on top of the style's pixel size; the style's
// size alone is meant.
void dropHeadingEnlargement(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

// Latin Modern's letters look small beside the interface's Chinese faces at
// the same pixel size.
constexpr double formulaScale = 1.15;

// Each formula token becomes one object character carrying the typeset formula.
void typesetFormulas(QTextDocument& document, const std::vector<MarkdownFormula>& formulas) {
    if (formulas.empty()) return;
    math::MathObjectHandler::install(document);
    const auto font = math::MathFont::standard();
    const double pixelSize = QFontInfo(document.defaultFont()).pixelSize() * formulaScale;
    static const QRegularExpression token(QStringLiteral("[\\x{E000}\\x{E001}](\\d+)\\x{E002}"));
    QTextCursor cursor(&document);
    while (!(cursor = document.find(token, cursor)).isNull()) {
        bool number = false;
        const std::size_t index = cursor.selectedText().mid(1).chopped(1).toULongLong(&number);
        if (!number || index >= formulas.size() || formulas[index].parsed.error) continue;
        const MarkdownFormula& formula = formulas[index];
        // Without the math font (not installed) the source is the best there is.
        if (!font) {
            cursor.insertText(QString::fromStdString(formula.tex));
            continue;
        }
        auto box = std::make_shared<const math::MathBox>(
            math::layoutMath(formula.parsed.list, *font,
                             {.pixelSize = pixelSize,
                              .display = formula.display,
                              .measureText = math::fallbackTextMeasure()}));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          math::mathObjectFormat(std::move(box), cursor.charFormat()));
        // The style's fixed line height would let a tall formula overlap the
        // lines around it; it becomes the least height instead.
        QTextBlockFormat block = cursor.blockFormat();
        if (block.lineHeightType() == QTextBlockFormat::FixedHeight) {
            block.setLineHeight(block.lineHeight(), QTextBlockFormat::MinimumHeight);
            cursor.setBlockFormat(block);
        }
    }
}

} // namespace

void setMarkdown(QTextDocument& document, std::string_view markdown) {
    // List indents step by 22 px instead of the document's default 40.
    document.setIndentWidth(22);
    document.setDefaultFont(style::uiFont(14));
    document.setDocumentMargin(0);
    document.setDefaultStyleSheet(QString::fromStdString(documentStyleSheet()));
    const RenderedMarkdown rendered = renderMarkdown(markdown);
    document.setHtml(QStringLiteral("<body style=\"color: %1\">%2</body>")
                         .arg(QString::fromUtf8(palette::ink2.data(), palette::ink2.size()),
                              QString::fromStdString(rendered.html)));
    dropHeadingEnlargement(document);
    typesetFormulas(document, rendered.formulas);
}

} // namespace zorvi::ui::markdown
