#pragma once
// Fills a text document with rendered Markdown in the shared document style.

#include <QTextDocument>
#include <string_view>

namespace zorvi::ui::markdown {

void setMarkdown(QTextDocument& document, std::string_view markdown);

} // namespace zorvi::ui::markdown
