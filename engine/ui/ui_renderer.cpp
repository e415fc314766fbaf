/*
 * Draws a UiDrawList through OpenGL with one shader and one vertex buffer. Draw uploads the
 * atlases and images that the batches use and turns each quad into four vertices, then issues one
 * indexed call per batch, changing the matrix when the pass changes. Corners, bands, radial fills
 * and clips travel as vertex attributes and are worked out per fragment, so they do not split
 * batches. Impl owns the GL objects and keeps textures between frames until they go unused for
 * long enough. All of this, destruction included, needs a current GL context.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/gl_quad_indices.h"
#include "engine/render/gl_texture.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

// The locations must match the attribute numbers given in Init. The position is also passed on
// untransformed, because the clip test runs in canvas units. Style, fill and clip are equal at a
// quad's four corners, so interpolation leaves them as they are.
constexpr const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // from the quad's centre (x, y); half its size (z, w)
layout(location = 4) in vec4 aStyle;  // corner radius, band width, source, radial fill on
layout(location = 5) in vec4 aFill;   // amount, start [turns from the top], direction
layout(location = 6) in vec4 aClip;   // min x, min y, max x, max y
uniform mat4 uCanvasToClip;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vStyle;
out vec4 vFill;
out vec4 vClip;
out vec2 vCanvas;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
    vFill = aFill;
    vClip = aClip;
    vCanvas = aPosition;
    gl_Position = uCanvasToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// The source arrives as 0, 1 or 2, hence the thresholds 0.5 and 1.5: an atlas scales only the
// alpha, an image scales the whole colour. The radius is limited to half the shorter side, so a 40
// by 20 quad gets at most 10. Edges fade over about one pixel, since fwidth gives how much the
// distance changes per pixel. With a band of 4 and w = 1, a point at d = -2 is fully covered, and
// at d = -6 the second clamp gives 0.
constexpr const char* fragmentSource = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vStyle;
in vec4 vFill;
in vec4 vClip;
in vec2 vCanvas;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;

// Signed distance to a rounded box centred at the origin (< 0 inside).
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    if (any(lessThan(vCanvas, vClip.xy)) || any(greaterThan(vCanvas, vClip.zw))) discard;
    vec4 color = vColor;
    if (vStyle.z > 1.5) {
        color *= texture(uImage, vUv);
    } else if (vStyle.z > 0.5) {
        color.a *= texture(uAtlas, vUv).r;
    }
    float radius = min(vStyle.x, min(vShape.z, vShape.w));
    if (radius > 0.0 || vStyle.y > 0.0) {
        float d = RoundedBox(vShape.xy, vShape.zw, radius);
        float w = max(fwidth(d), 1e-4);
        float coverage = clamp(0.5 - d / w, 0.0, 1.0);
        if (vStyle.y > 0.0) coverage *= clamp(0.5 + (d + vStyle.y) / w, 0.0, 1.0);
        color.a *= coverage;
    }
    if (vStyle.w > 0.5) {
        float turn = atan(vShape.x, vShape.y) / 6.28318531;  // from the top, clockwise
        if (fract((turn - vFill.y) * vFill.z) > vFill.x) discard;
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

// One corner as it lies in the buffer. Init describes this layout to GL with offsetof, so a new or
// retyped field needs a matching attribute there and in the vertex shader.
struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    std::array<std::uint8_t, 4> color;
    glm::vec4 shape;
    glm::vec4 style;
    glm::vec4 fill;
    glm::vec4 clip;
};

// Textures not drawn for this many frames are let go.
constexpr std::int64_t evictAfterFrames = 600;

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps the sum at
// 255.5 or less, so the cast cannot overflow.
std::array<std::uint8_t, 4> ToBytes(const glm::vec4& color) {
    const glm::vec4 clamped = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(clamped.r), static_cast<std::uint8_t>(clamped.g),
            static_cast<std::uint8_t>(clamped.b), static_cast<std::uint8_t>(clamped.a)};
}

// Turns are clockwise from the top, as in the fragment shader. From Right (0.25), clockwise with
// amount 0.5, a point at the bottom (0.5) gives fract(0.25) and shows; one at the top gives
// fract(-0.25) = 0.75 and is discarded.
float StartTurns(const UiFill::Origin origin) {
    switch (origin) {
        case UiFill::Origin::Top:
            return 0.0f;
        case UiFill::Origin::Right:
            return 0.25f;
        case UiFill::Origin::Bottom:
            return 0.5f;
        case UiFill::Origin::Left:
            return 0.75f;
    }
    return 0.0f;
}

// The GL state the interface changes, put back afterwards for whoever draws next.
class SavedState {
public:
    SavedState() {
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
    }
    ~SavedState() {
        Set(GL_DEPTH_TEST, depthTest);
        Set(GL_BLEND, blend);
        Set(GL_CULL_FACE, cull);
        Set(GL_SCISSOR_TEST, scissor);
        glDepthMask(depthMask);
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        // The batches end on unit 1, so unit 0 is made active again.
        glActiveTexture(GL_TEXTURE0);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    static void Set(const GLenum capability, const GLboolean on) {
        if (on) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    GLboolean depthTest = GL_FALSE;
    GLboolean blend = GL_FALSE;
    GLboolean cull = GL_FALSE;
    GLboolean scissor = GL_FALSE;
    GLboolean depthMask = GL_TRUE;
    GLint program = 0;
    GLint vertexArray = 0;
    std::array<GLint, 4> viewport{};
};

}  // namespace

struct UiRenderer::Impl {
    struct AtlasTexture {
        GLuint id = 0;
        // The revision and size the texture was made for; a mismatch with the atlas makes Upload
        // build a new one.
        std::uint32_t revision = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    struct ImageTexture {
        GLuint id = 0;
        std::int64_t lastUsed = 0;
    };

    ~Impl();
    bool Init(std::string& error);
    const AtlasTexture& Upload(GlyphAtlas& atlas);
    GLuint Upload(const Texture& texture);
    void AppendQuads(const UiDrawList& list, const UiDrawList::Batch& batch);
    void Evict();
    void SetPass(const UiDrawList::Pass& pass, glm::ivec2 viewport,
                 const glm::mat4& worldViewProjection) const;

    gl::Program program;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::unique_ptr<gl::QuadIndices> indices;
    GLuint white = 0;
    GLint canvasToClip = -1;
    std::vector<Vertex> vertices;
    std::unordered_map<const GlyphAtlas*, AtlasTexture> atlases;
    std::unordered_map<std::uint64_t, ImageTexture> images;
    // Counts each Draw, empty ones included, and serves as the clock for eviction.
    std::int64_t frame = 0;
    int drawCalls = 0;
};

// Also runs after an Init that failed early: names not yet made are 0, which GL's delete calls
// ignore.
UiRenderer::Impl::~Impl() {
    for (const auto& [key, texture] : atlases)
        glDeleteTextures(1, &texture.id);
    for (const auto& [key, texture] : images)
        glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

bool UiRenderer::Impl::Init(std::string& error) {
    // epoxy gives the version as ten times major plus minor, so 33 is 3.3. A lower version passes
    // only on OpenGL ES from 3.0.
    if (epoxy_gl_version() < 33 && !(epoxy_is_desktop_gl() == 0 && epoxy_gl_version() >= 30)) {
        error = "The interface needs OpenGL 3.3 or OpenGL ES 3.0";
        return false;
    }
    if (!program.Build(vertexSource, fragmentSource, error)) {
        error = "The interface shader did not build: " + error;
        return false;
    }
    canvasToClip = program.Uniform("uCanvasToClip");
    // glUniform1i acts on the program in use, so Use comes first. Units 0 and 1 are the ones Draw
    // binds the atlas and the image to.
    program.Use();
    glUniform1i(program.Uniform("uAtlas"), 0);
    glUniform1i(program.Uniform("uImage"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    // The vertex array records the attribute layout and the index buffer bound while it is
    // current, so both are set up before it is unbound.
    glBindVertexArray(vertexArray);
    indices = std::make_unique<gl::QuadIndices>();
    indices->BindFor(0);
    // An attribute keeps the array buffer bound at the time it is declared, so this must come
    // before the calls below.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl::VertexAttribute<Vertex>(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    gl::VertexAttribute<Vertex>(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    // GL_TRUE normalizes the bytes: 255 reaches the shader as 1.0.
    gl::VertexAttribute<Vertex>(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    gl::VertexAttribute<Vertex>(3, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape));
    gl::VertexAttribute<Vertex>(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, style));
    gl::VertexAttribute<Vertex>(5, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, fill));
    gl::VertexAttribute<Vertex>(6, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, clip));
    glBindVertexArray(0);

    // Bound where a batch samples nothing, so that no unit is left without a texture.
    Image whiteTexel(1, 1);
    whiteTexel.pixels = {255, 255, 255, 255};
    white = gl::MakeRgbaTexture(whiteTexel, gl::Sampling::Nearest);
    return true;
}

// An atlas met for the first time gets an empty entry, whose id 0 forces a full upload. Later, a
// changed size or revision remakes the texture, and otherwise a dirty atlas sends just its dirty
// rectangle. MarkUploaded follows either way, so the same pixels are not sent again next time.
const UiRenderer::Impl::AtlasTexture& UiRenderer::Impl::Upload(GlyphAtlas& atlas) {
    AtlasTexture& texture = atlases[&atlas];
    texture.lastUsed = frame;
    const bool remake = texture.id == 0 || texture.revision != atlas.SizeRevision() ||
                        texture.width != atlas.Width() || texture.height != atlas.Height();
    if (remake) {
        glDeleteTextures(1, &texture.id);
        texture.id = gl::MakeCoverageTexture(atlas.Width(), atlas.Height(), atlas.Pixels(),
                                             gl::Sampling::Linear);
        texture.revision = atlas.SizeRevision();
        texture.width = atlas.Width();
        texture.height = atlas.Height();
        atlas.MarkUploaded();
    } else if (atlas.IsDirty()) {
        const GlyphAtlas::Rect dirty = atlas.DirtyRect();
        gl::UpdateCoverageTexture(texture.id, dirty.x, dirty.y, dirty.width, dirty.height,
                                  atlas.Width(), atlas.Pixels());
        atlas.MarkUploaded();
    }
    return texture;
}

// The pixels are sent at first use and the texture is then reused until it is evicted, so pixels
// changed under the same id would not show.
GLuint UiRenderer::Impl::Upload(const Texture& picture) {
    ImageTexture& texture = images[picture.Id()];
    texture.lastUsed = frame;
    if (texture.id != 0)
        return texture.id;
    texture.id = gl::MakeRgbaTexture(
        picture.Pixels(), picture.GetFilter() == Texture::Filter::Nearest ? gl::Sampling::Nearest
                                                                          : gl::Sampling::Linear);
    return texture.id;
}

void UiRenderer::Impl::AppendQuads(const UiDrawList& list, const UiDrawList::Batch& batch) {
    // Atlas quads give texels; the atlas may have grown since, so divide by its size now.
    const glm::vec2 atlasScale = batch.atlas
                                     ? 1.0f / glm::vec2(batch.atlas->Width(), batch.atlas->Height())
                                     : glm::vec2(1.0f);
    // Four vertices per quad, in list order: quad n starts at vertex 4n, which the index offsets
    // in Draw count on.
    for (int i = 0; i < batch.quadCount; ++i) {
        const UiQuad& quad = list.Quads()[static_cast<std::size_t>(batch.firstQuad + i)];
        // A batch can mix sources, so the scale is chosen per quad: texel 64 of an atlas 256 wide
        // becomes 0.25, while image uvs are already 0..1.
        const glm::vec2 uvScale =
            quad.source == UiQuad::Source::Atlas ? atlasScale : glm::vec2(1.0f);
        const glm::vec2 centre = quad.rect.Center();
        const glm::vec2 half = quad.rect.Size() * 0.5f;
        const bool radial = quad.fill.method == UiFill::Method::Radial360;
        // The shader compares the source as a number, so Solid, Atlas and Texture must keep the
        // values 0, 1 and 2.
        const glm::vec4 style(quad.cornerRadius, quad.borderWidth, static_cast<float>(quad.source),
                              radial ? 1.0f : 0.0f);
        // Direction -1 flips the sign of the angle in the shader, which sweeps the fill the other
        // way.
        const glm::vec4 fill(quad.fill.amount, StartTurns(quad.fill.origin),
                             quad.fill.clockwise ? 1.0f : -1.0f, 0.0f);
        const glm::vec4 clip(quad.clip.min, quad.clip.max);
        const std::array<std::uint8_t, 4> color = ToBytes(quad.color);
        // Top-left, top-right, bottom-right, bottom-left; texture rows run downwards.
        const std::array<glm::vec2, 4> corners{
            glm::vec2(quad.rect.min.x, quad.rect.max.y), quad.rect.max,
            glm::vec2(quad.rect.max.x, quad.rect.min.y), quad.rect.min};
        const std::array<glm::vec2, 4> uvs{quad.uvMin, glm::vec2(quad.uvMax.x, quad.uvMin.y),
                                           quad.uvMax, glm::vec2(quad.uvMin.x, quad.uvMax.y)};
        for (int corner = 0; corner < 4; ++corner) {
            // For a 40 by 20 quad the top-left corner's shape is (-20, 10, 20, 10); interpolated,
            // the first two give each fragment its offset from the centre.
            vertices.push_back({corners[corner], uvs[corner] * uvScale, color,
                                glm::vec4(corners[corner] - centre, half), style, fill, clip});
        }
    }
}

void UiRenderer::Impl::SetPass(const UiDrawList::Pass& pass, const glm::ivec2 viewport,
                               const glm::mat4& worldViewProjection) const {
    glm::mat4 matrix;
    if (pass.worldSpace) {
        matrix = worldViewProjection * pass.canvasToWorld;
        // Nearer things in the depth buffer hide a world canvas. Draw turns depth writes off, so
        // quads of one canvas do not hide each other.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        // A zero size would make glm::ortho divide by zero, so the viewport stands in, with one
        // unit per pixel.
        const glm::vec2 size = pass.canvasSize.x > 0.0f && pass.canvasSize.y > 0.0f
                                   ? pass.canvasSize
                                   : glm::vec2(viewport);
        matrix = glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
        glDisable(GL_DEPTH_TEST);
    }
    glUniformMatrix4fv(canvasToClip, 1, GL_FALSE, glm::value_ptr(matrix));
}

// A texture last used in frame 100 goes at frame 700, when the difference is no longer below 600.
// The GL texture is deleted inside the predicate, as the entry holding its id is erased right
// after.
void UiRenderer::Impl::Evict() {
    std::erase_if(atlases, [this](const auto& entry) {
        if (frame - entry.second.lastUsed < evictAfterFrames)
            return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
    std::erase_if(images, [this](const auto& entry) {
        if (frame - entry.second.lastUsed < evictAfterFrames)
            return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

UiRendererCreateResult UiRenderer::Create() {
    auto impl = std::make_unique<Impl>();
    std::string error;
    // On failure impl is destroyed on return, which frees whatever Init had made.
    if (!impl->Init(error))
        return {nullptr, error};
    return {std::unique_ptr<UiRenderer>(new UiRenderer(std::move(impl))), {}};
}

UiRenderer::UiRenderer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

UiRenderer::~UiRenderer() = default;

int UiRenderer::LastDrawCalls() const {
    return impl->drawCalls;
}

void UiRenderer::Draw(const UiDrawList& list, const glm::ivec2 viewport,
                      const glm::mat4& worldViewProjection) {
    Impl& gl = *impl;
    // Advanced before the uploads, so textures used now carry the current number and Evict below
    // keeps them.
    ++gl.frame;
    gl.drawCalls = 0;
    // With nothing to draw, the GL work is skipped but Evict still runs, so unused textures also
    // age while the interface is empty.
    if (!list.Quads().empty() && viewport.x > 0 && viewport.y > 0) {
        const SavedState saved;
        gl.vertices.clear();
        // All batches are gathered first, so the vertices go up in one call and no upload can
        // disturb a texture binding between draws.
        for (const UiDrawList::Batch& batch : list.Batches()) {
            if (batch.atlas)
                gl.Upload(*batch.atlas);
            if (batch.texture)
                gl.Upload(*batch.texture);
            gl.AppendQuads(list, batch);
        }

        glBindVertexArray(gl.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.vertices.size() * sizeof(Vertex)),
                     gl.vertices.data(), GL_STREAM_DRAW);
        gl.indices->BindFor(gl.vertices.size() / 4);

        gl.program.Use();
        glViewport(0, 0, viewport.x, viewport.y);
        glEnable(GL_BLEND);
        // Colours are not premultiplied, so rgb is weighted by source alpha. Alpha itself takes
        // GL_ONE: 0.5 over 0 stays 0.5, where GL_SRC_ALPHA would leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Mirrored quads and world canvases seen from behind have reversed winding, and culling
        // could drop them.
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_FALSE);

        // No pass has index -1, so the first batch sets its matrix.
        int pass = -1;
        std::size_t drawnQuads = 0;  // batches lie back to back in the vertex buffer
        for (const UiDrawList::Batch& batch : list.Batches()) {
            if (batch.pass != pass) {
                pass = batch.pass;
                gl.SetPass(list.Passes()[static_cast<std::size_t>(pass)], viewport,
                           worldViewProjection);
            }
            glActiveTexture(GL_TEXTURE0);
            // The upload loop made these entries, so the lookup finds a texture; a batch without
            // one gets the white texel.
            glBindTexture(GL_TEXTURE_2D, batch.atlas ? gl.atlases[batch.atlas].id : gl.white);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D,
                          batch.texture ? gl.images[batch.texture->Id()].id : gl.white);
            // Six indices make the two triangles of a quad, and the offset is in bytes: after 3
            // quads it is 3 * 6 * 4 = 72.
            glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(drawnQuads * 6 * sizeof(std::uint32_t)));
            drawnQuads += static_cast<std::size_t>(batch.quadCount);
            ++gl.drawCalls;
        }
    }
    gl.Evict();
}

}  // namespace engine
