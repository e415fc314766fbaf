/*
 * Draws a frame in a fixed order: instance matrices go up, then come opaque batches, sky, text,
 * transparent batches and sprites. DrawFrame draws into whichever framebuffer its caller bound,
 * the window's for Draw or the offscreen target for DrawToImage. Meshes and sprites share the lit
 * program, while sky and text use their own, so the lit program is made current again after them.
 * A pass that changes culling or depth writes restores them before it returns, because the next
 * pass relies on them. A GL context must be current from Create until the backend is destroyed.
 */
#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/gl_quad_indices.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/gl_texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/window/framebuffer_capture.h"

namespace engine {
namespace {

// Uniform locations of the lit program, looked up once.
struct LitUniforms {
    GLint viewProjection, texture, color, emission, unlit, sunLit, sunDirection, sunColor;
    GLint ambientSky, ambientEquator, ambientGround, pointCount, pointPosition, pointColor;
    GLint cameraPosition, fog, fogColor;

    // Locations are fixed when a program links, so Create calls this only once Build has
    // succeeded.
    void Find(gl::Program& p) {
        viewProjection = p.Uniform("uViewProjection");
        texture = p.Uniform("uTexture");
        color = p.Uniform("uColor");
        emission = p.Uniform("uEmission");
        unlit = p.Uniform("uUnlit");
        sunLit = p.Uniform("uSunLit");
        sunDirection = p.Uniform("uSunDirection");
        sunColor = p.Uniform("uSunColor");
        ambientSky = p.Uniform("uAmbientSky");
        ambientEquator = p.Uniform("uAmbientEquator");
        ambientGround = p.Uniform("uAmbientGround");
        pointCount = p.Uniform("uPointCount");
        pointPosition = p.Uniform("uPointPosition");
        pointColor = p.Uniform("uPointColor");
        cameraPosition = p.Uniform("uCameraPosition");
        fog = p.Uniform("uFog");
        fogColor = p.Uniform("uFogColor");
    }
};

struct SkyUniforms {
    GLint inverseViewProjection, zenith, horizon, ground, sunTowards, sunDisc;

    void Find(gl::Program& p) {
        inverseViewProjection = p.Uniform("uInverseViewProjection");
        zenith = p.Uniform("uZenith");
        horizon = p.Uniform("uHorizon");
        ground = p.Uniform("uGround");
        sunTowards = p.Uniform("uSunTowards");
        sunDisc = p.Uniform("uSunDisc");
    }
};

// The world text's copy of a glyph atlas (the interface keeps its own).
struct AtlasTexture {
    GLuint id = 0;
    std::uint32_t revision = 0;
    int width = 0;
    int height = 0;
    // Counted in TextPass::frameCount, which is separate from the resource cache's own frame
    // counter.
    std::int64_t lastUsed = 0;
};

// Atlases not drawn from for this many frames are let go.
constexpr std::int64_t keepAtlasFrames = 600;

// Glyph quads streamed every frame from the frame's text vertices.
struct TextPass {
    gl::Program program;
    GLint viewProjection = -1, cameraPosition = -1, fog = -1, fogColor = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::unique_ptr<gl::QuadIndices> indices;
    std::unordered_map<const GlyphAtlas*, AtlasTexture> atlases;
    // Advances once per Draw call. DrawFrame returns before the text pass when there is no camera,
    // so such frames do not age the atlases.
    std::int64_t frameCount = 0;

    bool Build(std::string& error) {
        if (!program.Build(gl::textVertexShader, gl::textFragmentShader, error))
            return false;
        viewProjection = program.Uniform("uViewProjection");
        cameraPosition = program.Uniform("uCameraPosition");
        fog = program.Uniform("uFog");
        fogColor = program.Uniform("uFogColor");
        // glUniform1i acts on the program in use, hence Use first. The program remembers the
        // sampler's unit, so Draw need not set it again.
        program.Use();
        glUniform1i(program.Uniform("uAtlas"), 0);
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindVertexArray(vertexArray);
        indices = std::make_unique<gl::QuadIndices>();
        // Asking for zero quads only records the index buffer in the bound vertex array; its
        // storage comes with the first text drawn.
        indices->BindFor(0);
        // glVertexAttribPointer captures the array buffer bound at that moment, so the vertex
        // buffer must be bound before the attributes are described.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        gl::VertexAttribute<TextVertex>(0, 3, GL_FLOAT, GL_FALSE, offsetof(TextVertex, position));
        gl::VertexAttribute<TextVertex>(1, 2, GL_FLOAT, GL_FALSE, offsetof(TextVertex, uv));
        gl::VertexAttribute<TextVertex>(2, 4, GL_FLOAT, GL_FALSE, offsetof(TextVertex, uvClamp));
        // Normalized bytes reach the shader as 0 to 1, so a channel of 255 arrives as 1.0.
        gl::VertexAttribute<TextVertex>(3, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                                        offsetof(TextVertex, color));
        glBindVertexArray(0);
        return true;
    }

