/*
 * Creates a child in its parent's scene, or puts a mesh renderer on an object, and returns a
 * reference so that the caller can go on adding to it.
 */
#include "game/content/template_parts.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

engine::SceneObject& AddChild(engine::SceneObject& parent, std::string name,
                              const glm::vec3& localPosition, const glm::vec3& localAngles) {
    engine::SceneObject& child =
        parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    // The pose is set once the child hangs under its parent, so both values are relative to that
    // parent.
    child.GetTransform().SetLocalPosition(localPosition);
    child.GetTransform().SetLocalEulerAngles(localAngles);
    return child;
}

engine::MeshRenderer& AddRenderer(engine::SceneObject& object, engine::MeshPtr mesh,
                                  engine::MaterialPtr material) {
    return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace game
