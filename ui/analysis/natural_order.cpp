#include "ui/analysis/natural_order.hpp"

#include <algorithm>

namespace zorvi::ui {
namespace {

struct SplitId {
    std::string_view prefix;
    std::string_view digits; // without leading zeros; may be empty for "0"
    bool hasNumber;
};

SplitId split(std::string_view id) {
    std::size_t start = id.size();
    while (start > 0 && id[start - 1] >= '0' && id[start - 1] <= '9') --start;
    std::string_view digits = id.substr(start);
    const bool hasNumber = !digits.empty();
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    return {id.substr(0, start), digits, hasNumber};
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

int naturalIdCompare(std::string_view a, std::string_view b) {
    const SplitId x = split(a);
    const SplitId y = split(b);
    // UTF-8 byte order is code point order.
    if (x.prefix != y.prefix) return sign(x.prefix.compare(y.prefix));
    if (x.hasNumber != y.hasNumber) return x.hasNumber ? 1 : -1;
    // Numbers of any length: the longer one (without leading zeros) is larger.
    if (x.digits.size() != y.digits.size()) return x.digits.size() < y.digits.size() ? -1 : 1;
    return sign(x.digits.compare(y.digits));
}

void naturalSort(std::vector<std::string>& ids) {
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return naturalIdCompare(a, b) < 0;
    });
}

} // namespace zorvi::ui
