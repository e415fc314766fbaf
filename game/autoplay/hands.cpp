#include "game/autoplay/hands.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/scripted_input_backend.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_controller.h"
#include "game/ui/action_prompt.h"
#include "game/ui/ui_manager.h"

namespace game {

Hands::Hands(engine::ScriptedInputBackend& script, const float frameSeconds)
    : script(script), frameSeconds(frameSeconds) {}

int Hands::NextFrame() {
    return std::max(script.Frame() + pending, script.Frame()) + 1;
}

void Hands::WaitFrames(const int frames) {
    pending += frames;
}

void Hands::Wait(const float seconds) {
    WaitFrames(static_cast<int>(std::ceil(seconds / frameSeconds)));
}

void Hands::Press(const engine::KeyCode key) {
    const int frame = NextFrame();
    script.AtFrame(frame).KeyDown(key);
    script.AtFrame(frame + 1).KeyUp(key);
    WaitFrames(3);
}

void Hands::Hold(const engine::KeyCode key, const float seconds) {
    const int frame = NextFrame();
    const int held = std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds)));
    script.AtFrame(frame).KeyDown(key);
    script.AtFrame(frame + held).KeyUp(key);
    WaitFrames(held + 2);
}

void Hands::ClickAt(const glm::vec2 screen) {
    const int frame = NextFrame();
    script.AtFrame(frame).PointerAt(screen).KeyDown(engine::KeyCode::Mouse0);
    script.AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
    WaitFrames(3);
}

void Hands::ScrollAt(const glm::vec2 screen, const float notches) {
    script.AtFrame(NextFrame()).PointerAt(screen).Scroll({0.0f, notches});
    WaitFrames(2);
}

void Hands::Type(const std::string& text) {
    script.AtFrame(NextFrame()).Type(text);
    WaitFrames(2);
}

void Hands::ClickOn(const engine::Component& widget) {
    ClickAt(engine::RectTransform::Of(widget.GetSceneObject()).ScreenRect().Center());
}

bool Hands::ClickOnWorld(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return false;
    const glm::vec3 onScreen = camera->WorldToScreenPoint(world);
    if (onScreen.z <= 0.0f)
        return false;
    ClickAt({onScreen.x, onScreen.y});
    return true;
}

namespace {
ActionPrompt* ShownPrompt(const ActionType type) {
    const UIManager* hud = UIManager::Instance();
    auto* prompt = hud ? dynamic_cast<ActionPrompt*>(hud->ActionUI(type)) : nullptr;
    return prompt && prompt->GetSceneObject().ActiveInHierarchy() ? prompt : nullptr;
}
}  // namespace

bool Hands::Offered(const ActionType type) {
    return ShownPrompt(type) != nullptr;
}

bool Hands::UseAction(const ActionType type) {
    const ActionPrompt* prompt = ShownPrompt(type);
    if (!prompt)
        return false;
    Press(prompt->Key());
    return true;
}

void Hands::StandAndLook(PlayerController& player, const glm::vec3& target, glm::vec3 standFrom,
                         const float distance) {
    standFrom.y = 0.0f;
    const glm::vec3 away = glm::normalize(standFrom);
    glm::vec3 at = target + away * distance;
    at.y = 0.0f;
    player.GetTransform().SetPosition(at);
    player.GetTransform().SetEulerAngles({0.0f, glm::degrees(std::atan2(-away.x, -away.z)), 0.0f});
    const engine::Camera* camera = engine::Camera::Main();
    const float eye = camera ? camera->GetTransform().Position().y : 1.65f;
    const float pitch = glm::degrees(std::atan2(eye - target.y, distance));
    const float lookY = -(pitch - player.RotationX()) / player.lookSpeed;
    script.AtFrame(NextFrame()).MoveMouse({0.0f, -10.0f * lookY});
    WaitFrames(3);
}

}  // namespace game
