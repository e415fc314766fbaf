/*
 * Lays out text in real pixels, keeps the result and turns it into quads in canvas units.
 * UpdateLayout compares a key of the layout's inputs with the last one and calls LayoutAt only
 * when they differ, trying smaller sizes when auto-size is on and the text does not fit.
 * BuildQuads, PreferredSize and LineCount all go through it and share the one stored layout. Tint,
 * opacity, vertical alignment and icons are applied only while drawing, so changing them costs no
 * new layout.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

// World canvases may count in large units (a tenth of a metre), so sizes go well below 1.
constexpr float minFontSize = 0.01f;
constexpr float maxFontSize = 2048.0f;

// Tags give pixel sizes in canvas units; the layout runs in real pixels.
RichText Parse(const std::string& text, const bool rich, const float pixelsPerUnit) {
    RichText parsed = rich ? ParseRichText(text) : PlainText(text);
    if (pixelsPerUnit == 1.0f)
        return parsed;
    for (RichTextElement& element : parsed.elements) {
        // Only sizes given in pixels are converted: 20 at 1.5 pixels per unit becomes 30. Other
        // units keep their value.
        if (element.style.size && element.style.size->unit == TextLength::Unit::Pixels) {
            element.style.size->value *= pixelsPerUnit;
        }
        if (element.style.monospace && element.style.monospace->unit == TextLength::Unit::Pixels) {
            element.style.monospace->value *= pixelsPerUnit;
        }
    }
    return parsed;
}

float Snap(const float value, const float pixelsPerUnit) {
    // At 2 pixels per unit, 10.3 becomes 20.6 pixels, rounds to 21 and comes back as 10.5.
    return std::round(value * pixelsPerUnit) / pixelsPerUnit;
}

}  // namespace

std::shared_ptr<Font> Text::DefaultFont(const FontWeight weight) {
    return GameFont(weight);
}

std::shared_ptr<Font> Text::ResolvedFont() const {
    return font ? font : DefaultFont();
}

float Text::ShownFontSize() const {
    // The shrunk size counts only while the layout was made with the present font size and
    // auto-size setting; after a change the plain font size is returned until the next layout.
    const bool current = hasLayout && laidOut.fontSize == fontSize && laidOut.autoSize == autoSize;
    return current && autoSize ? shownSize : fontSize;
}

void Text::SetFontSize(const float size) {
    // std::clamp would let NaN through, so it is refused first and the old size stays.
    if (!std::isnan(size))
        fontSize = std::clamp(size, minFontSize, maxFontSize);
}

void Text::SetAutoSize(const bool value, const float smallest) {
    autoSize = value;
    if (!std::isnan(smallest))
        minSize = std::clamp(smallest, minFontSize, maxFontSize);
}

// Changes no member, so UpdateLayout can try several sizes and keep just one. The box comes in
// canvas units and the result is in pixels.
TextLayout Text::LayoutAt(Font& shownFont, const float size, const glm::vec2 box,
                          const float pixelsPerUnit) const {
    TextLayoutSettings settings;
    settings.fontSize = size * pixelsPerUnit;
    settings.boxWidth = std::max(box.x, 0.0f) * pixelsPerUnit;
    settings.wrap = wrap;
    settings.alignment = alignment;
    // Opaque: the alpha multiplies in when drawn, so that a fade needs no new layout.
    settings.color = glm::vec4(glm::vec3(Color()), 1.0f);
    return LayoutText(shownFont, Parse(text, richText, pixelsPerUnit), settings);
}

void Text::UpdateLayout(const glm::vec2 box, const float pixelsPerUnit) {
    const std::shared_ptr<Font> shownFont = ResolvedFont();
    // The colour goes in without its alpha, matching what LayoutAt uses, so a fade leaves the key
    // equal. The font is resolved on each call, so a different font gives a new key.
    const LayoutKey key{text,     shownFont.get(), richText,
                        fontSize, minSize,         autoSize,
                        wrap,     alignment,       glm::vec4(glm::vec3(Color()), 1.0f),
                        box,      pixelsPerUnit};
    if (hasLayout && key == laidOut)
        return;
    laidOut = key;
    hasLayout = true;
    shownSize = fontSize;
    // An empty layout is stored under this key, so nothing from an earlier font stays visible.
    if (!shownFont) {
        layout = TextLayout{};
        return;
    }

    layout = LayoutAt(*shownFont, fontSize, box, pixelsPerUnit);
    const auto fits = [&](const TextLayout& candidate) {
        // Half a pixel of overflow is tolerated. The width is checked only without wrapping, since
        // wrapped lines are broken at the box's width.
        return candidate.size.y <= box.y * pixelsPerUnit + 0.5f &&
               (wrap || candidate.size.x <= box.x * pixelsPerUnit + 0.5f);
    };
    if (!autoSize || fits(layout))
        return;

    // The largest whole size that fits, or the smallest allowed when none does.
    float low = std::min(minSize, fontSize);
    float high = fontSize;
    // Laid out without testing whether it fits, so there is a layout to show even when the text
    // overflows at this size.
    TextLayout best = LayoutAt(*shownFont, low, box, pixelsPerUnit);
    float bestSize = low;
    while (high - low > 1.0f) {
        const float middle = std::floor((low + high) / 2.0f);
        TextLayout candidate = LayoutAt(*shownFont, middle, box, pixelsPerUnit);
        if (fits(candidate)) {
            low = middle;
            best = std::move(candidate);
            bestSize = middle;
        } else {
            high = middle;
        }
    }
    layout = std::move(best);
    shownSize = bestSize;
}

// Measures within the rectangle's present size, so with auto-size on it is the shrunk text that is
// measured. The layout is in pixels and is divided back into canvas units.
glm::vec2 Text::PreferredSize() {
    const RectTransform& rect = RectTransform::Of(GetSceneObject());
    const Canvas* canvas = rect.GetCanvas();
    const float pixelsPerUnit = canvas ? canvas->TextPixelsPerUnit() : 1.0f;
    UpdateLayout(rect.Rect().Size(), pixelsPerUnit);
    return layout.size / pixelsPerUnit;
}

int Text::LineCount() {
    // Called to bring the layout up to date; its result is not needed.
    PreferredSize();
    return layout.LineCount();
}

void Text::BuildQuads(UiDrawList& out, const GraphicContext& at) {
    const float scale = std::max(std::abs(at.placement.scale.x), std::abs(at.placement.scale.y));
    // Nothing would be visible at zero scale, and the divisions by pixels below would fail.
    if (scale <= 0.0f)
        return;
    // With 2 pixels per canvas unit and a scale of 1.5, text is laid out at 3 pixels per own unit.
    // A glyph 30 pixels wide is then 10 own units and 15 canvas units, which is 30 real pixels
    // again.
    const float pixels = at.textPixelsPerUnit * scale;  // per own unit
    const UiRect local = at.placement.local;
    UpdateLayout(local.Size(), pixels);
    const std::shared_ptr<Font> shownFont = ResolvedFont();
    if (!shownFont)
        return;

    // In a box 100 high, text 60 high starts 20 down for Middle and 40 for the last case. The
    // space is negative when the text is too tall: Top then spills below the box, Middle on both
    // sides and Bottom above.
    const float freeHeight = local.Height() - layout.size.y / pixels;
    const float drop = verticalAlignment == VerticalAlignment::Top      ? 0.0f
                       : verticalAlignment == VerticalAlignment::Middle ? freeHeight / 2.0f
                                                                        : freeHeight;
    const glm::vec2 origin(local.min.x, local.max.y - drop);
    // A box from the layout (pixels, y down from the top-left) into canvas space.
    const auto toCanvas = [&](const glm::vec2 position, const glm::vec2 size) {
        const glm::vec2 topLeft =
            at.placement.ToCanvas(origin + glm::vec2(position.x, -position.y) / pixels);
        // Only the corner is snapped to a pixel; the size stays as laid out, so the rounding does
        // not stretch glyphs.
        const glm::vec2 snapped(Snap(topLeft.x, at.textPixelsPerUnit),
                                Snap(topLeft.y, at.textPixelsPerUnit));
        const glm::vec2 extent = size / pixels * scale;
        return UiRect{{snapped.x, snapped.y - extent.y}, {snapped.x + extent.x, snapped.y}};
    };
    const auto shade = [&](glm::vec4 color) {
        color *= Tint();
        // The text's red, green and blue are already in the layout's colours, so only its alpha is
        // multiplied in here.
        color.a *= Color().a * at.alpha;
        return color;
    };

    UiQuad quad;
    quad.clip = at.clip;
    quad.source = UiQuad::Source::Atlas;
    GlyphAtlas& atlas = shownFont->Atlas();
    for (const GlyphQuad& glyph : layout.glyphs) {
        quad.rect = toCanvas(glyph.position, glyph.size);
        quad.uvMin = glm::vec2(glyph.atlasRect.x, glyph.atlasRect.y);
        quad.uvMax = quad.uvMin + glm::vec2(glyph.atlasRect.width, glyph.atlasRect.height);
        quad.color = shade(glyph.color);
        out.AddQuad(quad, &atlas);
    }

    quad.source = UiQuad::Source::Solid;
    for (const UnderlineQuad& line : layout.underlines) {
        quad.rect = toCanvas(line.position, line.size);
        quad.color = shade(line.color);
        out.AddQuad(quad);
    }

    quad.source = UiQuad::Source::Texture;
    for (const SpriteQuad& icon : layout.sprites) {
        // An icon with no sheet or an index outside it is left out; the space the layout gave it
        // stays empty.
        if (!sprites || icon.index < 0 || icon.index >= static_cast<int>(sprites->size()))
            continue;
        const UiSprite& sprite = (*sprites)[static_cast<std::size_t>(icon.index)];
        quad.rect = toCanvas(icon.position, icon.size);
        quad.uvMin = sprite.uvMin;
        quad.uvMax = sprite.uvMax;
        // Icons start from white, so they take the tint and the opacity but not the text's colour.
        quad.color = shade(glm::vec4(1.0f));
        out.AddQuad(quad, nullptr, sprite.texture);
    }
}

}  // namespace engine
