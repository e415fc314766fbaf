// Text: the text widget — rich text (rich_text.h) set in a font inside its rectangle,
// with a size, horizontal and vertical alignment, wrapping, a colour and, optionally, a
// size that shrinks until the text fits. Glyphs are laid out at the pixels the canvas
// really shows (so text stays sharp at 1280 x 720 and on world canvases) and drawn from
// the font's atlas; the layout is kept until something it depends on changes. Without
// a font of its own it uses DejaVu Sans.
#pragma once

#include <memory>
#include <string>

#include "engine/text/font_locator.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

class Text : public Graphic {
public:
    enum class VerticalAlignment { Top, Middle, Bottom };

    Text() = default;
    explicit Text(std::string text) : text(std::move(text)) {}

    // The game's font, loaded once; null (and one error in the log) when it is missing.
    static std::shared_ptr<Font> DefaultFont(FontWeight weight = FontWeight::Regular);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // Tags are markup (default); off, the text shows as typed (what players enter).
    bool RichText() const { return richText; }
    void SetRichText(bool value) { richText = value; }
    // Null: DefaultFont(Regular).
    const std::shared_ptr<Font>& GetFont() const { return font; }
    void SetFont(std::shared_ptr<Font> value) { font = std::move(value); }
    // The font drawn with: its own or the default one (may be null).
    std::shared_ptr<Font> ResolvedFont() const;
    // [canvas units, 0.01..2048; default 36]
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    VerticalAlignment GetVerticalAlignment() const { return verticalAlignment; }
    void SetVerticalAlignment(VerticalAlignment value) { verticalAlignment = value; }
    // Breaks lines at the rectangle's width [default true].
    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { wrap = value; }
    // Shrinks from FontSize() down to minSize until the text fits its rectangle.
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value, float minSize = 12.0f);
    // The icons of <sprite=N>; none: those are left blank.
    void SetSpriteSheet(std::shared_ptr<const UiSpriteSheet> sheet) { sprites = std::move(sheet); }

    // The size the text takes at its rectangle's width [canvas units].
    glm::vec2 PreferredSize();
    // The font size the text is set in: FontSize(), or less where AutoSize shrank it at
    // the last layout [canvas units].
    float ShownFontSize() const;
    int LineCount();

    void BuildQuads(UiDrawList& out, const GraphicContext& at) override;

private:
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        bool richText = true;
        float fontSize = 0.0f;
        float minSize = 0.0f;
        bool autoSize = false;
        bool wrap = true;
        TextAlignment alignment = TextAlignment::Left;
        glm::vec4 color{1.0f};
        glm::vec2 box{0.0f};
        float pixelsPerUnit = 1.0f;
        bool operator==(const LayoutKey&) const = default;
    };

    // Brings the layout up to date for a box [canvas units] at a pixel density.
    void UpdateLayout(glm::vec2 box, float pixelsPerUnit);
    TextLayout LayoutAt(Font& shownFont, float size, glm::vec2 box, float pixelsPerUnit) const;

    std::string text;
    bool richText = true;
    std::shared_ptr<Font> font;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
    bool autoSize = false;
    float minSize = 12.0f;
    std::shared_ptr<const UiSpriteSheet> sprites;

    LayoutKey laidOut;
    bool hasLayout = false;
    TextLayout layout;  // in pixels at laidOut.pixelsPerUnit
    float shownSize = 36.0f;
};

}  // namespace engine
