/*
 * Takes a model's picture in two ways from one shared view. ViewOf boxes the placed meshes and
 * sets the eye's axes; DrawIcon then builds a temporary scene branch with a perspective camera at
 * EyeDistance, while SketchIcon projects the triangles itself, without perspective, into a Sketch
 * with a depth buffer. Both work at twice the wanted side and hand the result to Downsample, which
 * smooths the edges. The light direction, the angles and the fill share are common to both, so
 * changing one alters both kinds of picture.
 */
#include "game/content/icon_studio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {
namespace {

constexpr float fieldOfView = 30.0f;  // narrow, so that boxes keep their shape [degrees]
constexpr float yaw = 30.0f;          // from the front, to the right [degrees]
constexpr float pitch = 22.0f;        // from above [degrees]
constexpr float fill = 0.88f;         // of the picture the model spans
constexpr int minSize = 8;
// ReadIconCache refuses sides above 1024 too, so raising this limit alone would make larger icons
// unreadable from the cache.
constexpr int maxSize = 1024;
// Far below the store, out of every lamp's reach.
constexpr glm::vec3 studioOrigin{0.0f, -500.0f, 0.0f};

// A key light from the upper left behind the eye and a bright sky all round: soft.
engine::FrameLighting StudioLighting() {
    engine::FrameLighting lighting;
    lighting.sunLit = true;
    // This is the way the light travels; SketchIcon negates it to get the direction towards the
    // light.
    lighting.sunDirection = glm::normalize(glm::vec3(0.45f, -0.75f, -0.5f));
    lighting.sunColor = glm::vec3(0.62f);
    lighting.sunMask = 0xFFFFFFFFu;
    lighting.ambientSky = glm::vec3(0.62f);
    lighting.ambientEquator = glm::vec3(0.5f);
    lighting.ambientGround = glm::vec3(0.36f);
    return lighting;
}

// Where the model is seen from: the box around it, and the eye's axes.
struct StudioView {
    engine::Bounds bounds;
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // from the eye into the picture
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};

    std::array<glm::vec3, 8> Corners() const {
        std::array<glm::vec3, 8> corners;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the signs of x, y and z: i = 5 (binary 101) gives +x,
            // -y, +z.
            const glm::vec3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
            corners[std::size_t(i)] = bounds.center + sign * bounds.extents;
        }
        return corners;
    }
};

// Parts are only shifted, never turned, so moving the centre of a mesh's box is enough. Parts
// without a mesh are left out.
StudioView ViewOf(const IconModel& model) {
    StudioView view;
    bool first = true;
    for (const IconPart& part : model) {
        if (!part.mesh)
            continue;
        const engine::Bounds& local = part.mesh->LocalBounds();
        const engine::Bounds placed{local.center + part.position, local.extents};
        // The first box replaces the default one; merging with it could stretch the view to a
        // place where the model has nothing.
        if (first)
            view.bounds = placed;
        else
            view.bounds.Encapsulate(placed);
        first = false;
    }
    const float y = glm::radians(yaw);
    const float p = glm::radians(pitch);
    // A unit vector, about (0.46, 0.37, 0.80) for 30 and 22 degrees: the eye is in front of the
    // model, above it and off to +x.
    const glm::vec3 towardsEye(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
    view.forward = -towardsEye;
    // The scene's frame is left-handed: right is up x forward.
    view.right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), view.forward));
    // Already of unit length, since forward and right are unit vectors at right angles.
    view.up = glm::cross(view.forward, view.right);
    return view;
}

// How far back the eye stands for every corner to fit the lens.
float EyeDistance(const StudioView& view) {
    // Half the picture's width at one metre, cut to the filled share: tan(15 degrees) * 0.88 is
    // about 0.236.
    const float reach = std::tan(glm::radians(fieldOfView * 0.5f)) * fill;
    float distance = 0.05f;
    for (const glm::vec3& corner : view.Corners()) {
        const glm::vec3 offset = corner - view.bounds.center;
        const float across =
            std::max(std::abs(glm::dot(offset, view.right)), std::abs(glm::dot(offset, view.up)));
        // A corner's depth is the distance plus its offset along forward, so nearer corners push
        // the eye further back. A corner 0.1 m across and 0.05 m nearer than the centre needs 0.1
        // / 0.236 + 0.05, about 0.47 m.
        distance = std::max(distance, across / reach - glm::dot(offset, view.forward));
    }
    return distance;
}

