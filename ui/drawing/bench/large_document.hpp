#pragma once
// The large document the diagram benchmarks draw.

#include "ui/document/project.hpp"

namespace zorvi::ui::bench {

// Five levels of four-input gates (1365 gates, all kinds of gate symbol)
// over 4608 basic events with Chinese labels: 5973 instances.
Project largeDocument();
inline constexpr std::size_t largeDocumentInstances = 5973;

// Sixteen chains of fourteen gates under the top event, each gate with one
// basic event: a page of about 4000 by 2000 units, so that the PNG at scale
// 2 is a large raster rather than one shrunk to the width cap.
Project deepDocument();

} // namespace zorvi::ui::bench
