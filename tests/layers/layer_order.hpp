#pragma once
// The layers of the program as the build adds them, and the includes of a
// source file that reach into a layer added later than its own.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::layers {

// The folders of every add_subdirectory() in the listing, in order of
// appearance: lowest layer first.
std::vector<std::string> folderOrder(std::string_view cmakeLists);

// The paths of the quoted includes (#include "…") in a source file.
std::vector<std::string> quotedIncludes(std::string_view source);

// The folder of `path` (relative to the source root, or an include path): the
// longest folder of `order` that it lies in. The engine's public headers
// ("zorvi/engine/…") belong to "engine". Empty when none does.
std::string folderOf(std::string_view path, const std::vector<std::string>& order);

// The includes of the file at `path` that lie in a folder added after the
// file's own.
std::vector<std::string> upwardIncludes(std::string_view path, std::string_view source,
                                        const std::vector<std::string>& order);

} // namespace zorvi::layers
