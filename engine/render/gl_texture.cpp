/*
 * Uploads pixels into 2D textures and sets how they are sampled. The two makers create a texture,
 * bind it, fill its base level and then call SetSampling, which works on whatever is bound. The
 * binding and the unpack settings belong to the context, so each upload sets what it needs, and
 * its texture stays bound afterwards.
 */
#include "engine/render/gl_texture.h"

#include "engine/platform/image.h"

namespace engine::gl {

void SetSampling(const Sampling sampling) {
    const GLint magnify = sampling == Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint minify = magnify;
    if (sampling == Sampling::Mipmapped) {
        // Mipmaps are computed from the base level, so the pixels must already be uploaded.
        // Magnifying has no mipmap filters and stays linear.
        glGenerateMipmap(GL_TEXTURE_2D);
        minify = GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint MakeRgbaTexture(const Image& image, const Sampling sampling) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    SetSampling(sampling);
    return id;
}

GLuint MakeCoverageTexture(const int width, const int height,
                           const std::span<const std::uint8_t> texels, const Sampling sampling) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed: under GL's default alignment of 4, a row 3 texels wide would be
    // read as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels.data());
    SetSampling(sampling);
    return id;
}

void UpdateCoverageTexture(const GLuint texture, const int x, const int y, const int width,
                           const int height, const int rowLength,
                           const std::span<const std::uint8_t> texels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    // The pointer is moved to the rectangle's first texel: x 2, y 3 with 16-byte rows starts at
    // byte 50.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE,
                    texels.data() + static_cast<std::size_t>(y) * rowLength + x);
    // The makers do not set the row length, so a value left here would skew their uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace engine::gl
