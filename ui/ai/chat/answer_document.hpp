#pragma once
// An assistant's answer as a text document: Markdown in the shared document
// style, tool names read as Chinese words, formulas kept as their source.

#include <QTextDocument>
#include <string_view>

namespace zorvi::ui::ai {

void setAnswerDocument(QTextDocument& document, std::string_view markdown);

} // namespace zorvi::ui::ai