// Halves each side, averaging colour by coverage so that edges keep their colour.
engine::Image Downsample(const engine::Image& big) {
    engine::Image small(big.width / 2, big.height / 2);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            glm::vec3 color(0.0f);
            float alpha = 0.0f;
            for (int i = 0; i < 4; ++i) {
                const glm::u8vec4 p = big.At(x * 2 + (i & 1), y * 2 + (i >> 1));
                // Weighting by alpha keeps clear pixels from darkening an edge: one opaque pixel
                // of red 200 beside three clear ones gives red 200 with alpha 64, not red 50.
                color += glm::vec3(p) * float(p.a);
                alpha += float(p.a);
            }
            // Four clear pixels have no weight to divide by, so they give black with alpha 0.
            const glm::vec3 shown = alpha > 0.0f ? color / alpha : glm::vec3(0.0f);
            small.Set(
                x, y,
                glm::u8vec4(glm::u8vec3(glm::round(shown)), std::uint8_t(alpha / 4.0f + 0.5f)));
        }
    }
    return small;
}

// Applied before the side is doubled, so the working picture is at most 2048 pixels a side.
int CleanSize(const int size) {
    return std::clamp(size, minSize, maxSize);
}

// A picture with a depth for every pixel: the nearest triangle wins.
struct Sketch {
    explicit Sketch(const int side)
        : image(side, side), depth(std::size_t(side) * side, std::numeric_limits<float>::max()) {}

    // A triangle of pixel x, y and depth z corners, either winding.
    void Fill(const std::array<glm::vec3, 3>& c, const glm::u8vec4 color) {
        // Twice the signed area of the triangle a, b, p; the sign tells on which side of the line
        // a-b the point lies.
        const auto edge = [](const glm::vec3& a, const glm::vec3& b, const glm::vec2 p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        const float area = edge(c[0], c[1], glm::vec2(c[2]));
        // A triangle seen edge-on covers no pixels and would divide by almost zero below.
        if (std::abs(area) < 1e-6f)
            return;
        const glm::vec3 low = glm::min(c[0], glm::min(c[1], c[2]));
        const glm::vec3 high = glm::max(c[0], glm::max(c[1], c[2]));
        const int side = image.width;
        // The triangle's box is cut to the picture, so corners outside it never index past the
        // buffers.
        for (int y = std::max(0, int(low.y)); y <= std::min(side - 1, int(high.y)); ++y) {
            for (int x = std::max(0, int(low.x)); x <= std::min(side - 1, int(high.x)); ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                // Dividing by the signed area cancels the winding, so inside points get positive
                // weights either way. For corners (0,0), (4,0), (0,4) the area is 16, and pixel
                // (1,1), sampled at (1.5,1.5), gets 0.25, 0.375 and 0.375.
                const float w0 = edge(c[1], c[2], p) / area;
                const float w1 = edge(c[2], c[0], p) / area;
                const float w2 = 1.0f - w0 - w1;
                // A weight of exactly zero counts as inside, so neighbouring triangles leave no
                // gap along a shared edge.
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                    continue;
                const float z = w0 * c[0].z + w1 * c[1].z + w2 * c[2].z;
                float& nearest = depth[std::size_t(y) * side + x];
                // At equal depth the triangle drawn first stays.
                if (z < nearest) {
                    nearest = z;
                    image.Set(x, y, color);
                }
            }
        }
    }

    engine::Image image;
    std::vector<float> depth;
};

}  // namespace

