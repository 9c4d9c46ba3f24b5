/*
 * Maps a character to its styled form by adding its distance from the start of its range to the
 * start of the styled range, then corrects the Latin letters whose computed place Unicode leaves
 * empty.
 */
#include "ui/markdown/math/math_alphabet.hpp"

#include <array>
#include <utility>

namespace zorvi::ui::markdown::math {
namespace {

bool isUpper(char32_t cp) {
    return cp >= U'A' && cp <= U'Z';
}
bool isLower(char32_t cp) {
    return cp >= U'a' && cp <= U'z';
}
bool isDigit(char32_t cp) {
    return cp >= U'0' && cp <= U'9';
}

// Letters whose styled forms live in the Letterlike Symbols block instead.
char32_t exception(char32_t styled) {
    constexpr auto holes = std::to_array<std::pair<char32_t, char32_t>>({
        {0x1D455, 0x210E}, // italic h
        {0x1D53A, 0x2102},
        {0x1D53F, 0x210D},
        {0x1D545, 0x2115},
        {0x1D547, 0x2119},
        {0x1D548, 0x211A},
        {0x1D549, 0x211D},
        {0x1D551, 0x2124}, // double-struck
        {0x1D49D, 0x212C},
        {0x1D4A0, 0x2130},
        {0x1D4A1, 0x2131},
        {0x1D4A3, 0x210B},
        {0x1D4A4, 0x2110},
        {0x1D4A7, 0x2112},
        {0x1D4A8, 0x2133},
        {0x1D4AD, 0x211B}, // script
    });
    for (const auto& [hole, filled] : holes)
        if (hole == styled) return filled;
    return styled;
}

// The 26 small letters directly follow the capitals. Italic h is 0x1D434 + 26 + 7 = 0x1D455, a
// hole that exception() turns into 0x210E.
char32_t latin(char32_t cp, char32_t upperStart) {
    if (isUpper(cp)) return exception(upperStart + (cp - U'A'));
    if (isLower(cp)) return exception(upperStart + 26 + (cp - U'a'));
    return cp;
}

// Alpha to omega, final sigma included, are 25 consecutive places ending at 0x1D714; the variant
// forms are scattered in the source and need their own cases.
char32_t italicGreek(char32_t cp) {
    if (cp >= U'α' && cp <= U'ω') return 0x1D6FC + (cp - U'α');
    switch (cp) {
    case U'∂':
        return 0x1D715;
    case U'ϵ':
        return 0x1D716;
    case U'ϑ':
        return 0x1D717;
    case U'ϕ':
        return 0x1D719;
    case U'ϱ':
        return 0x1D71A;
    case U'ϖ':
        return 0x1D71B;
    default:
        return cp;
    }
}

} // namespace

char32_t styledCodepoint(char32_t cp, Alphabet alphabet) {
    switch (alphabet) {
    case Alphabet::Normal:
        return isUpper(cp) || isLower(cp) ? latin(cp, 0x1D434) : italicGreek(cp);
    case Alphabet::Italic:
        return latin(cp, 0x1D434);
    case Alphabet::Bold:
        return isDigit(cp) ? 0x1D7CE + (cp - U'0') : latin(cp, 0x1D400);
    case Alphabet::Blackboard:
        return isDigit(cp) ? 0x1D7D8 + (cp - U'0') : latin(cp, 0x1D538);
    case Alphabet::Calligraphic:
        // Small letters stay as they are, so the table of holes lists script capitals only.
        return isUpper(cp) ? latin(cp, 0x1D49C) : cp;
    case Alphabet::Roman:
        // Upright letters are the ordinary code points.
        return cp;
    }
    return cp;
}

} // namespace zorvi::ui::markdown::math
