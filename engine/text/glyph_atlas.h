// GlyphAtlas: one 8-bit coverage bitmap that glyphs are packed into as they are first
// needed. The renderer uploads it when it is dirty; nothing here touches the GPU. It
// grows downwards (doubling its height) when full, so a glyph's pixel rectangle never
// moves; texture coordinates are the rectangle divided by the current size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    // A rectangle of texels [px], x to the right, y down from the top row.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool Empty() const { return width <= 0 || height <= 0; }
        bool operator==(const Rect&) const = default;
    };

    // Starts at width x height texels and may grow to maxHeight [all > 0].
    explicit GlyphAtlas(int width = 512, int height = 256, int maxHeight = 4096);

    // Copies a width x height coverage bitmap whose rows are pitch bytes apart; nothing
    // when it does not fit even at the largest size.
    std::optional<Rect> Add(int width, int height, std::span<const std::uint8_t> pixels, int pitch);

    int Width() const { return width; }
    int Height() const { return height; }
    // Width() * Height() coverage bytes, row by row from the top.
    std::span<const std::uint8_t> Pixels() const { return pixels; }

    // Whether texels changed since the last MarkUploaded, and which (the whole atlas after
    // it grew).
    bool IsDirty() const { return !dirty.Empty(); }
    Rect DirtyRect() const { return dirty; }
    void MarkUploaded() { dirty = Rect{}; }
    // Changes whenever the atlas grows (the texture must be made anew, not patched).
    std::uint32_t SizeRevision() const { return sizeRevision; }
    // Changes whenever any texel changes, for a second copy of the atlas that keeps its own
    // account (MarkUploaded belongs to one owner only).
    std::uint32_t ContentRevision() const { return contentRevision; }

private:
    // Where a width x height block can go, growing the atlas if need be.
    std::optional<Rect> Place(int blockWidth, int blockHeight);
    bool Grow();
    void MarkDirty(const Rect& rect);

    int width;
    int height;
    int maxHeight;
    std::vector<std::uint8_t> pixels;
    // Shelf packing: glyphs of a row sit side by side; a new row starts below the tallest.
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    Rect dirty;
    std::uint32_t sizeRevision = 0;
    std::uint32_t contentRevision = 0;
};

}  // namespace engine
