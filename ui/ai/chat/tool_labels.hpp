#pragma once
// Tool names in an answer read as Chinese words: the model sometimes writes
// "add_child(parent=M1)" where the user should read "添加子事件".

#include <string>
#include <string_view>

namespace zorvi::ui::ai {

// Every whole-word tool name of the table, with a parenthesised argument list
// right after it (blanks allowed before it), becomes its label. A word edge is
// anything but an ASCII letter, digit or underscore; get_tree is kept.
std::string replaceToolNames(std::string_view text);

} // namespace zorvi::ui::ai