    // Also runs when Build failed early. The GL names are then still 0, which the delete calls
    // ignore, and indices is null.
    ~TextPass() {
        for (const auto& [atlas, texture] : atlases)
            glDeleteTextures(1, &texture.id);
        indices.reset();
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }

    // Whole uploads: an atlas changes only while new characters are first set.
    GLuint TextureFor(const GlyphAtlas& atlas) {
        // An atlas seen for the first time gets a fresh entry with id 0, which forces the upload
        // below.
        AtlasTexture& texture = atlases[&atlas];
        texture.lastUsed = frameCount;
        if (texture.id == 0 || texture.revision != atlas.ContentRevision() ||
            texture.width != atlas.Width() || texture.height != atlas.Height()) {
            // Deleting name 0 does nothing, so a first upload and a replacement can take the same
            // path.
            glDeleteTextures(1, &texture.id);
            texture.id = gl::MakeCoverageTexture(atlas.Width(), atlas.Height(), atlas.Pixels(),
                                                 gl::Sampling::Linear);
            texture.revision = atlas.ContentRevision();
            texture.width = atlas.Width();
            texture.height = atlas.Height();
        }
        return texture.id;
    }

    // Draw runs this every 120 frames, so an atlas can outlive the limit a little. One last used
    // at frame 130 survives the sweep at 720 (590 frames idle) and goes at 840 (710 idle).
    void Evict() {
        std::erase_if(atlases, [this](const auto& entry) {
            if (frameCount - entry.second.lastUsed < keepAtlasFrames)
                return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    }

    int Draw(const RenderFrame& frame, float fogMode);
};

// An offscreen colour and depth target of one size.
struct Offscreen {
    GLuint framebuffer = 0, color = 0, depth = 0;
    glm::ivec2 size{0};

    // A nonzero framebuffer marks the target as existing. That makes a second call harmless and
    // lets ~Impl call this whether or not a picture was ever drawn.
    void Release() {
        if (framebuffer == 0)
            return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        framebuffer = 0;
    }
    // Binds the target, made anew when the size changed.
    bool Prepare(const glm::ivec2 wanted) {
        if (framebuffer != 0 && size == wanted) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            return true;
        }
        Release();
        size = wanted;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Renderbuffers are enough here, since the target is drawn to and read back but not
        // sampled as a texture.
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

float FogModeNumber(const FrameLighting& lighting) {
    if (!lighting.fog)
        return 0.0f;
    switch (lighting.fogMode) {
        case FogMode::Linear:
            return 1.0f;
        case FogMode::Exponential:
            return 2.0f;
        case FogMode::ExponentialSquared:
            return 3.0f;
    }
    return 0.0f;
}

}  // namespace

// What drawing keeps between frames. The instance buffer ties the parts together: UploadInstances
// fills it, the cache's vertex arrays read from it, and each instanced draw points them at its own
// slice.
struct GlBackend::Impl {
    std::function<glm::ivec2()> surfaceSize;
    gl::Program lit;
    gl::Program sky;
    LitUniforms litUniforms{};
    SkyUniforms skyUniforms{};
    GLuint instanceBuffer = 0;
    // Bytes allocated for instanceBuffer; this grows but never shrinks.
    GLsizeiptr instanceCapacity = 0;
    GLuint emptyVertexArray = 0;
    std::unique_ptr<gl::ResourceCache> cache;
    // Bound when a material or sprite has no texture. The shader multiplies by the texture, so
    // white leaves the colour as it is.
    TexturePtr white = Texture::Solid(glm::vec4(1.0f));
    MeshPtr spriteQuad = MakeQuad();
    // Kept as a member so that its memory is reused from frame to frame.
    std::vector<glm::mat4> uploads;
    Offscreen offscreen;
    TextPass text;

    // The programs and the text pass are members, destroyed after this body, and they delete GL
    // objects too. The context must therefore stay current until the whole Impl is gone.
    ~Impl() {
        cache.reset();
        offscreen.Release();
        if (instanceBuffer)
            glDeleteBuffers(1, &instanceBuffer);
        if (emptyVertexArray)
            glDeleteVertexArrays(1, &emptyVertexArray);
    }

    int DrawFrame(const RenderFrame& frame);
    void UploadInstances(const RenderFrame& frame);
    void SetFrameUniforms(const RenderFrame& frame);
    void SetMaterial(const Material& material);
    int DrawBatches(const std::vector<DrawBatch>& batches);
    int DrawSky(const RenderFrame& frame);
    int DrawSprites(const RenderFrame& frame);
};

// Builds the three programs in turn and stops at the first failure, so error holds that program's
// log. Returning early destroys impl, which frees whatever was already built.
GlBackendResult GlBackend::Create(std::function<glm::ivec2()> surfaceSize) {
    auto impl = std::make_unique<Impl>();
    impl->surfaceSize = std::move(surfaceSize);
    std::string error;
    if (!impl->lit.Build(gl::litVertexShader, gl::litFragmentShader, error) ||
        !impl->sky.Build(gl::skyVertexShader, gl::skyFragmentShader, error) ||
        !impl->text.Build(error)) {
        return {nullptr, "The shaders did not build: " + error};
    }
    impl->litUniforms.Find(impl->lit);
    impl->skyUniforms.Find(impl->sky);
    // The buffer's name must exist before the cache is made, because the cache takes it by value
    // and wires it into every mesh's vertex array.
    glGenBuffers(1, &impl->instanceBuffer);
    glGenVertexArrays(1, &impl->emptyVertexArray);
    impl->cache = std::make_unique<gl::ResourceCache>(impl->instanceBuffer);
    // The constructor is private, so std::make_unique could not call it.
    return {std::unique_ptr<GlBackend>(new GlBackend(std::move(impl))), {}};
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
GlBackend::~GlBackend() = default;

// Without a size function the answer is (0, 0).
glm::ivec2 GlBackend::SurfaceSize() const {
    return impl->surfaceSize ? impl->surfaceSize() : glm::ivec2(0);
}

int GlBackend::Draw(const RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return impl->DrawFrame(frame);
}

// Draws the frame offscreen at frame.size and reads it back. An empty Image means the target could
// not be prepared. Both ways out bind the window's framebuffer again, so later drawing does not
// land in the offscreen target.
Image GlBackend::DrawToImage(const RenderFrame& frame) {
    if (!impl->offscreen.Prepare(frame.size)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return {};
    }
    impl->DrawFrame(frame);
    // Waits until the GPU has finished the frame before it is read back.
    glFinish();
    Image image = ReadFramebuffer(frame.size.x, frame.size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

// Returns the number of draw calls. The caller must have bound the framebuffer to draw into.
int GlBackend::Impl::DrawFrame(const RenderFrame& frame) {
    cache->BeginFrame();
    glViewport(0, 0, frame.size.x, frame.size.y);
    // glClear obeys the depth mask, so with writes off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the clear colour.
    if (!frame.hasCamera)
        return 0;

    // Must come before any batch or sprite is drawn, as both read their matrices from this buffer.
    UploadInstances(frame);
    lit.Use();
    SetFrameUniforms(frame);
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the far plane, depth 1.0, the same as the cleared depth. GL_LESS
    // would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors z, which turns the scene's clockwise fronts anticlockwise.
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    int calls = DrawBatches(frame.opaque);
    if (frame.sky)
        calls += DrawSky(frame);

    // Text sits on opaque surfaces and shows through the glass drawn after it.
    glEnable(GL_BLEND);
    // Alpha adds up as coverage, so a picture on a clear background keeps its edges.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // From here on surfaces are still tested against the opaque depth but leave none of their own,
    // so blended layers do not hide one another. Their order in the frame decides how they mix.
    glDepthMask(GL_FALSE);
    calls += text.Draw(frame, FogModeNumber(frame.lighting));

    // The sky or text pass may have left its own program in use, and the glUniform calls in
    // DrawBatches and DrawSprites act on the current one.
    lit.Use();
    calls += DrawBatches(frame.transparent);
    calls += DrawSprites(frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

// Meshes first, then the sprites' quads, all in one buffer the batches index into.
void GlBackend::Impl::UploadInstances(const RenderFrame& frame) {
    uploads.assign(frame.instances.begin(), frame.instances.end());
    for (const SpriteDraw& sprite : frame.sprites)
        uploads.push_back(sprite.model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Growth at least doubles the capacity. With room for 10 matrices (640 bytes), an 11th needs
    // 704, so the capacity becomes 1280 and the next few additions fit without growing again.
    const auto bytes = GLsizeiptr(uploads.size() * sizeof(glm::mat4));
    // Orphaning the old storage lets the driver keep drawing from it while we fill the new.
    if (bytes > instanceCapacity)
        instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
    // Runs every frame, even when the capacity is unchanged, because this call with null data is
    // what detaches the old storage.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, uploads.data());
}

// Sets what stays the same for the whole frame; the lit program must be in use. Material values
// follow in SetMaterial, and uSunLit is set for each batch.
void GlBackend::Impl::SetFrameUniforms(const RenderFrame& frame) {
    const LitUniforms& u = litUniforms;
    const FrameLighting& l = frame.lighting;
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(u.texture, 0);
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(l.sunDirection));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(l.sunColor));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(l.ambientSky));
    glUniform3fv(u.ambientEquator, 1, glm::value_ptr(l.ambientEquator));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(l.ambientGround));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    // Packed as x mode, y density, z start, w end; the text pass sends the same layout.
    glUniform4f(u.fog, FogModeNumber(l), l.fogDensity, l.fogStart, l.fogEnd);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(l.fogColor));

    // The arrays start zeroed and go up at full size, while uPointCount tells the shader where to
    // stop. Lights beyond MaxPointLights are dropped from the end of the list.
    glm::vec4 positions[RenderFrame::MaxPointLights]{};
    glm::vec3 colors[RenderFrame::MaxPointLights]{};
    const int count = std::min<int>(int(l.pointLights.size()), RenderFrame::MaxPointLights);
    for (int i = 0; i < count; ++i) {
        // The range travels in w, where the shader reads it for the falloff.
        positions[i] = glm::vec4(l.pointLights[i].position, l.pointLights[i].range);
        colors[i] = l.pointLights[i].color;
    }
    glUniform1i(u.pointCount, count);
    glUniform4fv(u.pointPosition, RenderFrame::MaxPointLights, glm::value_ptr(positions[0]));
    glUniform3fv(u.pointColor, RenderFrame::MaxPointLights, glm::value_ptr(colors[0]));
}

// Needs the lit program in use. It also leaves texture unit 0 active with the material's texture
// bound.
void GlBackend::Impl::SetMaterial(const Material& material) {
    const LitUniforms& u = litUniforms;
    glUniform4fv(u.color, 1, glm::value_ptr(material.Color()));
    const glm::vec3 emission(material.ActiveEmission());
    glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    glUniform1f(u.unlit, material.IsUnlit() ? 1.0f : 0.0f);
    const Texture& texture = material.MainTexture() ? *material.MainTexture() : *white;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache->TextureFor(texture));
}

// Draws the batches in the given order, each with one instanced call. Materials are set only when
// they change from one batch to the next: A, A, B, A sets three. Nothing is remembered between
// calls, since other passes overwrite the same uniforms. Every batch must carry a mesh and a
// material.
int GlBackend::Impl::DrawBatches(const std::vector<DrawBatch>& batches) {
    const Material* bound = nullptr;
    for (const DrawBatch& batch : batches) {
        if (batch.material != bound) {
            SetMaterial(*batch.material);
            bound = batch.material;
        }
        // Belongs to the batch and not the material, so it is set even when the material stays the
        // same.
        glUniform1f(litUniforms.sunLit, batch.sunLit ? 1.0f : 0.0f);
        // The first use of a mesh uploads it and leaves no vertex array bound, so the lookup has
        // to come before the bind below.
        const gl::GpuMesh& mesh = cache->MeshFor(*batch.mesh);
        glBindVertexArray(mesh.vertexArray);
        // The array buffer binding is not part of a vertex array, and BindInstances points its
        // attributes at whichever buffer is bound.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        gl::BindInstances(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.instanceCount));
    }
    return int(batches.size());
}

// Drawn after the opaque scene at the far plane, so only uncovered pixels pay for it.
int GlBackend::Impl::DrawSky(const RenderFrame& frame) {
    const SkyUniforms& u = skyUniforms;
    const FrameLighting& l = frame.lighting;
    sky.Use();
    // Takes clip space back to the world, which lets the shader work out the view direction of
    // each pixel.
    const glm::mat4 inverse = glm::inverse(frame.projection * frame.view);
    glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(u.zenith, 1, glm::value_ptr(l.skyZenith));
    glUniform3fv(u.horizon, 1, glm::value_ptr(l.skyHorizon));
    glUniform3fv(u.ground, 1, glm::value_ptr(l.skyGround));
    glUniform3fv(u.sunTowards, 1, glm::value_ptr(l.sunTowards));
    glUniform1f(u.sunDisc, l.sunDisc);
    glDepthMask(GL_FALSE);
    // The shader makes its corners from gl_VertexID, but the core profile still requires a bound
    // vertex array to draw.
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    return 1;
}

// Draws each sprite with its own call, in list order, through the lit program with lighting
// switched off. Culling is off meanwhile, so a sprite shows from both sides.
int GlBackend::Impl::DrawSprites(const RenderFrame& frame) {
    if (frame.sprites.empty())
        return 0;
    glDisable(GL_CULL_FACE);
    const LitUniforms& u = litUniforms;
    // Clears what the last material left behind. With uUnlit at 1 the light terms drop out, so
    // uSunLit may keep its old value.
    glUniform3f(u.emission, 0.0f, 0.0f, 0.0f);
    glUniform1f(u.unlit, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    const gl::GpuMesh& quad = cache->MeshFor(*spriteQuad);
    glBindVertexArray(quad.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // UploadInstances put the sprites' matrices after those of the meshes: with 40 mesh instances,
    // sprite 3 reads matrix 43.
    const auto first = std::uint32_t(frame.instances.size());
    for (std::size_t i = 0; i < frame.sprites.size(); ++i) {
        const SpriteDraw& sprite = frame.sprites[i];
        glUniform4fv(u.color, 1, glm::value_ptr(sprite.color));
        glBindTexture(GL_TEXTURE_2D, cache->TextureFor(sprite.texture ? *sprite.texture : *white));
        gl::BindInstances(first + std::uint32_t(i));
        glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr, 1);
    }
    glEnable(GL_CULL_FACE);
    return int(frame.sprites.size());
}

// Streams the frame's text vertices and draws one call per batch. It relies on DrawFrame for
// blending and for depth writes being off.
int TextPass::Draw(const RenderFrame& frame, const float fogMode) {
    // Counting and sweeping come before the early return, so unused atlases are let go even while
    // no text is shown.
    ++frameCount;
    if (frameCount % 120 == 0)
        Evict();
    if (frame.textBatches.empty())
        return 0;
    const FrameLighting& l = frame.lighting;
    program.Use();
    const glm::mat4 matrix = frame.projection * frame.view;
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform3fv(cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform4f(fog, fogMode, l.fogDensity, l.fogStart, l.fogEnd);
    glUniform3fv(fogColor, 1, glm::value_ptr(l.fogColor));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.textVertices.size() * sizeof(TextVertex)),
                 frame.textVertices.data(), GL_STREAM_DRAW);
    // Four vertices make a quad. This must follow glBindVertexArray, because the element buffer
    // binding is stored in the bound vertex array.
    indices->BindFor(frame.textVertices.size() / 4);
    glDisable(GL_CULL_FACE);
    // Pulled towards the eye, so text on a face never fights it for depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glActiveTexture(GL_TEXTURE0);
    for (const TextBatch& batch : frame.textBatches) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(*batch.atlas));
        // Indices count from the start of the shared vertex buffer, so a batch only needs its
        // offset into the index buffer. A batch starting at quad 10 begins at index 60, byte 240,
        // and its first quad reads vertices 40 to 43.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(batch.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return int(frame.textBatches.size());
}

}  // namespace engine
