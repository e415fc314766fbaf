/*
 * Turns UTF-8 text into a flat list of elements, each stamped with a copy of the style in force
 * where it stood. Parser walks the bytes once: a '<' is offered to TryTag, which splits the tag
 * and applies it to the open styles, and what is left becomes line breaks or decoded characters.
 * Everything goes out through Emit, which adds the style. A refused tag changes neither the
 * position nor the styles, so its '<' comes out as an ordinary character and reading goes on
 * behind it.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A '<' with no '>' this close behind is text, not a tag.
constexpr std::size_t kMaxTagLength = 64;

// The code point at pos, moving pos past it; malformed bytes give U+FFFD, one at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    // The position moves past the lead byte first, so a bad lead or a sequence cut short uses up
    // one byte and decoding resumes at the next: E2 82 41 gives U+FFFD twice, then 'A'.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t codepoint = 0;
    // The least value that needs this many bytes; anything lower is an overlong form and is
    // refused below.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, codepoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codepoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codepoint = lead & 0x07, smallest = 0x10000;
    } else {
        return kReplacement;
    }
    std::size_t next = pos;
    for (int i = 0; i < extra; ++i, ++next) {
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    // From here the whole sequence is used up, so one that is well shaped but not allowed, such as
    // C0 80, gives a single U+FFFD.
    pos = next;
    const bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
    if (codepoint < smallest || codepoint > 0x10FFFF || surrogate) {
        return kReplacement;
    }
    return codepoint;
}

// Changes ASCII letters only and ignores the locale; bytes of longer UTF-8 sequences pass through
// as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWithWord(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           SameWord(text.substr(text.size() - suffix.size()), suffix);
}

struct NamedColor {
    std::string_view name;
    glm::vec4 color;
};

// Channels are n / 255, as ParseHexColor computes them, so "orange" equals "#FF8000" exactly.
constexpr std::array<NamedColor, 11> kNamedColors = {{
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
    {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1.0f}},
    {"grey", {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}},
    {"gray", {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}},
    {"lightblue", {173.0f / 255.0f, 216.0f / 255.0f, 230.0f / 255.0f, 1.0f}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = Lower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<glm::vec4> ParseHexColor(std::string_view value) {
    // The length test keeps both digit reads below inside value: 7 characters give three rounds, 9
    // give four. With three, alpha stays at 1.
    if (value.size() != 7 && value.size() != 9) {
        return std::nullopt;
    }
    std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        const int high = HexDigit(value[1 + 2 * i]);
        const int low = HexDigit(value[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<glm::vec4> ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        return ParseHexColor(value);
    }
    for (const NamedColor& named : kNamedColors) {
        if (SameWord(value, named.name)) {
            return named.color;
        }
    }
    return std::nullopt;
}

// A plain decimal number, all of value, not negative.
std::optional<float> ParseNumber(std::string_view value) {
    float number = 0.0f;
    const char* end = value.data() + value.size();
    // The fixed format takes no exponent, and from_chars skips no blanks and takes no plus sign.
    // It does read "inf" and "nan", hence the test for a finite number; stop must reach the end,
    // or "12px" would pass as 12.
    const auto [stop, error] = std::from_chars(value.data(), end, number, std::chars_format::fixed);
    if (error != std::errc{} || stop != end || !std::isfinite(number) || number < 0.0f) {
        return std::nullopt;
    }
    return number;
}

// "N", "Nem" and, when allowed, "N%".
std::optional<TextLength> ParseLength(std::string_view value, bool allowPercent) {
    TextLength length;
    // The unit is cut off and the rest must be a number: "1.5em" gives 1.5 Em, while a bare "em"
    // leaves nothing and fails. Where percent is not allowed, the '%' stays in value and
    // ParseNumber refuses it.
    if (EndsWithWord(value, "em")) {
        length.unit = TextLength::Unit::Em;
        value.remove_suffix(2);
    } else if (allowPercent && !value.empty() && value.back() == '%') {
        length.unit = TextLength::Unit::Percent;
        value.remove_suffix(1);
    }
    const std::optional<float> number = ParseNumber(value);
    if (!number) {
        return std::nullopt;
    }
    length.value = *number;
    return length;
}

std::optional<TextAlignment> ParseAlignment(std::string_view value) {
    if (SameWord(value, "left")) {
        return TextAlignment::Left;
    }
    if (SameWord(value, "center")) {
        return TextAlignment::Center;
    }
    if (SameWord(value, "right")) {
        return TextAlignment::Right;
    }
    return std::nullopt;
}

struct Tag {
    bool closing = false;
    std::string_view name;
    std::optional<std::string_view> value;
};

// What is between '<' and '>': "/name", "name" or "name=value" with a non-empty value.
std::optional<Tag> SplitTag(std::string_view inside) {
    Tag tag;
    if (!inside.empty() && inside[0] == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    const std::size_t equals = inside.find('=');
    // Without '=' the position is npos and substr takes all that is left. Requiring letters only
    // keeps texts such as "<3>" or "< b >" from being read as tags.
    tag.name = inside.substr(0, equals);
    if (tag.name.empty() || !std::all_of(tag.name.begin(), tag.name.end(), [](char c) {
            return Lower(c) >= 'a' && Lower(c) <= 'z';
        })) {
        return std::nullopt;
    }
    if (equals != std::string_view::npos) {
        tag.value = inside.substr(equals + 1);
        if (tag.value->empty()) {
            return std::nullopt;
        }
    }
    return tag;
}

// Holds the styles open at the current position. One Parser serves one text: Parse moves the
// result out and does not reset the styles.
class Parser {
public:
    // Tags are read only when withTags; line breaks always break.
    RichText Parse(std::string_view text, bool withTags) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            // TryTag moves pos only when it succeeds. Otherwise the '<' falls through to
            // DecodeUtf8, which takes at least one byte, so the loop always advances.
            if (withTags && text[pos] == '<' && TryTag(text, pos)) {
                continue;
            }
            if (text[pos] == '\r' || text[pos] == '\n') {
                const bool pair =
                    text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
                pos += pair ? 2 : 1;
                Emit(RichTextElement{.kind = RichTextElement::Kind::LineBreak});
                continue;
            }
            AddCharacter(DecodeUtf8(text, pos));
        }
        // The result is a member, so without the move it would be copied.
        return std::move(result);
    }

private:
    void AddCharacter(char32_t codepoint) {
        // Tabs must be turned into spaces before the test below, which would drop them.
        if (codepoint == U'\t') {
            codepoint = U' ';
        }
        if (codepoint < 0x20 || codepoint == 0x7F) {
            return;  // other control characters have no glyph and no place in a label
        }
        Emit(RichTextElement{.kind = RichTextElement::Kind::Character, .codepoint = codepoint});
    }

    // Applies the tag starting at pos and moves past it; false leaves it to be text.
    bool TryTag(std::string_view text, std::size_t& pos) {
        // Stopping at another '<' lets a stray one stand before a real tag: in "a < b <u>" the
        // first is text and the second opens the underline. Stopping at line breaks keeps a tag on
        // one line.
        const std::size_t close = text.find_first_of("<>\r\n", pos + 1);
        if (close == std::string_view::npos || text[close] != '>' || close - pos > kMaxTagLength) {
            return false;
        }
        const std::optional<Tag> tag = SplitTag(text.substr(pos + 1, close - pos - 1));
        if (!tag || !Apply(*tag)) {
            return false;
        }
        pos = close + 1;
        return true;
    }

    // Says whether the tag was understood. A closing tag with a value, a <u> with one, or another
    // opening tag without one is refused and stays text.
    bool Apply(const Tag& tag) {
        if (tag.closing) {
            return !tag.value && Close(tag.name);
        }
        if (SameWord(tag.name, "u")) {
            underline = !tag.value ? true : underline;
            return !tag.value;
        }
        return tag.value && Open(tag.name, *tag.value);
    }

    bool Open(std::string_view name, std::string_view value) {
        if (SameWord(name, "color")) {
            return Push(colors, ParseColor(value));
        }
        if (SameWord(name, "size")) {
            return Push(sizes, ParseLength(value, true));
        }
        if (SameWord(name, "mspace")) {
            const std::optional<TextLength> advance = ParseLength(value, false);
            // A zero advance would set every character on the same spot, so it is refused, though
            // <size=0> is accepted.
            if (!advance || advance->value <= 0.0f) {
                return false;
            }
            monospace = advance;
            return true;
        }
        if (SameWord(name, "align")) {
            const std::optional<TextAlignment> parsed = ParseAlignment(value);
            // A value that does not parse leaves the alignment as it was, since the tag then stays
            // in the text.
            alignment = parsed ? parsed : alignment;
            return parsed.has_value();
        }
        if (SameWord(name, "sprite")) {
            return AddSprite(value);
        }
        return false;
    }

    // A known name is accepted even when nothing is open, so a surplus </color> vanishes from the
    // text. There is no closing sprite tag; </sprite> stays as written.
    bool Close(std::string_view name) {
        if (SameWord(name, "color")) {
            Pop(colors);
        } else if (SameWord(name, "size")) {
            Pop(sizes);
        } else if (SameWord(name, "mspace")) {
            monospace.reset();
        } else if (SameWord(name, "align")) {
            alignment.reset();
        } else if (SameWord(name, "u")) {
            underline = false;
        } else {
            return false;
        }
        return true;
    }

    bool AddSprite(std::string_view value) {
        int index = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, index);
        // An index too large for int is reported as an error too, and the tag stays text.
        if (error != std::errc{} || stop != end || index < 0) {
            return false;
        }
        Emit(RichTextElement{.kind = RichTextElement::Kind::Sprite, .spriteIndex = index});
        return true;
    }

    // Takes the outcome of parsing as it is: an empty value leaves the stack alone and makes the
    // tag fail.
    template <typename T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) {
            stack.push_back(*value);
        }
        return value.has_value();
    }

    template <typename T>
    static void Pop(std::vector<T>& stack) {
        // Calling pop_back on an empty vector is undefined, and texts may close more than they
        // open.
        if (!stack.empty()) {
            stack.pop_back();
        }
    }

    // The innermost colour and size win. With an empty stack the field stays unset, which tells
    // the layout to use the text's own setting. Line breaks are stamped too, because the layout
    // takes the height of a blank line from them.
    void Emit(RichTextElement element) {
        if (!colors.empty()) {
            element.style.color = colors.back();
        }
        if (!sizes.empty()) {
            element.style.size = sizes.back();
        }
        element.style.monospace = monospace;
        element.style.alignment = alignment;
        element.style.underline = underline;
        result.elements.push_back(element);
    }

    std::vector<glm::vec4> colors;
    std::vector<TextLength> sizes;
    // Monospace, alignment and underline do not nest: a new tag replaces the value, and closing it
    // clears it instead of bringing back an earlier one.
    std::optional<TextLength> monospace;
    std::optional<TextAlignment> alignment;
    bool underline = false;
    RichText result;
};

}  // namespace

// With a reference of 20, both 1.5em and 150% give 30; pixels ignore the reference.
float TextLength::Resolve(float reference) const {
    switch (unit) {
        case Unit::Em:
            return value * reference;
        case Unit::Percent:
            return value * reference / 100.0f;
        case Unit::Pixels:
            break;
    }
    return value;
}

RichText ParseRichText(std::string_view utf8) {
    return Parser().Parse(utf8, true);
}

// Only '<' loses its meaning here. Line breaks, tabs, control characters and malformed bytes are
// handled as in ParseRichText.
RichText PlainText(std::string_view utf8) {
    return Parser().Parse(utf8, false);
}

}  // namespace engine
