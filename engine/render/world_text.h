// WorldText: a line or a few lines of text standing in the scene — a price tag, a sign —
// set in the interface's font and drawn as glyph quads from its atlas, depth tested and
// blended over the opaque scene. The text lies in its object's local XY plane, reading
// along +X with +Y up, and is seen from its -Z side (as a camera looking along +Z sees
// it). It takes the interface's rich-text colour, size and alignment tags (rich_text.h);
// underlines and inline sprites are not drawn.
// The layout is worked out headless too, so its glyphs and size can be checked without a
// GPU; only drawing needs one. Text too small on screen to be read is not drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"
#include "engine/scene/component.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"

namespace engine {

class Font;

// One glyph of a world text in its object's local space.
struct WorldGlyph {
    glm::vec2 min{0.0f};         // bottom-left corner [local m]
    glm::vec2 max{0.0f};         // top-right corner [local m]
    GlyphAtlas::Rect atlasRect;  // its texels in the font's atlas
    glm::vec4 color{1.0f};
};

class WorldText : public Component {
public:
    // Glyphs are rasterised at this many pixels an em, sharp from a reading distance down
    // to the text filling a good part of the view; farther away they are filtered down.
    static constexpr float rasterSize = 32.0f;

    WorldText() = default;
    ~WorldText() override;

    // Rich text, UTF-8.
    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // The height of an em [m, 0.0005..100; default 0.1].
    float FontSize() const { return fontSize; }
    void SetFontSize(float metres);
    // The colour of text without a <color> tag [RGBA 0..1].
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value);
    // How lines line up with each other [default Center].
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value);
    // Which point of the text block sits at the object's origin: (0, 0) its bottom-left,
    // (1, 1) its top-right [default (0.5, 0.5), the centre].
    const glm::vec2& Pivot() const { return pivot; }
    void SetPivot(const glm::vec2& value);
    // Lines longer than this break at spaces [m; 0: no limit, the default].
    float MaxWidth() const { return maxWidth; }
    void SetMaxWidth(float metres);
    // On, lines never break: text wider than MaxWidth is set smaller until it fits (a label
    // on a plate) [default off].
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    // The size the text is set in: FontSize(), or less where AutoSize shrank it [m].
    float ShownFontSize();
    // Null: the game's regular font.
    void SetFont(std::shared_ptr<Font> value);
    // The font drawn with (may be null when the game's font is missing: nothing shows).
    const std::shared_ptr<Font>& ResolvedFont();

    // The glyphs as laid out now, in local metres; recomputed after a change.
    const std::vector<WorldGlyph>& Glyphs();
    // The text block's size [m] and its lines.
    glm::vec2 Size();
    int LineCount();
    // Around the glyphs, in the world.
    Bounds WorldBounds();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string text;
    float fontSize = 0.1f;
    glm::vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::Center;
    glm::vec2 pivot{0.5f};
    float maxWidth = 0.0f;
    bool autoSize = false;
    float shownSize = 0.1f;
    std::shared_ptr<Font> font;
    bool dirty = true;
    std::vector<WorldGlyph> glyphs;
    glm::vec2 size{0.0f};
    glm::vec2 glyphMin{0.0f};
    glm::vec2 glyphMax{0.0f};
    int lineCount = 0;
    int registrySlot = -1;
};

}  // namespace engine
