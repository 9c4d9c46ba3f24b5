#include "ui/ai/chat/answer_document.hpp"

#include "ui/ai/chat/tool_labels.hpp"
#include "ui/markdown/markdown_document.hpp"

namespace zorvi::ui::ai {

// The one place where formulas will be typeset; until then they read as written.
void setAnswerDocument(QTextDocument& document, std::string_view markdown) {
    markdown::setMarkdown(document, replaceToolNames(markdown));
}

} // namespace zorvi::ui::ai
