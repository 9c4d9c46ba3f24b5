/*
 * Turns an analysis result and its project into the bytes of a workbook with four sheets. The two
 * set sheets and the importance sheet keep the engine's row order, while the event sheet lists the
 * project's leaves in natural order. A value that does not exist becomes an empty cell, never 0.
 * Rows are passed as string views, some into locals that are soon gone or reused, so a sheet has
 * to take in the text during addRow.
 */
#include "ui/workbook/workbook.hpp"

#include "ui/analysis/natural_order.hpp"
#include "ui/workbook/xlsx_writer.hpp"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvi::ui {
namespace {

using engine::ImportanceRow;

// Takes the ids by value because it sorts them: X10, X2 becomes "X2、X10".
std::string joinNaturally(std::vector<std::string> ids) {
    naturalSort(ids);
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) joined += "、";
        joined += ids[i];
    }
    return joined;
}

// A null `probabilities` leaves out the fourth heading.
XlsxSheet setSheet(std::string name, const engine::SetFamily& sets,
                   const std::vector<double>* probabilities) {
    XlsxSheet sheet(std::move(name));
    sheet.setColumnWidths({8, 6, 60, 24});
    if (probabilities)
        sheet.addHeader({"序号", "阶", "事件", "发生概率"});
    else
        sheet.addHeader({"序号", "阶", "事件"});
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::string events = joinNaturally(sets[i].names());
        XlsxCell probability;
        // A list shorter than the sets leaves the remaining cells empty instead of reading past
        // its end.
        if (probabilities && i < probabilities->size()) probability = (*probabilities)[i];
        sheet.addRow({static_cast<double>(i + 1), static_cast<double>(sets[i].size()),
                      std::string_view(events), probability});
    }
    return sheet;
}

// The keys are views into the rows, so `rows` must outlive the map. If an event occurs twice,
// emplace keeps the first value.
std::unordered_map<std::string_view, double> byEvent(const std::vector<ImportanceRow>& rows) {
    std::unordered_map<std::string_view, double> values;
    for (const ImportanceRow& row : rows) values.emplace(row.event, row.value);
    return values;
}

XlsxSheet importanceSheet(const engine::AnalyzeResult& result) {
    XlsxSheet sheet("重要度");
    sheet.setColumnWidths({20, 24, 24, 24});
    sheet.addHeader({"事件", "结构重要度", "Birnbaum", "Fussell-Vesely"});
    // Without quantitative results both maps stay empty, and every lookup below gives an empty
    // cell.
    std::unordered_map<std::string_view, double> birnbaum;
    std::unordered_map<std::string_view, double> fussellVesely;
    if (result.quantitative) {
        birnbaum = byEvent(result.quantitative->birnbaum);
        fussellVesely = byEvent(result.quantitative->fussell_vesely);
    }
    const auto cell = [](const auto& values, const std::string& event) -> XlsxCell {
        const auto found = values.find(event);
        if (found == values.end()) return {};
        return found->second;
    };
    for (const ImportanceRow& row : result.structural_importance)
        sheet.addRow({std::string_view(row.event), row.value, cell(birnbaum, row.event),
                      cell(fussellVesely, row.event)});
    return sheet;
}

// `probSource` is whatever the file held: text and numbers as such, any other
// value as its JSON text.
XlsxCell sourceCell(const Json& node, std::string& storage) {
    const auto found = node.find("probSource");
    if (found == node.end() || found->is_null()) return {};
    if (found->is_string()) return std::string_view(found->get_ref<const std::string&>());
    // Integers are widened too, so 17 is written as the number 17 and not as text.
    if (found->is_number()) return found->get<double>();
    // The dumped text needs an owner that outlives this call, which is why the caller supplies the
    // storage.
    storage = found->dump();
    return std::string_view(storage);
}

XlsxSheet eventSheet(const Project& project) {
    XlsxSheet sheet("事件对照");
    sheet.setColumnWidths({16, 30, 24, 20});
    sheet.addHeader({"编号", "名称", "概率", "概率来源"});
    std::vector<std::string> leaves;
    for (const Node& node : project.nodes)
        if (!node.isGate()) leaves.push_back(node.id());
    naturalSort(leaves);
    // One buffer serves all rows. Each dump overwrites the one before, which is fine once addRow
    // has returned.
    std::string storage;
    for (const std::string& id : leaves) {
        // The id came from this same node map, so the lookup finds it.
        const Node& node = *project.nodes.find(id);
        const std::optional<double> prob = node.prob();
        sheet.addRow({std::string_view(node.id()), std::string_view(node.label()),
                      prob ? XlsxCell(*prob) : XlsxCell(), sourceCell(node.json(), storage)});
    }
    return sheet;
}

} // namespace

// Only appends the suffix; the caller must have removed characters unfit for a file name.
std::string workbookFileName(std::string_view sanitizedBase) {
    std::string name(sanitizedBase);
    name += kWorkbookNameSuffix;
    return name;
}

std::string buildResultsWorkbook(const Project& project, const engine::AnalyzeResult& result) {
    const auto& quantitative = result.quantitative;
    std::vector<XlsxSheet> sheets;
    // The pointer refers into `result` and is used only during this call.
    sheets.push_back(setSheet("最小割集", result.min_cut_sets,
                              quantitative ? &quantitative->cut_set_probability : nullptr));
    sheets.push_back(setSheet("最小径集", result.min_path_sets, nullptr));
    sheets.push_back(importanceSheet(result));
    sheets.push_back(eventSheet(project));
    return buildXlsx(sheets);
}

} // namespace zorvi::ui
