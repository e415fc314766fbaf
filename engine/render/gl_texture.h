// Making and filling GL textures, shared by the game's renderer and the interface's (GL
// backends only; a current context is needed for every call).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <span>

namespace engine {
struct Image;
}

namespace engine::gl {

enum class Sampling {
    Nearest,    // pixel art, solid colours
    Linear,     // drawn near their own size (interface pictures and glyphs)
    Mipmapped,  // seen from any distance (the scene's textures)
};

// Sets the bound 2D texture's filters (clamped at the edges).
void SetSampling(Sampling sampling);
// A new RGBA texture of the image; the caller owns (and deletes) it.
GLuint MakeRgbaTexture(const Image& image, Sampling sampling);
// A new one-channel texture of width x height bytes, row by row from the top [> 0 each].
GLuint MakeCoverageTexture(int width, int height, std::span<const std::uint8_t> texels,
                           Sampling sampling);
// Replaces a rectangle [texels, y down] of a coverage texture from a full-size copy of
// rowLength bytes a row.
void UpdateCoverageTexture(GLuint texture, int x, int y, int width, int height, int rowLength,
                           std::span<const std::uint8_t> texels);

}  // namespace engine::gl
