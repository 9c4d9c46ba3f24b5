#pragma once
// An OpenType math font read through HarfBuzz: its MATH constants, glyph
// metrics, italic corrections, accent attachments, and the larger variants
// and part assemblies it offers for stretchy delimiters and radicals. Lengths
// are in em; percentages (the script scale-downs, the radical degree's raise)
// are fractions of one.

#include <cstdint>
#include <hb-ot.h>
#include <memory>
#include <string>
#include <vector>

namespace zorvi::ui::markdown::math {

struct GlyphMetrics {
    double advance = 0;
    double ascent = 0;  // ink above the baseline
    double descent = 0; // ink below it
    double italic = 0;
    double topAccent = 0; // where an accent above is centred
};

struct GlyphVariant {
    std::uint32_t glyph = 0;
    double advance = 0;
};

struct GlyphPart {
    std::uint32_t glyph = 0;
    double startConnector = 0;
    double endConnector = 0;
    double fullAdvance = 0;
    bool extender = false;
};

enum class Stretch { Vertical, Horizontal };

class MathFont {
public:
    // Null when the file cannot be read or carries no MATH table.
    static std::shared_ptr<const MathFont> fromFile(const std::string& path);
    // Latin Modern Math, shared by every formula of the process.
    static std::shared_ptr<const MathFont> standard();

    MathFont(const MathFont&) = delete;
    MathFont& operator=(const MathFont&) = delete;
    ~MathFont();

    const std::string& path() const { return path_; }
    double constant(hb_ot_math_constant_t which) const;
    // 0 when the font has no glyph for `cp`.
    std::uint32_t glyph(char32_t cp) const;
    GlyphMetrics metrics(std::uint32_t glyph) const;
    // Bigger forms, the glyph itself first.
    std::vector<GlyphVariant> variants(std::uint32_t glyph, Stretch stretch) const;
    // Parts from bottom to top (left to right); empty when the glyph has none.
    std::vector<GlyphPart> assembly(std::uint32_t glyph, Stretch stretch) const;
    double minConnectorOverlap(Stretch stretch) const;

private:
    MathFont(std::string path, hb_blob_t* blob, hb_face_t* face, hb_font_t* font);

    std::string path_;
    hb_blob_t* blob_;
    hb_face_t* face_;
    hb_font_t* font_;
    double unitsPerEm_;
};

} // namespace zorvi::ui::markdown::math
