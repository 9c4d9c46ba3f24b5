// GitHub extensions in a filled text document, as the chat panel and help
// pages show them: task list items carry check-box markers, footnote numbers
// are raised and the notes gather under a rule in smaller type; code keeps a
// fixed-pitch face.
#include "ui/markdown/markdown_document.hpp"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace zorvi::ui::markdown {
namespace {

// Fills a QTextDocument through setMarkdown and reads back the formats that Qt stores on blocks
// and text fragments, without drawing anything. The tests find a paragraph by a piece of its text
// with blockWith, then check its marker, list, font or vertical alignment.
QTextBlock blockWith(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text)) return block;
    // Records the missing text and goes on, so the caller receives an invalid block and its own
    // checks then run on that.
    ADD_FAILURE() << text.toStdString();
    return {};
}

// Looks at the first fragment only. Qt returns -1 for a font sized in points, so comparing two
// results needs pixel sizes on both sides.
int firstPixelSize(const QTextBlock& block) {
    return block.begin().fragment().charFormat().font().pixelSize();
}

TEST(MarkdownDocument, TaskListItemsCarryCheckBoxes) {
    QTextDocument document;
    setMarkdown(document, "- [ ] 补全 X3 的概率\n- [x] 计算最小割集\n- 普通一项");
    using Marker = QTextBlockFormat::MarkerType;
    EXPECT_EQ(blockWith(document, "补全").blockFormat().marker(), Marker::Unchecked);
    EXPECT_EQ(blockWith(document, "计算").blockFormat().marker(), Marker::Checked);
    EXPECT_EQ(blockWith(document, "普通").blockFormat().marker(), Marker::NoMarker);
    // The brackets became the marker, not text.
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("[x]")));
    // The check box is an addition to the list item, which must still belong to a list.
    EXPECT_TRUE(blockWith(document, "补全").textList());
}

TEST(MarkdownDocument, FootnotesAreRaisedAndListedAtTheEnd) {
    QTextDocument document;
    setMarkdown(document, "近似值偏保守[^1]。\n\n[^1]: 各基本事件相互独立时。");
    const QTextBlock prose = document.begin();
    bool raised = false;
    // A change of format starts a new fragment, so the raised number stands alone as "1"; if no
    // fragment matches, raised stays false.
    for (auto it = prose.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QStringLiteral("1"))
            raised =
                it.fragment().charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript;
    EXPECT_TRUE(raised);

    const QTextBlock note = blockWith(document, "各基本事件");
    // Stops here when the note is in no list, as the next line dereferences the pointer.
    ASSERT_TRUE(note.textList());
    EXPECT_EQ(note.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_LT(firstPixelSize(note), firstPixelSize(prose));
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("[^1]")));
}

TEST(MarkdownDocument, CodeIsSetInAFixedPitchFace) {
    QTextDocument document;
    setMarkdown(document, "运行 `echo $HOME` 后：\n\n```\nP = 1 - (1 - p)^n\n```");
    const QTextBlock code = blockWith(document, "P = 1");
    // QFontInfo describes the font actually matched, whereas QFont would only repeat what was
    // requested.
    EXPECT_TRUE(QFontInfo(code.begin().fragment().charFormat().font()).fixedPitch());
    const QTextBlock prose = document.begin();
    QFont span;
    for (auto it = prose.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QStringLiteral("echo $HOME"))
            span = it.fragment().charFormat().font();
    EXPECT_TRUE(QFontInfo(span).fixedPitch());
    // The counter-check: a document set entirely in a fixed-pitch face would pass the two checks
    // above.
    EXPECT_FALSE(QFontInfo(prose.begin().fragment().charFormat().font()).fixedPitch());
}

} // namespace
} // namespace zorvi::ui::markdown
