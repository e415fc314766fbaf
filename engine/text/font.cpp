/*
 * Loads a scalable font through FreeType and turns characters into glyph boxes and atlas texels.
 * Load opens a library and a face for each font and returns either the font or an error. GetGlyph
 * maps a character to a glyph index, looks up that index and a whole pixel size in a cache, calls
 * Rasterise on a miss, and scales the stored lengths to the exact size asked for. Metrics and
 * Kerning need no bitmaps and scale the face's font units directly.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>

#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr int kMaxRasterSize = 256;
constexpr float kMaxSize = 2048.0f;

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// A glyph as rasterised at a whole pixel size.
struct RasterGlyph {
    float advance = 0.0f;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    GlyphAtlas::Rect atlasRect;
};

// NaN and infinities become 0 and negative sizes clamp to 0, so RasterSize gets a value that
// lround can turn into an int.
float CleanSize(float size) {
    return std::isfinite(size) ? std::clamp(size, 0.0f, kMaxSize) : 0.0f;
}

// 12.4 gives 12, 300 gives 256, and 0 gives 1, which keeps GetGlyph from dividing by zero.
int RasterSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxRasterSize);
}

}  // namespace

struct Font::Impl {
    // Declared before face because members are destroyed in reverse order, and the face must be
    // closed while its library still exists.
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library;
    std::unique_ptr<FT_FaceRec_, FaceCloser> face;
    std::string familyName;
    std::string styleName;
    GlyphAtlas atlas;
    std::unordered_map<std::uint64_t, RasterGlyph> glyphs;  // key: glyph index << 16 | px
    int currentPixelSize = 0;
    bool warnedFull = false;

    // Pixels per font unit: at 16 px with 2048 units per em, 1024 units become 8 px. Load rejects
    // faces whose units_per_EM is zero.
    float Scale(float size) const { return size / static_cast<float>(face->units_per_EM); }

    RasterGlyph Rasterise(FT_UInt index, int pixelSize) {
        RasterGlyph raster;
        if (pixelSize != currentPixelSize) {
            FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize));
            currentPixelSize = pixelSize;
        }
        // On failure GetGlyph caches this empty result, so the glyph stays blank and isn't tried
        // again at this pixel size.
        if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            return raster;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // linearHoriAdvance is 16.16 fixed point, so 655360 means 10 px. It is the unhinted
        // advance.
        raster.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
        raster.left = slot->bitmap_left;
        raster.top = slot->bitmap_top;
        raster.width = static_cast<int>(bitmap.width);
        raster.height = static_cast<int>(bitmap.rows);
        if (raster.width > 0 && raster.height > 0 && bitmap.pitch > 0) {
            // Rows lie pitch bytes apart, which can be more than the width, so the span covers
            // pitch times rows.
            const std::span<const std::uint8_t> pixels(
                bitmap.buffer, static_cast<std::size_t>(bitmap.pitch) * bitmap.rows);
            const auto rect = atlas.Add(raster.width, raster.height, pixels, bitmap.pitch);
            if (rect) {
                raster.atlasRect = *rect;
            } else if (!warnedFull) {
                Log::Warning("Font " + familyName +
                             ": the glyph atlas is full; new glyphs stay blank");
                warnedFull = true;
            }
        }
        return raster;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

FontLoadResult Font::Load(const std::filesystem::path& file) {
    auto impl = std::make_unique<Impl>();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return {nullptr, "FreeType could not be started"};
    }
    impl->library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        return {nullptr, "Font file " + file.string() + " could not be read as a font"};
    }
    impl->face.reset(face);
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        return {nullptr, "Font file " + file.string() + " is not a scalable font"};
    }
    impl->familyName = face->family_name != nullptr ? face->family_name : "";
    impl->styleName = face->style_name != nullptr ? face->style_name : "";
    return {std::shared_ptr<Font>(new Font(std::move(impl))), {}};
}

const std::string& Font::FamilyName() const {
    return impl->familyName;
}
const std::string& Font::StyleName() const {
    return impl->styleName;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(impl->face.get(), codepoint) != 0;
}

FontMetrics Font::Metrics(float size) const {
    const FT_Face face = impl->face.get();
    const float scale = impl->Scale(CleanSize(size));
    return FontMetrics{
        .ascender = face->ascender * scale,
        .descender = face->descender * scale,
        .lineHeight = face->height * scale,
        .underlinePosition = face->underline_position * scale,
        .underlineThickness = face->underline_thickness * scale,
    };
}

Glyph Font::GetGlyph(char32_t codepoint, float size) {
    const float cleanSize = CleanSize(size);
    const FT_UInt index = FT_Get_Char_Index(impl->face.get(), codepoint);
    const int pixelSize = RasterSize(cleanSize);
    // pixelSize is at most 256 and fits the low 16 bits: glyph 36 at 16 px gives 36 * 65536 + 16 =
    // 2359312. Characters the font lacks all have index 0 and share one entry per pixel size.
    const std::uint64_t key = (static_cast<std::uint64_t>(index) << 16) | pixelSize;
    auto found = impl->glyphs.find(key);
    if (found == impl->glyphs.end()) {
        found = impl->glyphs.emplace(key, impl->Rasterise(index, pixelSize)).first;
    }
    const RasterGlyph& raster = found->second;
    // Size 512 uses the 256 px bitmap at scale 2. Size 0 uses the 1 px bitmap at scale 0, so every
    // length becomes 0.
    const float scale = cleanSize / static_cast<float>(pixelSize);
    return Glyph{
        .found = index != 0,
        .advance = raster.advance * scale,
        .bearingX = static_cast<float>(raster.left) * scale,
        .bearingY = static_cast<float>(raster.top) * scale,
        .width = static_cast<float>(raster.width) * scale,
        .height = static_cast<float>(raster.height) * scale,
        .atlasRect = raster.atlasRect,
    };
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const FT_Face face = impl->face.get();
    if (!FT_HAS_KERNING(face)) {
        return 0.0f;
    }
    // FT_KERNING_UNSCALED gives font units, so the result doesn't depend on the pixel size
    // Rasterise last set.
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) * impl->Scale(CleanSize(size));
}

GlyphAtlas& Font::Atlas() {
    return impl->atlas;
}
const GlyphAtlas& Font::Atlas() const {
    return impl->atlas;
}

}  // namespace engine
