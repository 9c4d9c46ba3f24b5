/*
 * Builds an .xlsx package as strings of XML and zips them. Each sheet collects finished row markup
 * in rows_ while addHeader and addRow are called, and xml() wraps that markup into a worksheet
 * part. buildXlsx then adds the fixed parts and the sheets to one archive. The parts refer to each
 * other by number: sheet i is sheetId i, relationship rId i and file sheet i .xml, so the
 * functions that write these have to change together.
 */
#include "ui/workbook/xlsx_writer.hpp"

#include "ui/text/xml_text.hpp"
#include "ui/workbook/zip_writer.hpp"

#include <charconv>
#include <cmath>

namespace zorvi::ui {
namespace {

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Turns a 0-based column into letters, last letter first. The letters have no zero digit, hence
// the n - 1 in both the remainder and the division. Column 27 starts with n = 28: 27 % 26 = 1
// gives B, then n = 27 / 26 = 1 gives A, so the result is AB.
void appendColumnName(std::string& out, std::size_t column) {
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    out += letters;
}

void appendCount(std::string& out, std::size_t value) {
    // 24 characters hold the 20 digits of the largest 64-bit value, so the error code needs no
    // check. to_chars writes no terminator, which is why the end pointer bounds the append.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

std::string contentTypes(std::size_t sheetCount) {
    std::string xml(kXmlDeclaration);
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    // Without its own override a sheet would fall under the xml default above and be typed as
    // plain application/xml.
    for (std::size_t i = 1; i <= sheetCount; ++i) {
        xml += "<Override PartName=\"/xl/worksheets/sheet";
        appendCount(xml, i);
        xml += ".xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    xml += "</Types>";
    return xml;
}

std::string packageRels() {
    std::string xml(kXmlDeclaration);
    xml += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
           "relationships\"><Relationship Id=\"rId1\" Type=\"";
    xml += kRelNs;
    xml += "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    return xml;
}

std::string workbook(const std::vector<XlsxSheet>& sheets) {
    std::string xml(kXmlDeclaration);
    xml += "<workbook xmlns=\"";
    xml += kMainNs;
    xml += "\" xmlns:r=\"";
    xml += kRelNs;
    xml += "\"><sheets>";
    // The r:id written here is looked up in workbookRels, which has to number the sheets in the
    // same order.
    for (std::size_t i = 1; i <= sheets.size(); ++i) {
        xml += "<sheet name=\"";
        appendXmlEscaped(xml, sheets[i - 1].name());
        xml += "\" sheetId=\"";
        appendCount(xml, i);
        xml += "\" r:id=\"rId";
        appendCount(xml, i);
        xml += "\"/>";
    }
    xml += "</sheets></workbook>";
    return xml;
}

// Sheets are rId1..rIdN, the styles rId(N+1).
std::string workbookRels(std::size_t sheetCount) {
    std::string xml(kXmlDeclaration);
    xml += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
           "relationships\">";
    // The extra pass writes the styles entry: two sheets give rId1 and rId2 for the sheets and
    // rId3 for the styles. Targets are relative to the xl folder, so they carry no xl/ prefix,
    // unlike the one in packageRels.
    for (std::size_t i = 1; i <= sheetCount + 1; ++i) {
        xml += "<Relationship Id=\"rId";
        appendCount(xml, i);
        xml += "\" Type=\"";
        xml += kRelNs;
        if (i <= sheetCount) {
            xml += "/worksheet\" Target=\"worksheets/sheet";
            appendCount(xml, i);
            xml += ".xml\"/>";
        } else {
            xml += "/styles\" Target=\"styles.xml\"/>";
        }
    }
    xml += "</Relationships>";
    return xml;
}

// Style 0 is the default, style 1 the bold header.
std::string styles() {
    std::string xml(kXmlDeclaration);
    xml += "<styleSheet xmlns=\"";
    xml += kMainNs;
    // Entries are referred to by position: s="1" in appendText picks the second cellXfs entry,
    // whose fontId 1 picks the bold font. Spreadsheet programs reserve the first two fills for
    // none and gray125, so a new fill belongs after them. The count attributes are literals and
    // must follow each added entry.
    xml += "\"><fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
           "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "</borders><cellStyleXfs count=\"1\">"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
           "xfId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyFont=\"1\"/></cellXfs><cellStyles count=\"1\">"
           "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
    return xml;
}

} // namespace

// Attributes in this file are delimited by double quotes, so an apostrophe can stand unescaped in
// a sheet name.
void appendXmlEscaped(std::string& out, std::string_view text) {
    // A literal carriage return would read back as a line feed.
    appendXmlText(out, text,
                  {.apostrophe = false, .carriageReturn = true, .replaceMalformed = false});
}

void appendNumber(std::string& out, double value) {
    // The longest shortest-form double takes 24 characters, such as -2.2250738585072014e-308, so
    // 32 always suffice.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Leaves the row element open; the caller appends its cells and then the closing tag. The number
// returned must go into the cell references of that same row.
std::size_t XlsxSheet::beginRow() {
    const std::size_t row = ++rowCount_;
    rows_ += "<row r=\"";
    appendCount(rows_, row);
    rows_ += "\">";
    return row;
}

void XlsxSheet::appendText(std::size_t row, std::size_t column, std::string_view text, bool bold) {
    rows_ += "<c r=\"";
    appendColumnName(rows_, column);
    appendCount(rows_, row);
    // Both branches close the r attribute. A bold cell in row 1, column 0 begins as c r="A1" s="1"
    // t="inlineStr".
    rows_ += bold ? "\" s=\"1\"" : "\"";
    // Without xml:space a reader may trim leading and trailing blanks of the text.
    rows_ += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    appendXmlEscaped(rows_, text);
    rows_ += "</t></is></c>";
}

void XlsxSheet::addHeader(std::initializer_list<std::string_view> titles) {
    const std::size_t row = beginRow();
    std::size_t column = 0;
    for (const std::string_view title : titles) appendText(row, column++, title, true);
    rows_ += "</row>";
}

// Text cells are only views, but their characters are copied into rows_ before this returns, so
// they need to live no longer than the call.
void XlsxSheet::addRow(std::initializer_list<XlsxCell> cells) {
    const std::size_t row = beginRow();
    std::size_t column = 0;
    for (const XlsxCell& cell : cells) {
        if (const auto* text = std::get_if<std::string_view>(&cell)) {
            appendText(row, column, *text, false);
        } else if (const double* number = std::get_if<double>(&cell);
                   number && std::isfinite(*number)) {
            // NaN and infinity have no spreadsheet number: such a cell stays empty.
            rows_ += "<c r=\"";
            appendColumnName(rows_, column);
            appendCount(rows_, row);
            rows_ += "\"><v>";
            appendNumber(rows_, *number);
            rows_ += "</v></c>";
        }
        // Advances for skipped cells too, because position comes from the reference and not from
        // the order of elements. Text, an empty cell and 2.5 in row 3 are written as A3 and C3.
        ++column;
    }
    rows_ += "</row>";
}

std::string XlsxSheet::xml() const {
    std::string xml(kXmlDeclaration);
    xml += "<worksheet xmlns=\"";
    xml += kMainNs;
    xml += "\">";
    // The cols element must come before sheetData and may not be empty, so it is left out when no
    // widths were set. Each width gets a range of one column, counted from 1.
    if (!widths_.empty()) {
        xml += "<cols>";
        for (std::size_t i = 1; i <= widths_.size(); ++i) {
            xml += "<col min=\"";
            appendCount(xml, i);
            xml += "\" max=\"";
            appendCount(xml, i);
            xml += "\" width=\"";
            appendNumber(xml, widths_[i - 1]);
            xml += "\" customWidth=\"1\"/>";
        }
        xml += "</cols>";
    }
    xml += "<sheetData>";
    xml += rows_;
    xml += "</sheetData></worksheet>";
    return xml;
}

std::string buildXlsx(const std::vector<XlsxSheet>& sheets) {
    ZipWriter zip;
    zip.add("[Content_Types].xml", contentTypes(sheets.size()));
    zip.add("_rels/.rels", packageRels());
    zip.add("xl/workbook.xml", workbook(sheets));
    zip.add("xl/_rels/workbook.xml.rels", workbookRels(sheets.size()));
    zip.add("xl/styles.xml", styles());
    // The names built here must equal the part names in contentTypes and the targets in
    // workbookRels, or a reader cannot find the sheet.
    for (std::size_t i = 1; i <= sheets.size(); ++i) {
        std::string name = "xl/worksheets/sheet";
        appendCount(name, i);
        name += ".xml";
        zip.add(name, sheets[i - 1].xml());
    }
    return zip.finish();
}

} // namespace zorvi::ui
