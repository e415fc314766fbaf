/*
 * Packs glyph bitmaps into one coverage image, on shelves filled from left to right and stacked
 * downwards, and keeps account of what changed. Add checks the source, asks Place for a padded
 * block, copies the rows and marks the glyph's own rectangle dirty. Place may call Grow, which
 * changes only the height, so texels already stored keep their byte offsets.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Empty texels around every glyph, so that filtering never bleeds a neighbour in.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxHeight)
    : width(std::max(width, 1)),
      height(std::max(height, 1)),
      maxHeight(std::max(maxHeight, this->height)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height)) {}

std::optional<GlyphAtlas::Rect> GlyphAtlas::Add(int glyphWidth, int glyphHeight,
                                                std::span<const std::uint8_t> source, int pitch) {
    // The last row needs only glyphWidth bytes, not a full pitch: width 10, height 3 and pitch 12
    // need 12 * 2 + 10 = 34.
    if (glyphWidth <= 0 || glyphHeight <= 0 || pitch < glyphWidth ||
        source.size() <
            static_cast<std::size_t>(pitch) * static_cast<std::size_t>(glyphHeight - 1) +
                static_cast<std::size_t>(glyphWidth)) {
        return std::nullopt;
    }
    const std::optional<Rect> rect = Place(glyphWidth + kPadding, glyphHeight + kPadding);
    if (!rect) {
        return std::nullopt;
    }
    const Rect glyph{rect->x, rect->y, glyphWidth, glyphHeight};
    for (int row = 0; row < glyphHeight; ++row) {
        std::memcpy(&pixels[static_cast<std::size_t>(glyph.y + row) * width + glyph.x],
                    &source[static_cast<std::size_t>(row) * pitch],
                    static_cast<std::size_t>(glyphWidth));
    }
    MarkDirty(glyph);
    return glyph;
}

std::optional<GlyphAtlas::Rect> GlyphAtlas::Place(int blockWidth, int blockHeight) {
    // Growing cannot help here, since only the height ever changes.
    if (blockWidth > width) {
        return std::nullopt;
    }
    if (shelfX + blockWidth > width) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    while (shelfY + blockHeight > height) {
        if (!Grow()) {
            return std::nullopt;
        }
    }
    const Rect rect{shelfX, shelfY, blockWidth, blockHeight};
    shelfX += blockWidth;
    shelfHeight = std::max(shelfHeight, blockHeight);
    return rect;
}

bool GlyphAtlas::Grow() {
    if (height >= maxHeight) {
        return false;
    }
    height = std::min(height * 2, maxHeight);
    // With the width fixed, resize leaves the old texels where they were and appends zeroed rows
    // below them.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ++sizeRevision;
    ++contentRevision;
    dirty = Rect{0, 0, width, height};
    return true;
}

void GlyphAtlas::MarkDirty(const Rect& rect) {
    ++contentRevision;
    if (dirty.Empty()) {
        dirty = rect;
        return;
    }
    // Both far edges are taken before x and y change: {0, 0, 10, 12} joined with {11, 0, 8, 9}
    // gives {0, 0, 19, 12}.
    const int right = std::max(dirty.x + dirty.width, rect.x + rect.width);
    const int bottom = std::max(dirty.y + dirty.height, rect.y + rect.height);
    dirty.x = std::min(dirty.x, rect.x);
    dirty.y = std::min(dirty.y, rect.y);
    dirty.width = right - dirty.x;
    dirty.height = bottom - dirty.y;
}

}  // namespace engine
