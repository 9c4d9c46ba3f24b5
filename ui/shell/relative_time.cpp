#include "ui/shell/relative_time.hpp"

#include <cmath>
#include <ctime>

namespace zorvi::ui {

std::string relativeSaveTime(double elapsedMs, CivilDate savedOn) {
    const double minutes = std::floor(elapsedMs / 60000.0);
    if (minutes < 1) return "刚刚";
    if (minutes < 60) return std::to_string(static_cast<long long>(minutes)) + " 分钟前";
    const double hours = std::floor(minutes / 60.0);
    if (hours < 24) return std::to_string(static_cast<long long>(hours)) + " 小时前";
    const double days = std::floor(hours / 24.0);
    if (days == 1) return "昨天";
    if (days < 7) return std::to_string(static_cast<long long>(days)) + " 天前";
    return std::to_string(savedOn.year) + "/" + std::to_string(savedOn.month) + "/" +
           std::to_string(savedOn.day);
}

CivilDate localDateOf(double msSinceEpoch) {
    const auto seconds = static_cast<std::time_t>(std::floor(msSinceEpoch / 1000.0));
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace zorvi::ui
