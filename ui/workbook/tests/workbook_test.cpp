/*
 * Builds workbooks from small projects and reads them back with a reader written here, so that the
 * checks rest on the bytes and not on the writer's own types. open() unzips the archive, collects
 * the sheet names and turns each sheet's XML into a map from cell reference to cell; number() and
 * text() then fetch cells and fail the test on the wrong kind. Most results are set by hand to
 * control order and digits, while one comes from the engine. The last test covers XML escaping on
 * its own.
 */
#include "ui/analysis/engine_tree.hpp"
#include "ui/model/project_file.hpp"
#include "ui/workbook/workbook.hpp"
#include "ui/workbook/xlsx_writer.hpp"
#include "zorvi/engine/analyze.hpp"

#include <charconv>
#include <clocale>
#include <cstdint>
#include <gtest/gtest.h>
#include <locale>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>
#include <zlib.h>

namespace {

using zorvi::engine::AnalyzeResult;
using zorvi::ui::buildResultsWorkbook;
using zorvi::ui::Project;

// --- A small reader: the zip's central directory, inflated entries, cells. ---

std::uint32_t read16(const std::string& b, std::size_t at) {
    // Zip fields are little-endian. Plain char may be signed, so without the casts a byte of 0x80
    // or more would spread into the upper bits. at() throws past the end instead of reading
    // outside the archive.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b.at(at)) |
                                      static_cast<unsigned char>(b.at(at + 1)) << 8);
}
std::uint32_t read32(const std::string& b, std::size_t at) {
    // The shift binds tighter than the |, so the second pair becomes the upper half: 0x4b50 and
    // 0x0605 give 0x06054b50.
    return read16(b, at) | read16(b, at + 2) << 16;
}

// Unpacks one entry in a single call into a buffer of exactly the size the directory declares.
std::string inflateRaw(const std::string& packed, std::size_t size) {
    std::string out(size, '\0');
    z_stream stream{};
    // Negative window bits select raw deflate without the zlib header and checksum, which is how
    // zip entries are stored.
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // With Z_FINISH the whole stream must fit the buffer, so a declared size that is too small
    // does not reach Z_STREAM_END. One that is too large is caught by the total_out check.
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(stream.total_out, size);
    inflateEnd(&stream);
    return out;
}

// Entry name -> contents, in archive order checked by the caller. Fails the test
// on a malformed archive or a CRC mismatch.
std::vector<std::pair<std::string, std::string>> unzip(const std::string& zip) {
    std::vector<std::pair<std::string, std::string>> entries;
    EXPECT_GE(zip.size(), 22u);
    // EXPECT_GE does not leave the function. Without this return the subtraction below would wrap
    // around for short input.
    if (zip.size() < 22) return entries;
    const std::size_t end = zip.size() - 22; // no archive comment is written
    EXPECT_EQ(read32(zip, end), 0x06054b50u);
    const std::uint32_t count = read16(zip, end + 10);
    std::size_t at = read32(zip, end + 16);
    // The directory's offset plus its size must land on the end record, so no stray bytes may lie
    // between them.
    EXPECT_EQ(at + read32(zip, end + 12), end) << "directory size";
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(read32(zip, at), 0x02014b50u);
        const std::uint32_t method = read16(zip, at + 10);
        const std::uint32_t crc = read32(zip, at + 16);
        const std::uint32_t packedSize = read32(zip, at + 20);
        const std::uint32_t size = read32(zip, at + 24);
        const std::uint32_t nameLength = read16(zip, at + 28);
        const std::uint32_t local = read32(zip, at + 42);
        std::string name = zip.substr(at + 46, nameLength);
        // A directory record is 46 fixed bytes plus name, extra field and comment. The fields
        // above are read relative to the old position, so this step has to come after them.
        at += 46 + nameLength + read16(zip, at + 30) + read16(zip, at + 32);

        // The local header repeats the name and CRC held in the directory, and the two copies must
        // agree.
        EXPECT_EQ(read32(zip, local), 0x04034b50u) << name;
        EXPECT_EQ(zip.substr(local + 30, read16(zip, local + 26)), name);
        EXPECT_EQ(read32(zip, local + 14), crc) << name;
        // The data begins after the local header's own name and extra field. Its extra field may
        // differ in length from the directory's, so the lengths are read from here.
        const std::size_t data = local + 30 + read16(zip, local + 26) + read16(zip, local + 28);
        // Method 8 is deflate, the only one inflateRaw can unpack.
        EXPECT_EQ(method, 8u) << name;
        std::string contents = inflateRaw(zip.substr(data, packedSize), size);
        // The CRC covers the unpacked contents, not the deflated bytes.
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(contents.data()),
                        static_cast<uInt>(contents.size())),
                  crc)
            << name;
        entries.emplace_back(std::move(name), std::move(contents));
    }
    return entries;
}

