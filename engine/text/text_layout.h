// Text layout: rich text set in a font at a size, broken into lines within a box and
// aligned, as quads a renderer can draw — glyphs from the font's atlas with their
// colours, underline bars and placeholders for inline sprites. Works without a GPU.
// Coordinates are pixels from the top-left of the text box, y down.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"

namespace engine {

struct TextLayoutSettings {
    float fontSize = 36.0f;  // the text's own size [px, 0..2048]; em and % refer to it
    float boxWidth = 0.0f;   // [px]; 0: no box, lines are as long as their text
    bool wrap = true;        // break lines wider than boxWidth at spaces (or anywhere)
    TextAlignment alignment = TextAlignment::Left;
    glm::vec4 color{1.0f};  // the text's own colour [RGBA 0..1]
};

struct GlyphQuad {
    glm::vec2 position{0.0f};  // top-left of the bitmap [px]
    glm::vec2 size{0.0f};      // [px]
    GlyphAtlas::Rect atlasRect;
    glm::vec4 color{1.0f};
    char32_t codepoint = 0;
    int line = 0;
};

struct UnderlineQuad {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
};

// Where an inline icon goes: a square one character size high, centred on the line.
struct SpriteQuad {
    int index = 0;
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    int line = 0;
};

struct TextLine {
    float top = 0.0f;       // [px]
    float baseline = 0.0f;  // [px]
    float height = 0.0f;    // to the next line's top [px]
    float left = 0.0f;      // where the line starts after alignment [px]
    float width = 0.0f;     // without trailing spaces [px]
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<UnderlineQuad> underlines;
    std::vector<SpriteQuad> sprites;
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};  // widest line by the height of all lines [px]

    int LineCount() const { return static_cast<int>(lines.size()); }
};

// Lays text out in font; rasterises glyphs the font had not yet needed.
TextLayout LayoutText(Font& font, const RichText& text, const TextLayoutSettings& settings);

}  // namespace engine
