#pragma once
// The results workbook: cut sets, path sets, importance and the event table of
// one analysed project, as .xlsx bytes.

#include "ui/model/project.hpp"
#include "zorvi/engine/analyze.hpp"

#include <string>
#include <string_view>

namespace zorvi::ui {

// The save dialog's single filter.
inline constexpr std::string_view kWorkbookFilterName = "Excel 工作簿";
inline constexpr std::string_view kWorkbookExtension = "xlsx";
inline constexpr std::string_view kWorkbookNameSuffix = "_数据表.xlsx";

// The suggested file name for an already sanitised base name.
std::string workbookFileName(std::string_view sanitizedBase);

// Four sheets in this order: "最小割集" and "最小径集" in the engine's order,
// "重要度" in the engine's event order, "事件对照" with one row per leaf in natural
// id order. Ids inside a set are in natural order, joined by "、". Numbers are
// numeric cells that read back as the same doubles; missing values are empty cells.
std::string buildResultsWorkbook(const Project& project, const engine::AnalyzeResult& result);

} // namespace zorvi::ui
