#include "ui/markdown/markdown_document.hpp"

#include "ui/markdown/document_style.hpp"
#include "ui/markdown/markdown_html.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"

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

} // namespace

void setMarkdown(QTextDocument& document, std::string_view markdown) {
    // List indents step by 22 px instead of the document's default 40.
    document.setIndentWidth(22);
    document.setDefaultFont(style::uiFont(14));
    document.setDocumentMargin(0);
    document.setDefaultStyleSheet(QString::fromStdString(documentStyleSheet()));
    document.setHtml(QStringLiteral("<body style=\"color: %1\">%2</body>")
                         .arg(QString::fromUtf8(palette::ink2.data(), palette::ink2.size()),
                              QString::fromStdString(markdownToHtml(markdown))));
    dropHeadingEnlargement(document);
}

} // namespace zorvi::ui::markdown
