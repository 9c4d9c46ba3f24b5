#pragma once
// What a model can do, judged from its identifier alone: whether images may be
// attached, and whether the "思考" toggle applies.

#include <string_view>

namespace zorvi::ui::ai {

// Both trim and lower-case the identifier first; an empty one answers false.
bool supportsImages(std::string_view model);
bool supportsThinking(std::string_view model);

} // namespace zorvi::ui::ai
