#pragma once

namespace zorvi::ui {

// How shared intermediate events are drawn: in full at every occurrence, or
// in full once and as transfer references elsewhere.
enum class DisplayMode { Full, Transfer };

} // namespace zorvi::ui