// Scans once from left to right and never rereads what it has put out, so "&amp;lt;" becomes
// "&lt;" and not "<". Replacing one entity after another over the whole text would get that wrong.
std::string unescape(const std::string& text) {
    static const std::pair<std::string, std::string> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#13;", "\r"}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, plain] : entities)
            if (text.compare(i, entity.size(), entity) == 0) {
                out += plain;
                i += entity.size();
                replaced = true;
                break;
            }
        if (!replaced) out += text[i++];
    }
    return out;
}

struct Cell {
    bool numeric = false;
    std::string text; // the unescaped inline string, or the number as written
};
// "B3" -> cell.
using Sheet = std::map<std::string, Cell>;

// Returns the text after the first `open` at or past `from`, up to the next `close`. Without an
// `open` the result is empty; without a `close` it runs to the end of the text.
std::string between(const std::string& xml, std::size_t from, const std::string& open,
                    const std::string& close) {
    const std::size_t start = xml.find(open, from);
    if (start == std::string::npos) return {};
    const std::size_t body = start + open.size();
    return xml.substr(body, xml.find(close, body) - body);
}

Sheet cellsOf(const std::string& xml) {
    Sheet sheet;
    // The space in "<c " keeps <cols> and <col> from being taken for cells.
    for (std::size_t at = xml.find("<c "); at != std::string::npos; at = xml.find("<c ", at + 1)) {
        const std::string element = xml.substr(at, xml.find("</c>", at) - at);
        const std::string ref = between(element, 0, "r=\"", "\"");
        Cell cell;
        // A cell without a type attribute is a number in this format. Any typed cell is read as
        // text and must be an inline string, as checked below.
        cell.numeric = element.find(" t=\"") == std::string::npos;
        cell.text = cell.numeric
                        ? between(element, 0, "<v>", "</v>")
                        : unescape(between(element, 0, "<t xml:space=\"preserve\">", "</t>"));
        if (!cell.numeric) {
            EXPECT_NE(element.find(" t=\"inlineStr\""), std::string::npos) << element;
        }
        sheet[ref] = cell;
    }
    return sheet;
}

// sheets and sheetNames run in parallel. partNames keeps the archive's order, which the map of
// parts loses.
struct Workbook {
    std::vector<std::string> partNames;
    std::vector<std::string> sheetNames;
    std::vector<Sheet> sheets;
    std::map<std::string, std::string> parts;
};

Workbook open(const std::string& bytes) {
    Workbook book;
    for (auto& [name, contents] : unzip(bytes)) {
        book.partNames.push_back(name);
        book.parts[name] = std::move(contents);
    }
    // A missing part reads as an empty string here, so the book comes out with no sheets and the
    // tests' size checks or at() calls report it.
    const std::string& workbook = book.parts["xl/workbook.xml"];
    // The trailing space skips the enclosing <sheets> element.
    for (std::size_t at = workbook.find("<sheet "); at != std::string::npos;
         at = workbook.find("<sheet ", at + 1))
        book.sheetNames.push_back(unescape(between(workbook, at, "name=\"", "\"")));
    // Sheets are paired with names by position: the third name goes with sheet3.xml. The
    // relationship ids are not followed.
    for (std::size_t i = 1; i <= book.sheetNames.size(); ++i)
        book.sheets.push_back(
            cellsOf(book.parts["xl/worksheets/sheet" + std::to_string(i) + ".xml"]));
    return book;
}

