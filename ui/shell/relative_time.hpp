#pragma once
// How long ago a recent file was saved, as the welcome page words it.

#include <string>

namespace zorvi::ui {

struct CivilDate {
    int year = 1970;
    int month = 1; // 1…12
    int day = 1;   // 1…31
};

// "刚刚", "{m} 分钟前", "{h} 小时前", "昨天", "{d} 天前", or from a week on the
// date of `savedOn` in the short Chinese form "2024/5/1". A save time in the
// future (a clock set back) reads as "刚刚".
std::string relativeSaveTime(double elapsedMs, CivilDate savedOn);

// The local calendar date of an instant given in milliseconds since the epoch.
CivilDate localDateOf(double msSinceEpoch);

} // namespace zorvi::ui
