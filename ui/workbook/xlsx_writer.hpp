#pragma once
// The few Office Open XML parts of a plain workbook, written directly: numbers
// in their shortest exact form whatever the process locale, text as inline
// strings, then zipped. Enough for every common spreadsheet program to open.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zorvi::ui {

// A cell: none (left empty, not written), text or a number.
using XlsxCell = std::variant<std::monostate, std::string_view, double>;

class XlsxSheet {
public:
    explicit XlsxSheet(std::string name)
        : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Widths in characters of the first columns.
    void setColumnWidths(std::vector<double> widths) { widths_ = std::move(widths); }

    // A row in bold.
    void addHeader(std::initializer_list<std::string_view> titles);
    void addRow(std::initializer_list<XlsxCell> cells);

    // The worksheet part.
    std::string xml() const;

private:
    std::size_t beginRow(); // its 1-based number
    void appendText(std::size_t row, std::size_t column, std::string_view text, bool bold);

    std::string name_;
    std::vector<double> widths_;
    std::string rows_; // the <row> elements so far
    std::size_t rowCount_ = 0;
};

// The .xlsx bytes of a workbook with these sheets in this order.
std::string buildXlsx(const std::vector<XlsxSheet>& sheets);

// Appends `text` escaped for XML content and attributes; drops what XML 1.0
// cannot carry (control characters, U+FFFE, U+FFFF, bytes that are not UTF-8).
void appendXmlEscaped(std::string& out, std::string_view text);

// The shortest text that reads back as exactly `value`, never locale-dependent.
void appendNumber(std::string& out, double value);

} // namespace zorvi::ui
