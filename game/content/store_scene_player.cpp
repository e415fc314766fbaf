// The player's body: a character controller standing at the layout's start, the camera
// pivot at eye height with the main camera, and the hold point a carried box sits at.
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/store_scene_parts.h"
#include "game/content/template_parts.h"

namespace game::store_scene {

void BuildPlayer(Context& context) {
    const PlayerLayout& layout = context.layout.player;
    engine::SceneObject& body = context.scene.CreateObject("Player");
    body.SetLayer(context.Layers().player);
    body.GetTransform().SetPosition(layout.start.position);
    body.GetTransform().SetEulerAngles({0.0f, layout.start.yaw, 0.0f});
    auto& controller = body.AddComponent<engine::CharacterController>();
    controller.SetRadius(layout.radius);
    controller.SetHeight(layout.height);
    controller.SetCenter({0.0f, layout.height * 0.5f, 0.0f});
    controller.SetStepOffset(layout.stepOffset);

    engine::SceneObject& pivot = AddChild(body, "Camera Pivot", {0.0f, layout.eyeHeight, 0.0f});
    auto& camera = pivot.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetNearClipPlane(0.05f);
    camera.SetFarClipPlane(300.0f);
    engine::SceneObject& hold = AddChild(pivot, "Hold Point", layout.holdPoint, layout.holdAngles);

    StoreScene::Player& player = context.store.player;
    player.body = body;
    player.controller = controller;
    player.cameraPivot = pivot;
    player.camera = camera;
    player.holdPoint = hold;
}

}  // namespace game::store_scene
