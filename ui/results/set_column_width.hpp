#pragma once
// How wide the members column of a set table must be to show every set in
// full, so that a set of hundreds of events scrolls instead of being cut off.

#include "zorvi/engine/set_family.hpp"

#include <QFont>
#include <QString>

namespace zorvi::ui {

// The width of the widest set, its ids joined by `separator` and drawn as the
// cells draw them (trailing digits as a subscript), without padding.
double widestSetWidth(const engine::SetFamily& sets, const QString& separator, const QFont& font);

} // namespace zorvi::ui
