/*
 * Paints a grid of labels into one image and tells where each lies in it. Draw sizes the image,
 * leaves the first slot white and paints each design in layers, ground and stripes, then mark,
 * then name, before copying it to the right half of its cell. One kerned width sum serves fitting
 * and centring, and drawing steps by the same amounts, so text lands where it was measured. Cell
 * and PlainUv work from the image's size, and Draw takes its own positions from Cell.
 */
#include "game/content/label_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/text/font.h"
#include "lib/text/utf8.h"

namespace game {
namespace {

constexpr int AtlasWidth = 2048;
constexpr int CellWidth = LabelAtlas::DesignWidth * 2;
constexpr int CellHeight = LabelAtlas::DesignHeight;
constexpr int Stripe = 10;
// The name's box inside a design [px].
constexpr int TextLeft = int(LabelAtlas::DesignWidth * LabelAtlas::MarkFraction) + 4;
// With the left edge at int(76.8) + 4 = 80 and the right at 248, names get 168 px across; rows 14
// to 114 give 100 px down.
constexpr int TextRight = LabelAtlas::DesignWidth - 8;
constexpr int TextTop = Stripe + 4;
constexpr int TextBottom = CellHeight - Stripe - 4;
// Name sizes tried, largest first [px].
constexpr float NameSizes[] = {40.0f, 36.0f, 32.0f, 28.0f, 25.0f, 22.0f, 19.0f, 17.0f};
// LayOutName measures at this one size and scales the widths, so trying a size needs no glyphs of
// that size.
constexpr float MeasureSize = 40.0f;

// Alpha is forced to 1. Clamping before the scaling keeps channels from wrapping round, and the
// added 0.5 rounds to nearest: 0.5 becomes 128.
glm::u8vec4 Bytes(const glm::vec4& color) {
    return glm::u8vec4(glm::clamp(glm::vec4(glm::vec3(color), 1.0f), 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The weights sum to 1: pure green gives 0.7152 and so gets dark ink, pure red 0.2126 and gets
// white.
float Luminance(const glm::vec4& color) {
    return glm::dot(glm::vec3(color), glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

// Dark print on a light ground, white on a dark one.
glm::vec4 InkFor(const glm::vec4& ground) {
    return Luminance(ground) > 0.5f ? glm::vec4(0.08f, 0.08f, 0.1f, 1.0f) : glm::vec4(1.0f);
}

// A canvas of one design inside the atlas image.
struct Canvas {
    engine::Image& image;
    int x0;
    int y0;

    void Blend(const int x, const int y, const glm::vec4& color, const float amount) const {
        // Clipping to the one design keeps long names and glyph edges out of the neighbouring
        // cells.
        if (x < 0 || y < 0 || x >= LabelAtlas::DesignWidth || y >= CellHeight || amount <= 0.0f)
            return;
        const glm::vec4 under = glm::vec4(image.At(x0 + x, y0 + y)) / 255.0f;
        image.Set(x0 + x, y0 + y, Bytes(glm::mix(under, color, std::min(amount, 1.0f))));
    }
    void Fill(const int top, const int bottom, const glm::vec4& color) const {
        const glm::u8vec4 bytes = Bytes(color);
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < LabelAtlas::DesignWidth; ++x)
                image.Set(x0 + x, y0 + y, bytes);
    }
};

// The brand mark's outline: signed distance [px, < 0 inside] of one of a few shapes.
float MarkDistance(const int kind, const glm::vec2 p, const float radius) {
    switch (kind % 3) {
        case 0:
            return glm::length(p) - radius;
        case 1:
            return (std::abs(p.x) + std::abs(p.y)) * 0.7071f - radius * 0.82f;
        default: {
            // A square with corners rounded by 6 px: for radius 34 the core reaches 26.52 px from
            // the centre and the edge 32.52 px.
            const glm::vec2 d = glm::abs(p) - glm::vec2(radius * 0.78f);
            return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - 6.0f;
        }
    }
}

// Takes the first character after each space or hyphen, two at most: "oat-milk bar" gives "OM".
// Letters outside a to z keep their case.
std::u32string Initials(const std::u32string& name) {
    std::u32string initials;
    bool start = true;
    for (const char32_t c : name) {
        if (c == U' ' || c == U'-') {
            start = true;
            continue;
        }
        if (start && initials.size() < 2)
            initials += c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
        start = false;
    }
    return initials;
}

float Advance(engine::Font& font, const std::u32string_view text, const float size) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += font.GetGlyph(text[i], size).advance;
        if (i > 0)
            width += font.Kerning(text[i - 1], text[i], size);
    }
    return width;
}

// Draws text with its baseline's left end at (x, baseline) [px].
void DrawRun(const Canvas& canvas, engine::Font& font, const std::u32string_view text,
             const float size, float x, const int baseline, const glm::vec4& ink) {
    const engine::GlyphAtlas& atlas = font.Atlas();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
            x += font.Kerning(text[i - 1], text[i], size);
        const engine::Glyph glyph = font.GetGlyph(text[i], size);
        const engine::GlyphAtlas::Rect& rect = glyph.atlasRect;
        // The pen x stays fractional and just the pixel position is rounded, so rounding errors do
        // not add up along the line.
        const int left = int(std::lround(x + glyph.bearingX));
        const int top = baseline - int(std::lround(glyph.bearingY));
        const std::span<const std::uint8_t> texels = atlas.Pixels();
        for (int row = 0; row < rect.height; ++row)
            for (int column = 0; column < rect.width; ++column) {
                const std::uint8_t coverage =
                    texels[std::size_t(rect.y + row) * atlas.Width() + rect.x + column];
                canvas.Blend(left + column, top + row, ink, float(coverage) / 255.0f);
            }
        x += glyph.advance;
    }
}

// The name broken into at most two lines that fit the text box, at the largest size that
// lets them; the smallest size (clipped) when nothing fits.
struct NameLayout {
    std::vector<std::u32string> lines;
    float size = NameSizes[std::size(NameSizes) - 1];
};

NameLayout LayOutName(engine::Font& font, const std::u32string& name) {
    std::vector<std::u32string> words;
    std::u32string word;
    for (const char32_t c : name) {
        if (c == U' ') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    const float boxWidth = float(TextRight - TextLeft);
    const float boxHeight = float(TextBottom - TextTop);
    const float lineShare = font.Metrics(MeasureSize).lineHeight / MeasureSize;
    NameLayout best;
    // Stops at the first size that fits: a word 200 px wide at 40 is 180 at 36, too wide for 168,
    // but 160 at 32. An empty name has no lines and fits at once.
    for (const float size : NameSizes) {
        const float scale = size / MeasureSize;
        std::vector<std::u32string> lines;
        for (const std::u32string& next : words) {
            std::u32string joined = lines.empty() ? next : lines.back() + U" " + next;
            // Words are packed greedily and not split; one too wide still gets its own line, and
            // the check below rejects that size.
            if (!lines.empty() && Advance(font, joined, MeasureSize) * scale <= boxWidth)
                lines.back() = std::move(joined);
            else
                lines.push_back(next);
        }
        const bool fits = lines.size() <= 2 &&
                          float(lines.size()) * lineShare * size <= boxHeight &&
                          std::all_of(lines.begin(), lines.end(), [&](const std::u32string& line) {
                              return Advance(font, line, MeasureSize) * scale <= boxWidth;
                          });
        // Stored on each pass, so the smallest size remains when none fits; the move must follow
        // the test that reads the lines.
        best = {std::move(lines), size};
        if (fits)
            break;
    }
    if (best.lines.size() > 2)
        best.lines.resize(2);
    return best;
}

void DrawName(const Canvas& canvas, engine::Font& font, const std::u32string& name,
              const glm::vec4& ink) {
    const NameLayout layout = LayOutName(font, name);
    const engine::FontMetrics metrics = font.Metrics(layout.size);
    const float block = float(layout.lines.size()) * metrics.lineHeight;
    float top = float(TextTop + TextBottom) * 0.5f - block * 0.5f;
    for (const std::u32string& line : layout.lines) {
        const float width = Advance(font, line, layout.size);
        const float x = float(TextLeft + TextRight) * 0.5f - width * 0.5f;
        const float baseline =
            top + (metrics.lineHeight - (metrics.ascender + metrics.descender)) * 0.5f +
            metrics.ascender;
        // A line wider than the box starts at its left edge, clear of the mark, and Blend cuts it
        // at the design's right edge.
        DrawRun(canvas, font, line, layout.size, std::max(x, float(TextLeft)),
                int(std::lround(baseline)), ink);
        top += metrics.lineHeight;
    }
}

void DrawMark(const Canvas& canvas, engine::Font* font, const LabelDesign& design,
              const std::u32string& name) {
    const glm::vec2 center(float(LabelAtlas::DesignWidth) * LabelAtlas::MarkFraction * 0.5f,
                           float(CellHeight) * 0.5f);
    const float radius = 34.0f;
    // A name keeps its shape within a run, but the standard fixes no hash values, so another
    // library may pick another shape.
    const int kind = int(std::hash<std::string>{}(design.name) % 3);
    const glm::vec4 rim = InkFor(design.band);
    for (int y = int(center.y - radius - 4); y <= int(center.y + radius + 4); ++y)
        for (int x = int(center.x - radius - 4); x <= int(center.x + radius + 4); ++x) {
            const float d = MarkDistance(kind, glm::vec2(float(x), float(y)) - center, radius);
            // The rim reaches out to d = 1.5 and the brand colour covers it from d = -1.5 inwards,
            // each fading over one pixel; at d = -2 the brand covers half.
            canvas.Blend(x, y, rim, glm::clamp(1.5f - d, 0.0f, 1.0f));
            canvas.Blend(x, y, design.brand, glm::clamp(-1.5f - d, 0.0f, 1.0f));
        }
    if (!font)
        return;
    const std::u32string initials = Initials(name);
    const float size = initials.size() > 1 ? 26.0f : 34.0f;
    const float width = Advance(*font, initials, size);
    const engine::FontMetrics metrics = font->Metrics(size);
    // Rows grow downwards, so the baseline goes below the centre by half the assumed letter
    // height: ascender 25 gives 18 * 0.5 = 9 px.
    const float baseline = center.y + (metrics.ascender * 0.72f) * 0.5f;
    DrawRun(canvas, *font, initials, size, center.x - width * 0.5f, int(std::lround(baseline)),
            InkFor(design.brand));
}

void DrawDesign(const Canvas& canvas, engine::Font* font, const LabelDesign& design) {
    const std::u32string name = text::ToCodePoints(design.name);
    canvas.Fill(0, CellHeight, design.band);
    canvas.Fill(0, Stripe, design.brand);
    canvas.Fill(CellHeight - Stripe, CellHeight, design.brand);
    DrawMark(canvas, font, design, name);
    if (font)
        DrawName(canvas, *font, name, InkFor(design.band));
}

}  // namespace

LabelAtlas LabelAtlas::Draw(const std::span<const LabelDesign> designs, engine::Font* font) {
    LabelAtlas atlas;
    atlas.count = designs.size();
    atlas.columns = AtlasWidth / CellWidth;
    // Rounds up with the white slot counted: 7 designs give (7 + 1 + 3) / 4 = 2 rows, 8 give 3,
    // and none still gives 1.
    const int rows = int((designs.size() + 1 + std::size_t(atlas.columns) - 1) / atlas.columns);
    atlas.image = engine::Image(AtlasWidth, rows * CellHeight);
    // Slot 0 is plain white, for the parts that carry no print.
    std::fill(atlas.image.pixels.begin(), atlas.image.pixels.end(), std::uint8_t{255});
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const LabelCell cell = atlas.Cell(i);
        const int x0 = int(std::lround(cell.min.x * AtlasWidth));
        const int y0 = int(std::lround(cell.min.y * float(atlas.image.height)));
        DrawDesign(Canvas{atlas.image, x0, y0}, font, designs[i]);
        for (int y = 0; y < CellHeight; ++y) {
            // Pixels take 4 bytes; the source and target halves of the row touch without
            // overlapping.
            const auto row = atlas.image.pixels.begin() +
                             std::ptrdiff_t((std::size_t(y0 + y) * AtlasWidth + x0) * 4);
            std::copy(row, row + DesignWidth * 4, row + DesignWidth * 4);
        }
    }
    return atlas;
}

LabelCell LabelAtlas::Cell(const std::size_t index) const {
    if (index >= count || image.IsEmpty())
        return {};
    // The shift skips the white slot: index 4 is slot 5, column 1 of row 1, which in a 2048 by 256
    // image spans (0.25, 0.5) to (0.5, 1).
    const std::size_t slot = index + 1;
    const glm::vec2 size(float(CellWidth) / float(image.width),
                         float(CellHeight) / float(image.height));
    const glm::vec2 min(float(slot % std::size_t(columns)) * size.x,
                        float(slot / std::size_t(columns)) * size.y);
    return {min, min + size};
}

glm::vec2 LabelAtlas::PlainUv() const {
    if (image.IsEmpty())
        return glm::vec2(0.0f);
    // The middle of the white slot, pixel (256, 64), keeps filtered lookups well away from the
    // printed cells.
    return {float(CellWidth) * 0.5f / float(image.width),
            float(CellHeight) * 0.5f / float(image.height)};
}

}  // namespace game
