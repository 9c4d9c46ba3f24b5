/*
 * Loads an OpenType font through HarfBuzz and answers questions about its glyphs and MATH table in
 * fractions of an em. fromFile() builds the blob, face and font in that order and hands all three
 * to a MathFont, which owns them until its destructor. The font's scale is its units per em, so
 * the queries get font units back and divide by unitsPerEm_, a double that keeps the division
 * fractional. After construction nothing changes, so one instance can serve many layouts.
 */
#include "ui/markdown/math/math_font.hpp"

namespace zorvi::ui::markdown::math {
namespace {

hb_direction_t direction(Stretch stretch) {
    return stretch == Stretch::Vertical ? HB_DIRECTION_BTT : HB_DIRECTION_LTR;
}

// These constants hold whole percents, not lengths: a stored 70 must become 0.7, whereas a length
// of 250 in a font of 1000 units per em becomes 0.25.
bool isPercentage(hb_ot_math_constant_t which) {
    return which == HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN ||
           which == HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN ||
           which == HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT;
}

} // namespace

std::shared_ptr<const MathFont> MathFont::fromFile(const std::string& path) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return nullptr;
    hb_face_t* face = hb_face_create(blob, 0);
    // HarfBuzz returns an empty face for data it cannot parse, so this test also turns away files
    // that are not fonts.
    if (!hb_ot_math_has_data(face)) {
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        return nullptr;
    }
    hb_font_t* font = hb_font_create(face);
    // Positions in font units; the layout scales them to pixels.
    const auto upem = static_cast<int>(hb_face_get_upem(face));
    hb_font_set_scale(font, upem, upem);
    hb_font_make_immutable(font);
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<const MathFont>(new MathFont(path, blob, face, font));
}

std::shared_ptr<const MathFont> MathFont::standard() {
    // Loaded once, on first use; if that load fails, null is returned for the rest of the process.
    static const std::shared_ptr<const MathFont> font = fromFile(ZORVI_MATH_FONT);
    return font;
}

MathFont::MathFont(std::string path, hb_blob_t* blob, hb_face_t* face, hb_font_t* font)
    : path_(std::move(path))
    , blob_(blob)
    , face_(face)
    , font_(font)
    , unitsPerEm_(hb_face_get_upem(face)) {}

MathFont::~MathFont() {
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
}

double MathFont::constant(hb_ot_math_constant_t which) const {
    const double value = hb_ot_math_get_constant(font_, which);
    return isPercentage(which) ? value / 100 : value / unitsPerEm_;
}

std::uint32_t MathFont::glyph(char32_t cp) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, cp, &glyph) ? glyph : 0;
}

GlyphMetrics MathFont::metrics(std::uint32_t glyph) const {
    // HarfBuzz heights run downwards and are negative: y_bearing 700 with height -900 gives ascent
    // 700 and descent -(700 - 900) = 200.
    hb_glyph_extents_t extents{};
    hb_font_get_glyph_extents(font_, glyph, &extents);
    return {
        .advance = hb_font_get_glyph_h_advance(font_, glyph) / unitsPerEm_,
        .ascent = extents.y_bearing / unitsPerEm_,
        .descent = -(extents.y_bearing + extents.height) / unitsPerEm_,
        .italic = hb_ot_math_get_glyph_italics_correction(font_, glyph) / unitsPerEm_,
        .topAccent = hb_ot_math_get_glyph_top_accent_attachment(font_, glyph) / unitsPerEm_,
    };
}

std::vector<GlyphVariant> MathFont::variants(std::uint32_t glyph, Stretch stretch) const {
    std::vector<hb_ot_math_glyph_variant_t> found(64);
    // Passes the capacity in and gets the number of entries written back, so at most 64 variants
    // are seen.
    unsigned count = static_cast<unsigned>(found.size());
    hb_ot_math_get_glyph_variants(font_, glyph, direction(stretch), 0, &count, found.data());
    std::vector<GlyphVariant> out;
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({found[i].glyph, found[i].advance / unitsPerEm_});
    // Puts the glyph itself first unless the font already lists it there. The result is therefore
    // never empty, and callers may use back() without a check.
    if (out.empty() || out.front().glyph != glyph) {
        const GlyphMetrics m = metrics(glyph);
        out.insert(out.begin(),
                   {glyph, stretch == Stretch::Vertical ? m.ascent + m.descent : m.advance});
    }
    return out;
}

std::vector<GlyphPart> MathFont::assembly(std::uint32_t glyph, Stretch stretch) const {
    std::vector<hb_ot_math_glyph_part_t> found(32);
    unsigned count = static_cast<unsigned>(found.size());
    hb_position_t italic = 0;
    hb_ot_math_get_glyph_assembly(font_, glyph, direction(stretch), 0, &count, found.data(),
                                  &italic);
    std::vector<GlyphPart> out;
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({
            .glyph = found[i].glyph,
            .startConnector = found[i].start_connector_length / unitsPerEm_,
            .endConnector = found[i].end_connector_length / unitsPerEm_,
            .fullAdvance = found[i].full_advance / unitsPerEm_,
            .extender = (found[i].flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) != 0,
        });
    return out;
}

double MathFont::minConnectorOverlap(Stretch stretch) const {
    return hb_ot_math_get_min_connector_overlap(font_, direction(stretch)) / unitsPerEm_;
}

} // namespace zorvi::ui::markdown::math
