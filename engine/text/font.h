// Font: one TrueType face (FreeType) whose glyphs are rasterised on first use into the
// font's own GlyphAtlas. Metrics scale with the size asked for; bitmaps are made at the
// nearest whole pixel size (at most 256 px) and their boxes scaled to match.
// All sizes and lengths are pixels, y up from the baseline as fonts measure it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/text/glyph_atlas.h"

namespace engine {

class Font;

// Either a font or why it could not be loaded; the caller must look at it.
struct [[nodiscard]] FontLoadResult {
    std::shared_ptr<Font> font;
    std::string error;

    explicit operator bool() const { return font != nullptr; }
};

// Lengths of a font at one size [px].
struct FontMetrics {
    float ascender = 0.0f;           // baseline to the top of the tallest letters (> 0)
    float descender = 0.0f;          // baseline to the bottom of descenders (< 0)
    float lineHeight = 0.0f;         // baseline to baseline
    float underlinePosition = 0.0f;  // centre of the underline (< 0: below the baseline)
    float underlineThickness = 0.0f;
};

// One glyph at one size [px].
struct Glyph {
    bool found = false;     // the font has this character (else its "missing" box)
    float advance = 0.0f;   // pen movement to the next character
    float bearingX = 0.0f;  // pen to the bitmap's left edge
    float bearingY = 0.0f;  // baseline up to the bitmap's top edge
    float width = 0.0f;     // bitmap box
    float height = 0.0f;
    GlyphAtlas::Rect atlasRect;  // its texels; empty for blank glyphs (space)
};

class Font {
public:
    // Loads a .ttf/.otf file.
    static FontLoadResult Load(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& FamilyName() const;
    const std::string& StyleName() const;

    bool HasGlyph(char32_t codepoint) const;
    FontMetrics Metrics(float size) const;
    // The glyph at size [px, 0..2048]; rasterised into Atlas() the first time.
    Glyph GetGlyph(char32_t codepoint, float size);
    // Extra pen movement between left and right [px, usually < 0].
    float Kerning(char32_t left, char32_t right, float size) const;

    GlyphAtlas& Atlas();
    const GlyphAtlas& Atlas() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace engine