// Returns -1 after recording a failure when the cell is absent, so the caller's comparison can
// still run.
double number(const Sheet& sheet, const std::string& ref) {
    const auto found = sheet.find(ref);
    EXPECT_NE(found, sheet.end()) << ref;
    if (found == sheet.end()) return -1;
    EXPECT_TRUE(found->second.numeric) << ref;
    double value = -1;
    const std::string& text = found->second.text;
    // from_chars ignores the locale and reads the nearest double, so an exact comparison is fair.
    // The whole text must be used up: "0,5" would stop at the comma and fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << ref << " " << text;
    return value;
}

// An absent cell gives nullopt and no failure, which differs from a cell holding empty text. The
// header test relies on this to skip blank columns.
std::optional<std::string> text(const Sheet& sheet, const std::string& ref) {
    const auto found = sheet.find(ref);
    if (found == sheet.end()) return std::nullopt;
    EXPECT_FALSE(found->second.numeric) << ref;
    return found->second.text;
}

// --- Fixtures ---

Project project(const std::string& nodes) {
    // Wraps the given nodes in the smallest project file the tests need, with T as the top event,
    // and sends it through the real parser.
    const auto opened = zorvi::ui::parseProject(
        R"({"schemaVersion": 1, "meta": {"name": "p"}, "tree": {"topEventId": "T", "nodes": {)" +
        nodes + R"(}}, "layout": {}})");
    // The string alternative is the parser's error message. The test is marked as failed and goes
    // on with an empty project.
    if (const auto* message = std::get_if<std::string>(&opened)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<Project>(opened);
}

// X10 listed before X2 (as the engine may), a gate, a condition and an
// undeveloped event; probabilities whose shortest forms need all 17 digits.
const char* const kNodes = R"(
  "T": {"kind": "top", "id": "T", "label": "顶", "gate": {"type": "or"},
        "children": ["X10", "M1", "U1"]},
  "X10": {"kind": "basic", "id": "X10", "label": "阀 <A> & \"B\"", "prob": 0.30000000000000004,
          "probSource": "手册 2024"},
  "M1": {"kind": "intermediate", "id": "M1", "label": "中间", "gate": {"type": "and"},
         "children": ["X2", "C1"], "condition": "C1"},
  "X2": {"kind": "basic", "id": "X2", "label": "泵", "prob": 5e-324, "probSource": 17},
  "C1": {"kind": "conditional", "id": "C1", "label": "条件", "prob": 1,
         "probSource": {"ref": "表3"}},
  "U1": {"kind": "undeveloped", "id": "U1", "label": ""})";

// The three importance lists hold the same events in different orders, so pairing them by position
// instead of by id would put wrong values in the rows. 1e-300 and the 17-digit value test how
// numbers are written.
AnalyzeResult quantitativeResult() {
    AnalyzeResult result;
    result.min_cut_sets = {{"X10"}, {"X10", "X2", "C1"}};
    result.min_path_sets = {{"X10", "X2"}, {"X10", "C1"}};
    result.structural_importance = {{"X10", 0.75}, {"X2", 0.25}, {"C1", 0.1}};
    result.quantitative =
        zorvi::engine::Quantitative{0.5,
                                    {0.1, 1e-300},
                                    {{"X2", 0.2}, {"X10", 0.7}, {"C1", 0.0}},
                                    {{"C1", 1.0}, {"X10", 0.30000000000000004}, {"X2", 2.5e-7}}};
    return result;
}

// --- Tests ---

