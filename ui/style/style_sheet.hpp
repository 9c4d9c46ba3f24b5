#pragma once
// Style sheets name colours and font lists instead of writing them: {accent},
// {noticeInk} or {monoFonts} stand for the value of that name.

#include <QString>

namespace zorvi::ui::style {

// `sheet` with every {name} replaced by the named colour or font list
// (interfaceFonts, monoFonts, numeralFonts). An unknown name is a programming
// error and stops the program, so a misspelt name never ships as a dead rule.
QString styleSheet(const QString& sheet);

// A thin vertical scroll bar without arrows for the scroll bars `selector`
// matches (say "QScrollArea#options QScrollBar"), its handle in the named colour.
QString thinScrollBar(const QString& selector, const QString& handleColour);

} // namespace zorvi::ui::style
