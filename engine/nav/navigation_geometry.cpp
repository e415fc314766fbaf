/*
 * Gathers the accepted colliders of a scene as world-space input for the bake. A box is first
 * offered to AddBlock and becomes triangles only when it is tilted, while meshes always become
 * triangles. Both kinds of triangle go through one Writer, which appends to the shared vertex list
 * and decides there whether each is walkable. Bounds later spans triangles and blocks alike to
 * place the grid.
 */
#include "engine/nav/navigation_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <Recast.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/nav/navigation_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine::detail {
namespace {

// IsIgnored climbs through all ancestors, so it stands last, where colliders already refused by
// the cheaper tests never reach it.
bool Takes(const Collider& collider, const LayerMask layers) {
    return collider.IsActiveAndEnabled() && !collider.IsTrigger() &&
           layers.Contains(collider.Layer()) && collider.AttachedRigidbody() == nullptr &&
           !NavigationModifier::IsIgnored(collider.GetSceneObject());
}

// Keeps a reference to the geometry, which must outlive it. Its indices count from the start of
// the whole vertex list, so several colliders can be written one after another.
class Writer {
public:
    // The y of a unit normal is the cosine of its slope, so the limit is kept as a cosine: 45
    // degrees gives about 0.707, and a 30 degree ramp at 0.866 passes.
    Writer(NavigationGeometry& geometry, const float maxSlope)
        : geometry(geometry), minimumUp(std::cos(glm::radians(maxSlope))) {}

    int Vertex(const glm::vec3& at) {
        const int index = static_cast<int>(geometry.vertices.size() / 3);
        geometry.vertices.insert(geometry.vertices.end(), {at.x, at.y, at.z});
        return index;
    }
    // A triangle, walkable when its upper side is flat enough. A box face knows which way
    // is out; a mesh triangle may face either way.
    void Triangle(const int a, const int b, const int c, const std::optional<glm::vec3>& outward) {
        const glm::vec3 pa = At(a);
        glm::vec3 normal = glm::cross(At(b) - pa, At(c) - pa);
        // This length is twice the triangle's area. Slivers close to zero have no usable normal
        // and are dropped before the division below.
        const float length = glm::length(normal);
        if (length <= 1e-12f)
            return;
        if (outward && glm::dot(normal, *outward) < 0.0f)
            normal = -normal;
        const float up = normal.y / length;
        // The underside of a box has an up of -1 and is refused, while a mesh triangle with -1
        // counts as 1, because its winding says nothing about which side is up.
        const bool walkable = (outward ? up : std::abs(up)) >= minimumUp;
        geometry.triangles.insert(geometry.triangles.end(), {a, b, c});
        // Pushed once per triangle, as TriangleCount is the length of this list. Steep triangles
        // are written too, since they still block the space they fill.
        geometry.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }

private:
    glm::vec3 At(const int index) const {
        const float* v = &geometry.vertices[static_cast<std::size_t>(index) * 3];
        return {v[0], v[1], v[2]};
    }
    NavigationGeometry& geometry;
    float minimumUp;
};

// Upright when its up stays vertical: then it is a solid block, cheaper and truer to bake
// than its faces (a closed box's faces leave its inside hollow, walkable under a shelf).
bool AddBlock(const BoxCollider& box, NavigationGeometry& geometry) {
    const Transform& transform = box.GetTransform();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    // Allows a tilt of about 0.8 degrees. The absolute value also accepts a box turned upside
    // down, which fills the same space.
    if (std::abs(up.y) < 0.9999f)
        return false;
    // A mirrored object has a negative scale, so the absolute value keeps the halves positive.
    const glm::vec3 half = glm::abs(box.Size() * transform.LossyScale()) * 0.5f;
    const glm::vec3 middle = transform.TransformPoint(box.Center());
    const glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 z = rotation * glm::vec3(0, 0, 1);
    UprightBlock block;
    block.center = {middle.x, middle.z};
    // Dropping y shortens the axis slightly when the box is a little tilted, so it is made unit
    // length again. The upright test above rules out a zero length.
    block.axisX = glm::normalize(glm::vec2(x.x, x.z));
    block.axisZ = glm::normalize(glm::vec2(z.x, z.z));
    block.half = {half.x, half.z};
    block.bottom = middle.y - half.y;
    block.top = middle.y + half.y;
    geometry.blocks.push_back(block);
    return true;
}

void AddBox(const BoxCollider& box, Writer& writer) {
    const Transform& transform = box.GetTransform();
    const glm::vec3 half = box.Size() * 0.5f;
    const glm::vec3 middle = transform.TransformPoint(box.Center());
    int corner[8];
    glm::vec3 at[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on x, y and z: corner 5 is binary 101, so +x, -y, +z. The
        // face table below relies on this numbering.
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                             (i & 4) ? 1.0f : -1.0f);
        at[i] = transform.TransformPoint(box.Center() + sign * half);
        corner[i] = writer.Vertex(at[i]);
    }
    // Each face as four corners in order around it; out is away from the box's middle, so
    // that a tilted or mirrored box still shows its top as the walkable side.
    static constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Two triangles fan out from each face's first corner. Face 2, 6, 7, 3 has the y bit set
    // throughout, so it is the box's own top.
    for (const auto& face : faces) {
        const glm::vec3 out =
            (at[face[0]] + at[face[1]] + at[face[2]] + at[face[3]]) * 0.25f - middle;
        writer.Triangle(corner[face[0]], corner[face[1]], corner[face[2]], out);
        writer.Triangle(corner[face[0]], corner[face[2]], corner[face[3]], out);
    }
}

