// Rich text: a string with the markup the game's texts use, turned into characters that
// each carry their style. The tags:
//   <color=name> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>   (a stack; may stay open)
//   <size=N> (px) <size=Nem> <size=N%> (of the text's own size) ... </size>   (a stack)
//   <mspace=N> <mspace=Nem> ... </mspace>   every character advances by the same amount
//   <align=left|center|right> ... </align>  for the lines that start under it
//   <u> ... </u>   underline
//   <sprite=N>     an inline icon, the N-th of the text's sprite sheet
// Line breaks are "\n", "\r\n" or "\r". An unknown or malformed tag stays in the text as
// it was written. Names and keywords are matched case-insensitively.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A length given in a tag: pixels, or relative to a size the layout knows.
struct TextLength {
    enum class Unit { Pixels, Em, Percent };
    Unit unit = Unit::Pixels;
    float value = 0.0f;

    // The length in pixels, where em is `reference` pixels [px].
    float Resolve(float reference) const;
    bool operator==(const TextLength&) const = default;
};

struct RichTextStyle {
    std::optional<glm::vec4> color;          // none: the text's own colour (RGBA 0..1)
    std::optional<TextLength> size;          // none: the text's own size; em and % of it
    std::optional<TextLength> monospace;     // em of the character's size
    std::optional<TextAlignment> alignment;  // none: the text's own alignment
    bool underline = false;

    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextElement {
    enum class Kind { Character, LineBreak, Sprite };
    Kind kind = Kind::Character;
    char32_t codepoint = 0;  // Character
    int spriteIndex = 0;     // Sprite
    RichTextStyle style;
};

struct RichText {
    std::vector<RichTextElement> elements;
};

// Parses UTF-8 text with tags; bytes that are not UTF-8 become U+FFFD.
RichText ParseRichText(std::string_view utf8);
// The text exactly as written, tags included (for what players type).
RichText PlainText(std::string_view utf8);

}  // namespace engine
