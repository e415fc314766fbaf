/*
 * Turns styled elements into placed glyphs, sprites and underline bars, with y growing downwards
 * from the top of the first line. MeasureAll gives each element its size, advance and kerning,
 * BreakLines cuts the items into consecutive ranges, and Placer sets pen positions, stacks the
 * lines and then aligns and emits them. Ranges are indexes into the item list, and items point
 * into the rich text, so neither may change size or go away until Placer is done.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

using Kind = RichTextElement::Kind;

// Caps sizes and monospace cells alike, since tags can ask for any number.
constexpr float kMaxFontSize = 2048.0f;

// One element measured at its size.
struct Item {
    const RichTextElement* element = nullptr;
    float size = 0.0f;
    float advance = 0.0f;
    float kernBefore = 0.0f;  // with the character before, when both are plain text
    float inset = 0.0f;       // centres a glyph in its monospace cell
    Glyph glyph;
    glm::vec4 color{1.0f};
    bool space = false;
    float x = 0.0f;  // pen position on its line, set when the lines are placed
};

// Half open. A hard break belongs to the line it ends, and an empty range stands for the blank
// line after a final break.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A value that is not finite becomes 0; clamp alone would let NaN through.
float CleanFontSize(float size) {
    return std::isfinite(size) ? std::clamp(size, 0.0f, kMaxFontSize) : 0.0f;
}

// A line may break after these, and they do not count at its end. A no-break space is not among
// them, so it holds its neighbours together.
bool IsSpace(char32_t c) {
    return c == U' ' || c == 0x3000;
}

// Monospace characters are left out because kerning would upset their equal cells.
bool IsText(const Item& item) {
    return item.element->kind == Kind::Character && !item.element->style.monospace;
}

Item Measure(Font& font, const RichTextElement& element, const TextLayoutSettings& settings) {
    Item item;
    item.element = &element;
    const float base = CleanFontSize(settings.fontSize);
    // Relative sizes refer to the text's own size, not to the enclosing tag: at 20 px, 50% inside
    // 200% gives 10.
    item.size = element.style.size ? CleanFontSize(element.style.size->Resolve(base)) : base;
    item.color = element.style.color.value_or(settings.color);
    if (element.kind == Kind::Character) {
        item.glyph = font.GetGlyph(element.codepoint, item.size);
        item.advance = item.glyph.advance;
        item.space = IsSpace(element.codepoint);
    } else if (element.kind == Kind::Sprite) {
        // A sprite is a square as wide as the font size.
        item.advance = item.size;
    }
    if (element.style.monospace && element.kind != Kind::LineBreak) {
        const float cell = CleanFontSize(element.style.monospace->Resolve(item.size));
        // A glyph advancing 8 in a cell of 12 is moved in by 2. One advancing 16 gets -2 and
        // sticks out equally on both sides.
        item.inset = (cell - item.advance) / 2.0f;
        item.advance = cell;
    }
    return item;
}

std::vector<Item> MeasureAll(Font& font, const RichText& text, const TextLayoutSettings& settings) {
    std::vector<Item> items;
    items.reserve(text.elements.size());
    for (const RichTextElement& element : text.elements) {
        Item item = Measure(font, element, settings);
        if (!items.empty() && IsText(items.back()) && IsText(item) &&
            items.back().size == item.size) {
            item.kernBefore =
                font.Kerning(items.back().element->codepoint, element.codepoint, item.size);
        }
        items.push_back(item);
    }
    return items;
}

// Pen movement of items [begin, end) set on one line.
float Span(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    float pen = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        pen += (i > begin ? items[i].kernBefore : 0.0f) + items[i].advance;
    }
    return pen;
}

bool HasInk(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    return std::any_of(items.begin() + static_cast<std::ptrdiff_t>(begin),
                       items.begin() + static_cast<std::ptrdiff_t>(end),
                       [](const Item& item) { return !item.space; });
}

// Hard breaks always; with wrapping, a line that would grow wider than the box breaks
// after its last space, or before the character that does not fit when it has none.
std::vector<LineRange> BreakLines(const std::vector<Item>& items,
                                  const TextLayoutSettings& settings) {
    const bool wrapping = settings.wrap && settings.boxWidth > 0.0f;
    std::vector<LineRange> lines;
    std::size_t begin = 0;
    // The item count stands for "no space on this line yet", as it is never below i.
    std::size_t lastSpace = items.size();
    float pen = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.element->kind == Kind::LineBreak) {
            lines.push_back({begin, i + 1});
            begin = i + 1;
            lastSpace = items.size();
            pen = 0.0f;
            continue;
        }
        const float step = (i > begin ? item.kernBefore : 0.0f) + item.advance;
        // Spaces never cause a wrap; they may hang over the edge. Requiring ink before i keeps a
        // character wider than the box from wrapping again and again: it gets a line to itself,
        // too wide as it is.
        if (wrapping && !item.space && pen + step > settings.boxWidth && HasInk(items, begin, i)) {
            // With advances of 10, no kerning and a box of 40, "ab cd" overflows at 'd' (50). The
            // space is item 2, so the line is [0, 3) and the next begins at 'c'.
            const std::size_t next = lastSpace < i ? lastSpace + 1 : i;
            lines.push_back({begin, next});
            begin = next;
            lastSpace = items.size();
            // Items carried over to the new line are measured again from its start; in the example
            // that is 10 for 'c' plus 10 for 'd'. Kerning of item i counts only if it is not the
            // first there.
            pen = Span(items, begin, i) + (i > begin ? item.kernBefore : 0.0f);
            pen += item.advance;
        } else {
            pen += step;
        }
        if (item.space) {
            lastSpace = i;
        }
    }
    // Text ending in a hard break gets one more, empty line, so "a\n" has two lines. Empty text
    // has none.
    if (begin < items.size() || (!items.empty() && items.back().element->kind == Kind::LineBreak)) {
        lines.push_back({begin, items.size()});
    }
    return lines;
}

float AlignmentFactor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return 0.5f;
        case TextAlignment::Right:
            return 1.0f;
        case TextAlignment::Left:
            break;
    }
    return 0.0f;
}

// Works in two passes, since without a box width the lines are aligned within the widest one,
// known only when all are measured. Meant for a single Place call, which moves the layout out.
class Placer {
public:
    Placer(Font& font, std::vector<Item>& items, const TextLayoutSettings& settings)
        : font(font), items(items), settings(settings) {}

    TextLayout Place(const std::vector<LineRange>& ranges) {
        float top = 0.0f;
        for (const LineRange& range : ranges) {
            TextLine line = Measure(range);
            line.top = top;
            // Relies on the Measure call just above, which leaves the line's ascent in lineAscent.
            line.baseline = top + lineAscent;
            top += line.height;
            layout.lines.push_back(line);
            layout.size.x = std::max(layout.size.x, line.width);
        }
        layout.size.y = top;
        const float boxWidth = settings.boxWidth > 0.0f ? settings.boxWidth : layout.size.x;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            TextLine& line = layout.lines[i];
            // The factor is the share of free room put on the left: a centred line of 120 in a box
            // of 200 starts at 40. A line wider than the box gives a negative start unless aligned
            // left.
            line.left = (boxWidth - line.width) * AlignmentFactor(AlignmentOf(ranges[i]));
            Emit(ranges[i], line, static_cast<int>(i));
        }
        return std::move(layout);
    }

private:
    // Sets each item's pen position; the line's width, height and (in lineAscent) ascent.
    TextLine Measure(const LineRange& range) {
        TextLine line;
        float pen = 0.0f;
        lineAscent = 0.0f;
        // Used only for an empty range, which takes the size of the item before it, the hard break
        // that opened the line.
        const float fallbackSize =
            items.empty() ? settings.fontSize : items[range.begin == 0 ? 0 : range.begin - 1].size;
        if (range.begin == range.end) {
            const FontMetrics metrics = font.Metrics(fallbackSize);
            lineAscent = metrics.ascender;
            line.height = metrics.lineHeight;
        }
        for (std::size_t i = range.begin; i < range.end; ++i) {
            Item& item = items[i];
            pen += i > range.begin ? item.kernBefore : 0.0f;
            item.x = pen;
            pen += item.advance;
            // The width stops at the last item that is not a space, so trailing spaces do not
            // shift centred or right-aligned lines. Spaces between words still count, because the
            // pen passed over them.
            if (!item.space && item.element->kind != Kind::LineBreak) {
                line.width = pen;
            }
            // The largest item sets the ascent and height. Breaks and spaces take part, so a line
            // holding only a break still has a height.
            const FontMetrics metrics = font.Metrics(item.size);
            lineAscent = std::max(lineAscent, metrics.ascender);
            line.height = std::max(line.height, metrics.lineHeight);
        }
        return line;
    }

    // The first item decides for the whole line, so an align tag in mid-line acts from the next
    // line on. An empty last line follows the final break.
    TextAlignment AlignmentOf(const LineRange& range) const {
        if (range.begin < items.size()) {
            return items[range.begin].element->style.alignment.value_or(settings.alignment);
        }
        return items.empty() ? settings.alignment
                             : items.back().element->style.alignment.value_or(settings.alignment);
    }

    void Emit(const LineRange& range, const TextLine& line, int lineIndex) {
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Item& item = items[i];
            const float x = line.left + item.x;
            if (item.element->kind == Kind::Sprite) {
                // A character with an empty atlas rectangle draws nothing, but its advance has
                // already moved the pen.
                EmitSprite(item, x, line.baseline, lineIndex);
            } else if (item.element->kind == Kind::Character && !item.glyph.atlasRect.Empty()) {
                // The position is the top left corner; bearingY is subtracted because y grows
                // downwards.
                layout.glyphs.push_back(GlyphQuad{
                    .position = {x + item.inset + item.glyph.bearingX,
                                 line.baseline - item.glyph.bearingY},
                    .size = {item.glyph.width, item.glyph.height},
                    .atlasRect = item.glyph.atlasRect,
                    .color = item.color,
                    .codepoint = item.element->codepoint,
                    .line = lineIndex,
                });
            }
        }
        EmitUnderlines(range, line);
    }

    void EmitSprite(const Item& item, float x, float baseline, int lineIndex) {
        const FontMetrics metrics = font.Metrics(item.size);
        const float lineBox = metrics.ascender - metrics.descender;
        // Centres the square between ascender and descender: with 15, -5 and a size of 16, the box
        // is 20 high and the sprite's top lies 13 above the baseline.
        layout.sprites.push_back(SpriteQuad{
            .index = item.element->spriteIndex,
            .position = {x + item.inset,
                         baseline - metrics.ascender + (lineBox - item.size) / 2.0f},
            .size = {item.size, item.size},
            .line = lineIndex,
        });
    }

    // One bar per run of underlined items of one colour and size, short of trailing spaces.
    void EmitUnderlines(const LineRange& range, const TextLine& line) {
        std::size_t i = range.begin;
        while (i < range.end) {
            if (!items[i].element->style.underline || items[i].element->kind == Kind::LineBreak) {
                ++i;
                continue;
            }
            const Item& first = items[i];
            // Moves only past items that are not spaces, so a run of nothing but underlined spaces
            // leaves it at the start and gets no bar.
            float inkEnd = first.x;
            for (; i < range.end && SameUnderline(first, items[i]); ++i) {
                if (!items[i].space) {
                    inkEnd = items[i].x + items[i].advance;
                }
            }
            if (inkEnd > first.x) {
                AddUnderline(first, line, inkEnd);
            }
        }
    }

    // Position and thickness depend on the size, so a change of size needs a new bar, as does a
    // change of colour. Sprites may be part of a run.
    static bool SameUnderline(const Item& first, const Item& other) {
        return other.element->style.underline && other.element->kind != Kind::LineBreak &&
               other.size == first.size && other.color == first.color;
    }

    void AddUnderline(const Item& first, const TextLine& line, float inkEnd) {
        const FontMetrics metrics = font.Metrics(first.size);
        // At least one pixel thick, so that small text keeps a visible line.
        const float thickness = std::max(metrics.underlineThickness, 1.0f);
        const float centre = line.baseline - metrics.underlinePosition;
        layout.underlines.push_back(UnderlineQuad{
            .position = {line.left + first.x, centre - thickness / 2.0f},
            .size = {inkEnd - first.x, thickness},
            .color = first.color,
        });
    }

    Font& font;
    // Not const, because Measure writes each item's x, which Emit and the underlines read later.
    std::vector<Item>& items;
    const TextLayoutSettings& settings;
    TextLayout layout;
    float lineAscent = 0.0f;
};

}  // namespace

TextLayout LayoutText(Font& font, const RichText& text, const TextLayoutSettings& settings) {
    std::vector<Item> items = MeasureAll(font, text, settings);
    const std::vector<LineRange> lines = BreakLines(items, settings);
    return Placer(font, items, settings).Place(lines);
}

}  // namespace engine