TEST(ResultsWorkbook, IsAZipOfTheWorkbookPartsWithTheFourSheetsInOrder) {
    const Workbook book = open(buildResultsWorkbook(project(kNodes), quantitativeResult()));
    const std::vector<std::string> parts = {"[Content_Types].xml",
                                            "_rels/.rels",
                                            "xl/workbook.xml",
                                            "xl/_rels/workbook.xml.rels",
                                            "xl/styles.xml",
                                            "xl/worksheets/sheet1.xml",
                                            "xl/worksheets/sheet2.xml",
                                            "xl/worksheets/sheet3.xml",
                                            "xl/worksheets/sheet4.xml"};
    // Comparing vectors checks the order of the parts as well as their presence.
    EXPECT_EQ(book.partNames, parts);
    const std::vector<std::string> names = {"最小割集", "最小径集", "重要度", "事件对照"};
    EXPECT_EQ(book.sheetNames, names);
    // Every sheet is declared and related, so that spreadsheet programs find it.
    for (int i = 1; i <= 4; ++i) {
        const std::string part = "sheet" + std::to_string(i) + ".xml";
        EXPECT_NE(book.parts.at("[Content_Types].xml").find("/xl/worksheets/" + part),
                  std::string::npos);
        EXPECT_NE(book.parts.at("xl/_rels/workbook.xml.rels").find("worksheets/" + part),
                  std::string::npos);
    }
}

