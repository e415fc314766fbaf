// The steps of building the store scene, shared by the files that take them. Not a
// public header: only store_scene*.cpp include it.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/render/mesh_builder.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game::store_scene {

inline constexpr float windowTop = 2.6f;  // where a shop window's glass ends [m]

struct Context {
    engine::Scene& scene;
    TemplateLibrary& library;
    const StoreLayout& layout;
    StoreScene& store;
    // Every wall of the scene, expansion rooms included, so that walls meeting at a corner
    // close it.
    std::vector<WallSegment> allWalls;

    const TemplateMaterials& Materials() const { return library.Materials(); }
    const TemplateLayers& Layers() const { return library.Layers(); }
};

// A wall's own frame: x along it from one end to the other, y up, z towards its inside.
struct WallFrame {
    glm::vec3 origin{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float yaw = 0.0f;  // [degrees]
    float length = 0.0f;
    glm::vec3 At(float x, float y, float z) const { return origin + rotation * glm::vec3(x, y, z); }
};
// The frame of a wall whose inside is towards the point inside (x, z).
WallFrame FrameOf(const WallSegment& wall, glm::vec2 inside);

// Static pieces: a named object with a renderer of the mesh built so far (if any).
engine::SceneObject& AddStatic(Context& context, engine::SceneObject* parent, std::string name,
                               const engine::MeshBuilder& mesh,
                               const engine::MaterialPtr& material);
// A solid box collider of this size whose bottom centre is at the object's origin, on a
// child object placed and turned in the parent's frame.
engine::SceneObject& AddBoxCollider(Context& context, engine::SceneObject& parent, std::string name,
                                    const glm::vec3& bottomCenter, float yaw, const glm::vec3& size,
                                    int layer);

// A floor over the area (its top at y = top), its tiles checked in two colours, with its
// collider on the ground layer; a ceiling and roof over it when the height is above 0.
engine::SceneObject& BuildFloor(Context& context, engine::SceneObject& parent, std::string name,
                                const FloorArea& area, float top, const glm::vec4& color,
                                const glm::vec4& alternate, float tile);
void BuildCeiling(Context& context, engine::SceneObject& parent, const FloorArea& area);
// A wall with its collider and its interaction blocker (into store.blockers).
void BuildWall(Context& context, engine::SceneObject& parent, const WallSegment& wall,
               glm::vec2 inside, engine::MeshBuilder& opaque, engine::MeshBuilder& glass);
// Lamp fittings under the ceiling and their lights (into store.shopLights).
void BuildLamps(Context& context, engine::SceneObject& parent, const std::vector<glm::vec3>& lamps);

void BuildEnvironment(Context& context);
void BuildShop(Context& context);
void BuildExpansions(Context& context);
void BuildFixtures(Context& context);
void BuildPlayer(Context& context);
void PlaceStartingObjects(Context& context);

}  // namespace game::store_scene
