// The TeX math typesetter on any formula source: parsing, then layout of
// whatever parsed, inline and in display style.

#include "ui/markdown/math/math_layout.hpp"
#include "ui/markdown/math/math_parser.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvi::ui::markdown::math;
    const std::string_view tex(reinterpret_cast<const char*>(data), size);
    const ParsedMath parsed = parseMath(tex);
    if (parsed.error) return 0;
    const MathFont& font = *MathFont::standard();
    for (const bool display : {false, true})
        (void)layoutMath(parsed.list, font, {.pixelSize = 16, .display = display});
    return 0;
}