TEST(ResultsWorkbook, HeaderRowsFollowWhetherTheResultIsQuantitative) {
    AnalyzeResult qualitative = quantitativeResult();
    // Clearing the optional gives the qualitative case; everything else in the result stays equal.
    qualitative.quantitative.reset();
    struct HeaderCase {
        const char* label;
        AnalyzeResult result;
        std::vector<std::vector<std::string>> headers; // per sheet
    };
    // Only the cut set sheet loses a column without probabilities. The importance sheet keeps its
    // Birnbaum and Fussell-Vesely headings, with blank cells below.
    const HeaderCase cases[] = {
        {"with probabilities",
         quantitativeResult(),
         {{"序号", "阶", "事件", "发生概率"},
          {"序号", "阶", "事件"},
          {"事件", "结构重要度", "Birnbaum", "Fussell-Vesely"},
          {"编号", "名称", "概率", "概率来源"}}},
        {"without probabilities",
         qualitative,
         {{"序号", "阶", "事件"},
          {"序号", "阶", "事件"},
          {"事件", "结构重要度", "Birnbaum", "Fussell-Vesely"},
          {"编号", "名称", "概率", "概率来源"}}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Workbook book = open(buildResultsWorkbook(project(kNodes), c.result));
        ASSERT_EQ(book.sheets.size(), 4u);
        for (std::size_t s = 0; s < 4; ++s) {
            std::vector<std::string> header;
            // Reads one column past the widest header, so an unexpected fifth heading would show
            // up in the comparison.
            for (char column = 'A'; column <= 'E'; ++column)
                if (auto cell = text(book.sheets[s], std::string(1, column) + "1"))
                    header.push_back(*cell);
            EXPECT_EQ(header, c.headers[s]) << book.sheetNames[s];
        }
        // The header is bold (style 1), data cells are not.
        const std::string& sheet1 = book.parts.at("xl/worksheets/sheet1.xml");
        EXPECT_NE(sheet1.find("<c r=\"A1\" s=\"1\""), std::string::npos);
        // An unstyled cell has no s attribute right after its reference.
        EXPECT_EQ(sheet1.find("<c r=\"A2\" s="), std::string::npos);
    }
}

TEST(ResultsWorkbook, SetSheetsKeepTheEngineOrderWithIdsInNaturalOrder) {
    const Workbook book = open(buildResultsWorkbook(project(kNodes), quantitativeResult()));
    const Sheet& cuts = book.sheets.at(0);
    const Sheet& paths = book.sheets.at(1);
    // Row 1 is the header, so set n is in row n + 1. Column A holds its number from 1 and column B
    // its size.
    EXPECT_EQ(number(cuts, "A2"), 1);
    EXPECT_EQ(number(cuts, "B2"), 1);
    EXPECT_EQ(text(cuts, "C2"), "X10");
    EXPECT_EQ(number(cuts, "D2"), 0.1);
    EXPECT_EQ(number(cuts, "A3"), 2);
    EXPECT_EQ(number(cuts, "B3"), 3);
    // The engine gave X10, X2, C1. Natural order compares the digits as numbers, while plain
    // string order would put X10 before X2.
    EXPECT_EQ(text(cuts, "C3"), "C1、X2、X10");
    EXPECT_EQ(number(cuts, "D3"), 1e-300);
    // Two cut sets fill rows 2 and 3, and nothing may follow them.
    EXPECT_EQ(cuts.count("A4"), 0u);
    EXPECT_EQ(text(paths, "C2"), "X2、X10");
    EXPECT_EQ(text(paths, "C3"), "C1、X10");
    EXPECT_EQ(number(paths, "B3"), 2);
    // Path sets carry no probability even when the result is quantitative.
    EXPECT_EQ(paths.count("D2"), 0u);
}

TEST(ResultsWorkbook, ImportanceRowsFollowTheEngineEventsAndLeaveMissingMeasuresEmpty) {
    AnalyzeResult qualitative = quantitativeResult();
    qualitative.quantitative.reset();
    const Workbook withProbabilities =
        open(buildResultsWorkbook(project(kNodes), quantitativeResult()));
    const Workbook without = open(buildResultsWorkbook(project(kNodes), qualitative));
    const Sheet& sheet = withProbabilities.sheets.at(2);
    // Engine order X10, X2, C1 (not natural); each measure found by event id.
    EXPECT_EQ(text(sheet, "A2"), "X10");
    // Natural order would put C1 first, so these three lines show that the rows are not sorted.
    EXPECT_EQ(text(sheet, "A3"), "X2");
    EXPECT_EQ(text(sheet, "A4"), "C1");
    // C4 is a measure of exactly 0, which must be written as a number. Only a measure that does
    // not exist leaves its cell out.
    const std::pair<const char*, double> values[] = {
        {"B2", 0.75}, {"C2", 0.7}, {"D2", 0.30000000000000004},
        {"B3", 0.25}, {"C3", 0.2}, {"D3", 2.5e-7},
        {"B4", 0.1},  {"C4", 0.0}, {"D4", 1.0}};
    for (const auto& [ref, value] : values) EXPECT_EQ(number(sheet, ref), value) << ref;
    const Sheet& empty = without.sheets.at(2);
    // The structural importance does not depend on probabilities and stays filled.
    EXPECT_EQ(number(empty, "B3"), 0.25);
    for (const char* ref : {"C2", "D2", "C3", "D3", "C4", "D4"})
        EXPECT_EQ(empty.count(ref), 0u) << ref;
}

TEST(ResultsWorkbook, EventSheetListsLeavesNaturallyWithProbabilityAndSourceAsRead) {
    const Workbook book = open(buildResultsWorkbook(project(kNodes), quantitativeResult()));
    const Sheet& sheet = book.sheets.at(3);
    // An empty optional or a monostate means that the cell must be absent, not blank text or 0.
    struct Row {
        const char* id;
        const char* label;
        std::optional<double> prob;
        std::variant<std::monostate, std::string, double> source;
    };
    // The rows are in natural order, unlike kNodes. C1's source is an object and comes back as
    // compact JSON text, while X2's is a number and stays one. U1's empty label is still a text
    // cell. 5e-324 is the smallest positive double.
    const Row rows[] = {
        {"C1", "条件", 1.0, std::string(R"({"ref":"表3"})")},
        {"U1", "", std::nullopt, std::monostate{}},
        {"X2", "泵", 5e-324, 17.0},
        {"X10", "阀 <A> & \"B\"", 0.30000000000000004, std::string("手册 2024")},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const std::string n = std::to_string(i + 2);
        SCOPED_TRACE(row.id);
        EXPECT_EQ(text(sheet, "A" + n), row.id);
        EXPECT_EQ(text(sheet, "B" + n), row.label);
        if (row.prob) {
            EXPECT_EQ(number(sheet, "C" + n), *row.prob);
        } else {
            EXPECT_EQ(sheet.count("C" + n), 0u);
        }
        if (const auto* source = std::get_if<std::string>(&row.source)) {
            EXPECT_EQ(text(sheet, "D" + n), *source);
        } else if (const auto* value = std::get_if<double>(&row.source)) {
            EXPECT_EQ(number(sheet, "D" + n), *value);
        } else {
            EXPECT_EQ(sheet.count("D" + n), 0u);
        }
    }
    // Four leaves fill rows 2 to 5, so T or M1 would appear in row 6.
    EXPECT_EQ(sheet.count("A6"), 0u) << "gates are not listed";
}

// The analysis of X1 AND X2 with 0.7 and 0.4: the product's shortest exact form
// has 17 digits, which a 16-digit writer would round to 0.28.
std::string andOfTwoWorkbook() {
    const Project p = project(R"(
  "T": {"kind": "top", "id": "T", "label": "", "gate": {"type": "and"}, "children": ["X1", "X2"]},
  "X1": {"kind": "basic", "id": "X1", "label": "", "prob": 0.7},
  "X2": {"kind": "basic", "id": "X2", "label": "", "prob": 0.4})");
    const auto outcome = zorvi::engine::analyze(zorvi::ui::toEngineTree(p));
    const auto* result = std::get_if<AnalyzeResult>(&outcome);
    // The empty string returned here is no archive, so a later open() fails as well.
    if (!result) {
        ADD_FAILURE() << "the tree does not analyse";
        return {};
    }
    return buildResultsWorkbook(p, *result);
}

TEST(ResultsWorkbook, ProbabilitiesReadBackAsTheSameDoubles) {
    const Workbook book = open(andOfTwoWorkbook());
    const Sheet& cuts = book.sheets.at(0);
    EXPECT_EQ(text(cuts, "C2"), "X1、X2");
    // The text is compared besides the value, because a longer spelling could read back as the
    // same double.
    EXPECT_EQ(cuts.at("D2").text, "0.27999999999999997");
    EXPECT_EQ(number(cuts, "D2"), 0.7 * 0.4);
}

// A decimal comma in the process locale must not reach the numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream with this facet prints 1234.5 as 1.234,5, so both
    // separators would show in the output.
    std::string do_grouping() const override { return "\3"; }
};

