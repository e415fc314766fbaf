/*
 * Gives an object a camera component and makes it the main one.
 */
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace game::testing {

void AddMainCamera(engine::SceneObject& object) {
    object.AddComponent<engine::Camera>().SetMain(true);
}

}  // namespace game::testing