engine::Image DrawIcon(engine::Renderer& renderer, engine::Scene& scene, const IconModel& model,
                       const int size) {
    if (!renderer.Backend().Draws() || model.empty())
        return {};
    const StudioView view = ViewOf(model);
    const float distance = EyeDistance(view);
    const float radius = glm::length(view.bounds.extents);

    engine::SceneObject& root = scene.CreateObject("Icon Studio");
    root.GetTransform().SetPosition(studioOrigin);
    for (const IconPart& part : model) {
        // A part without a material is not drawn here, though ViewOf still counts its box;
        // SketchIcon draws such a part in its vertex colours.
        if (!part.mesh || !part.material)
            continue;
        engine::SceneObject& piece = scene.CreateObject("Part", &root.GetTransform());
        piece.GetTransform().SetLocalPosition(part.position);
        piece.AddComponent<engine::MeshRenderer>(part.mesh, part.material);
    }
    // Must follow the loop, so that the pieces are already below the root when the layer is handed
    // down.
    root.SetLayerRecursively(iconStudioLayer);
    engine::SceneObject& eye = scene.CreateObject("Icon Camera", &root.GetTransform());
    const glm::vec3 target = studioOrigin + view.bounds.center;
    eye.GetTransform().SetPosition(target - view.forward * distance);
    eye.GetTransform().LookAt(target);
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.SetMain(false);
    camera.SetFieldOfView(fieldOfView);
    // The box lies within one radius of its centre, so planes two radii away leave room on both
    // sides. At distance 0.8 and radius 0.15 they stand at 0.5 and 2.1 m.
    camera.SetNearClipPlane(std::max(0.01f, distance - radius * 2.0f));
    camera.SetFarClipPlane(distance + radius * 2.0f + 1.0f);
    // The shift is unsigned because layer 31 is the top bit of the mask.
    camera.SetCullingMask(1u << iconStudioLayer);

    const engine::FrameLighting lighting = StudioLighting();
    const int shown = CleanSize(size);
    const engine::Image big =
        renderer.RenderToImage(shown * 2, shown * 2, {&camera, true, &lighting});
    // The pieces and the camera hang below the root and go with it, so this has to wait until the
    // picture is taken. An empty picture skips the halving.
    scene.Destroy(root);
    return big.IsEmpty() ? engine::Image() : Downsample(big);
}

engine::Image SketchIcon(const IconModel& model, const int size) {
    const int side = CleanSize(size) * 2;
    Sketch sketch(side);
    if (model.empty())
        return Downsample(sketch.image);
    const StudioView view = ViewOf(model);
    // The small start value keeps the scale finite when the model has no extent.
    float across = 1e-4f;
    for (const glm::vec3& corner : view.Corners()) {
        const glm::vec3 offset = corner - view.bounds.center;
        across = std::max(
            {across, std::abs(glm::dot(offset, view.right)), std::abs(glm::dot(offset, view.up))});
    }
    // Half the side times the fill share goes to the widest corner: 256 pixels and 0.1 m give
    // about 1126 pixels per metre.
    const float scale = float(side) * 0.5f * fill / across;  // [px per m]
    const glm::vec3 towardsLight = -StudioLighting().sunDirection;
    for (const IconPart& part : model) {
        if (!part.mesh)
            continue;
        const glm::vec4 tint = part.material ? part.material->Color() : glm::vec4(1.0f);
        const auto& vertices = part.mesh->Vertices();
        const auto& indices = part.mesh->Indices();
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::array<glm::vec3, 3> corners;
            glm::vec4 color(0.0f);
            glm::vec3 normal(0.0f);
            for (std::size_t c = 0; c < 3; ++c) {
                const engine::Vertex& v = vertices[indices[t + c]];
                const glm::vec3 offset = v.position + part.position - view.bounds.center;
                // Picture rows run downwards, so the up component is subtracted. The third value
                // is the depth along the view, smaller when nearer, as Fill compares it.
                corners[c] = {float(side) * 0.5f + glm::dot(offset, view.right) * scale,
                              float(side) * 0.5f - glm::dot(offset, view.up) * scale,
                              glm::dot(offset, view.forward)};
                // Sums a third of each corner's colour, scaled from 0..255 to 0..1, so the
                // triangle gets one flat average.
                color += glm::vec4(v.color) / (255.0f * 3.0f);
                normal += v.normal;
            }
            // The tiny offset keeps normalize from dividing by zero when the three normals cancel
            // out.
            const float facing = glm::dot(glm::normalize(normal + 1e-6f), towardsLight);
            // Faces turned away keep 0.6 of their colour and those square to the light get all of
            // it; facing 0.5 gives 0.8.
            const float light = 0.6f + 0.4f * std::max(0.0f, facing);
            // The light leaves alpha alone, and the clamp keeps the values within a byte after
            // scaling by 255.
            const glm::vec4 shade =
                glm::clamp(color * tint * glm::vec4(glm::vec3(light), 1.0f), 0.0f, 1.0f);
            sketch.Fill(corners, glm::u8vec4(glm::round(shade * 255.0f)));
        }
    }
    return Downsample(sketch.image);
}

}  // namespace game