TEST(ResultsWorkbook, BytesDoNotDependOnTheLocale) {
    const std::string reference = andOfTwoWorkbook();
    // Both reference workbooks must be built before the locale changes.
    const std::string full = buildResultsWorkbook(project(kNodes), quantitativeResult());

    // The new locale takes ownership of the facet and deletes it. global() returns the old locale,
    // which is kept for restoring.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Also the C library's numeric locale when the machine has a decimal-comma one.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Names differ between systems, so the first one installed wins. If none is, the C locale
    // stays as it was and only the C++ facet is put to the test.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;
    const std::string underComma = andOfTwoWorkbook();
    const std::string fullUnderComma = buildResultsWorkbook(project(kNodes), quantitativeResult());
    // Both locales are put back before the comparisons, so a failed expectation cannot leave them
    // changed for later tests.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(underComma, reference);
    EXPECT_EQ(fullUnderComma, full);
    EXPECT_EQ(open(underComma).sheets.at(0).at("D2").text, "0.27999999999999997");
}

TEST(XmlEscaping, KeepsTextReadableAndDropsWhatXmlCannotCarry) {
    struct EscapeCase {
        const char* label;
        std::string input;
        std::string escaped;
    };
    // The control character case passes its length, 7, because the text contains a NUL. Some
    // literals are split since a hex escape would otherwise take in the following b or c as
    // another digit. The last case holds a byte never used in UTF-8, an overlong form, a surrogate
    // and a sequence cut short.
    const EscapeCase cases[] = {
        {"markup characters", R"(a<b>&"c"')", "a&lt;b&gt;&amp;&quot;c&quot;'"},
        {"tab and newline kept, carriage return as a reference", "a\tb\nc\rd", "a\tb\nc&#13;d"},
        {"control characters dropped",
         std::string("a\x01"
                     "b\x1f"
                     "c\0d",
                     7),
         "abcd"},
        {"Chinese and astral characters kept", "泵 😀", "泵 😀"},
        {"U+FFFE and U+FFFF dropped",
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF",
         "ab"},
        {"bytes that are not UTF-8 dropped",
         "a\xFF"
         "b\xC0\xAF"
         "c\xED\xA0\x80"
         "d\xE6\xB3",
         "abcd"},
    };
    for (const EscapeCase& c : cases) {
        std::string out;
        zorvi::ui::appendXmlEscaped(out, c.input);
        EXPECT_EQ(out, c.escaped) << c.label;
    }
}

} // namespace