void AddMesh(const MeshCollider& collider, Writer& writer) {
    const TriangleMesh* mesh = collider.Mesh().get();
    if (!mesh)
        return;
    const Transform& transform = collider.GetTransform();
    // Maps the mesh's own vertex numbers to the Writer's: if 100 vertices were written before, its
    // vertex 3 becomes 103.
    std::vector<int> index;
    index.reserve(mesh->vertices.size());
    for (const glm::vec3& vertex : mesh->vertices)
        index.push_back(writer.Vertex(transform.TransformPoint(vertex)));
    // Testing i + 2 skips an incomplete last triple and is also right for an empty list, where
    // size minus 2 would wrap around.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        writer.Triangle(index[mesh->indices[i]], index[mesh->indices[i + 1]],
                        index[mesh->indices[i + 2]], std::nullopt);
    }
}

}  // namespace

void NavigationGeometry::Bounds(float* min, float* max) const {
    // Starts inverted so that the first point sets both ends. With no points it stays inverted, so
    // callers check IsEmpty first.
    min[0] = min[1] = min[2] = std::numeric_limits<float>::max();
    max[0] = max[1] = max[2] = std::numeric_limits<float>::lowest();
    const auto take = [&](const float x, const float y, const float z) {
        const float v[3] = {x, y, z};
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], v[i]);
            max[i] = std::max(max[i], v[i]);
        }
    };
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        take(vertices[i], vertices[i + 1], vertices[i + 2]);
    for (const UprightBlock& block : blocks) {
        // A turned block reaches farther than its halves suggest, so all four corners of its
        // rectangle are taken, at bottom and top.
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                const glm::vec2 corner = block.center + block.axisX * (sx * block.half.x) +
                                         block.axisZ * (sz * block.half.y);
                take(corner.x, block.bottom, corner.y);
                take(corner.x, block.top, corner.y);
            }
        }
    }
}

NavigationGeometry CollectNavigationGeometry(const Scene& scene, const LayerMask layers,
                                             const float maxSlope) {
    NavigationGeometry geometry;
    Writer writer(geometry, maxSlope);
    for (const BoxCollider* box : scene.FindObjectsOfType<BoxCollider>()) {
        if (Takes(*box, layers) && !AddBlock(*box, geometry))
            AddBox(*box, writer);
    }
    for (const MeshCollider* mesh : scene.FindObjectsOfType<MeshCollider>()) {
        if (Takes(*mesh, layers))
            AddMesh(*mesh, writer);
    }
    return geometry;
}

}  // namespace engine::detail
