/*
 * Lays text out as quads in the object's local XY plane, in metres. Setters only store a value and
 * mark the layout dirty; the getters for glyphs, size, line count, shown font size and bounds call
 * Refresh first, which redoes the work once however many setters ran. The font is resolved during
 * that refresh, and the object's transform is applied only to the bounds, so moving the object
 * needs no new layout.
 */
#include "engine/render/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_registry.h"
#include "engine/scene/transform.h"
#include "engine/text/font.h"
#include "engine/text/font_locator.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

// Above zero because Refresh divides by the font size.
constexpr float minFontSize = 0.0005f;
constexpr float maxFontSize = 100.0f;

float Finite(const float value, const float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

WorldText::~WorldText() {
    RenderRegistry::Instance().worldTexts.Remove(registrySlot);
}

void WorldText::SetText(std::string value) {
    // Setting the same text every frame costs no new layout.
    if (value == text)
        return;
    text = std::move(value);
    dirty = true;
}

void WorldText::SetFontSize(const float metres) {
    // NaN or infinity keeps the present size, since clamp would let NaN through.
    fontSize = std::clamp(Finite(metres, fontSize), minFontSize, maxFontSize);
    dirty = true;
}

void WorldText::SetColor(const glm::vec4& value) {
    color = glm::clamp(value, 0.0f, 1.0f);
    dirty = true;
}

void WorldText::SetAlignment(const TextAlignment value) {
    alignment = value;
    dirty = true;
}

void WorldText::SetPivot(const glm::vec2& value) {
    pivot = glm::vec2(Finite(value.x, 0.5f), Finite(value.y, 0.5f));
    dirty = true;
}

void WorldText::SetMaxWidth(const float metres) {
    // Zero means no limit, and negative or non-finite widths become zero.
    maxWidth = std::max(Finite(metres, 0.0f), 0.0f);
    dirty = true;
}

void WorldText::SetAutoSize(const bool value) {
    autoSize = value;
    dirty = true;
}

float WorldText::ShownFontSize() {
    Refresh();
    return shownSize;
}

void WorldText::SetFont(std::shared_ptr<Font> value) {
    font = std::move(value);
    dirty = true;
}

const std::shared_ptr<Font>& WorldText::ResolvedFont() {
    // The game's font is kept from its first use, so later calls return the same one until SetFont
    // replaces it.
    if (!font)
        font = GameFont();
    return font;
}

const std::vector<WorldGlyph>& WorldText::Glyphs() {
    Refresh();
    return glyphs;
}

glm::vec2 WorldText::Size() {
    Refresh();
    return size;
}

int WorldText::LineCount() {
    Refresh();
    return lineCount;
}

Bounds WorldText::WorldBounds() {
    Refresh();
    // Encloses the visible glyph quads, which can differ from the block that Size measures.
    const Bounds local = Bounds::FromMinMax(glm::vec3(glyphMin, 0.0f), glm::vec3(glyphMax, 0.0f));
    return local.Transformed(GetTransform().LocalToWorldMatrix());
}

// Laid out in raster pixels (y down from the block's top-left), then scaled to metres.
void WorldText::Refresh() {
    if (!dirty)
        return;
    // Cleared before the early returns below, so empty text also counts as laid out, with all
    // results reset to zero.
    dirty = false;
    glyphs.clear();
    size = glyphMin = glyphMax = glm::vec2(0.0f);
    lineCount = 0;
    shownSize = fontSize;
    Font* shown = ResolvedFont().get();
    if (shown == nullptr || text.empty())
        return;
    TextLayoutSettings settings;
    settings.fontSize = rasterSize;
    // Auto-sized text never breaks, so it needs no box: lined up in one as wide as
    // MaxWidth, a short line would sit off the pivot by the width it leaves free.
    settings.boxWidth = autoSize ? 0.0f : maxWidth * rasterSize / fontSize;
    settings.wrap = maxWidth > 0.0f && !autoSize;
    settings.alignment = alignment;
    settings.color = color;
    const TextLayout layout = LayoutText(*shown, ParseRichText(text), settings);
    // The raster size stays; only the metres a pixel stands for shrink.
    const float widest = layout.size.x * fontSize / rasterSize;
    // Shrinks only text that is too wide, never enlarges it. With a font size of 0.2, a maximum
    // width of 1 and a widest line of 1.6, the shown size is 0.2 * 1 / 1.6 = 0.125.
    if (autoSize && maxWidth > 0.0f && widest > maxWidth)
        shownSize = fontSize * maxWidth / widest;
    const float metresPerPixel = shownSize / rasterSize;
    lineCount = layout.LineCount();
    size = layout.size * metresPerPixel;
    const glm::vec2 origin = pivot * layout.size;  // from the block's bottom-left [px]
    // Moves the pivot to the origin and turns y upwards. For a 200 x 40 block with pivot (0.5,
    // 0.5) the origin is (100, 20), so pixel (0, 0) lands at (-100, 20) before scaling.
    const auto local = [&](const glm::vec2 pixel) {
        return glm::vec2(pixel.x - origin.x, layout.size.y - pixel.y - origin.y) * metresPerPixel;
    };
    glyphs.reserve(layout.glyphs.size());
    for (const GlyphQuad& quad : layout.glyphs) {
        // Quads without a picture in the atlas have nothing to draw, so there can be fewer glyphs
        // here than in the layout.
        if (quad.atlasRect.Empty())
            continue;
        const glm::vec2 topLeft = local(quad.position);
        const glm::vec2 bottomRight = local(quad.position + quad.size);
        // With y now upwards, the minimum corner takes its y from the bottom right and the maximum
        // from the top left.
        glyphs.push_back(
            {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}, quad.atlasRect, quad.color});
    }
    if (glyphs.empty())
        return;
    // Starts from a real glyph, because starting from zero would stretch the box to the pivot even
    // when no glyph is near it.
    glyphMin = glyphs.front().min;
    glyphMax = glyphs.front().max;
    for (const WorldGlyph& glyph : glyphs) {
        glyphMin = glm::min(glyphMin, glyph.min);
        glyphMax = glm::max(glyphMax, glyph.max);
    }
}

void WorldText::OnEnable() {
    RenderRegistry::Instance().worldTexts.Add(*this, registrySlot);
}

void WorldText::OnDisable() {
    RenderRegistry::Instance().worldTexts.Remove(registrySlot);
}

}  // namespace engine
