#include "game/autoplay/hands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/scripted_input_backend.h"
#include "engine/nav/navigation_surface.h"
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

bool Hands::Deferred(std::function<void()> action) {
    if (!walk.active)
        return false;
    afterWalk.push_back(std::move(action));
    return true;
}

int Hands::NextFrame() {
    return std::max(script.Frame() + pending, script.Frame()) + 1;
}

void Hands::WaitFrames(const int frames) {
    pending += frames;
}

void Hands::Wait(const float seconds) {
    if (Deferred([=, this] { Wait(seconds); }))
        return;
    WaitFrames(static_cast<int>(std::ceil(seconds / frameSeconds)));
}

void Hands::Press(const engine::KeyCode key) {
    if (Deferred([=, this] { Press(key); }))
        return;
    const int frame = NextFrame();
    script.AtFrame(frame).KeyDown(key);
    script.AtFrame(frame + 1).KeyUp(key);
    WaitFrames(3);
}

void Hands::Hold(const engine::KeyCode key, const float seconds) {
    if (Deferred([=, this] { Hold(key, seconds); }))
        return;
    const int frame = NextFrame();
    const int held = std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds)));
    script.AtFrame(frame).KeyDown(key);
    script.AtFrame(frame + held).KeyUp(key);
    WaitFrames(held + 2);
}

void Hands::ClickAt(const glm::vec2 screen) {
    if (Deferred([=, this] { ClickAt(screen); }))
        return;
    const int frame = NextFrame();
    script.AtFrame(frame).PointerAt(screen).KeyDown(engine::KeyCode::Mouse0);
    script.AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
    WaitFrames(3);
}

void Hands::ScrollAt(const glm::vec2 screen, const float notches) {
    if (Deferred([=, this] { ScrollAt(screen, notches); }))
        return;
    script.AtFrame(NextFrame()).PointerAt(screen).Scroll({0.0f, notches});
    WaitFrames(2);
}

void Hands::Type(const std::string& text) {
    if (Deferred([=, this] { Type(text); }))
        return;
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
    if (walking) {
        walk = Walk{true, at, target, 0.0f, false};
        return;
    }
    player.GetTransform().SetPosition(at);
    player.GetTransform().SetEulerAngles({0.0f, glm::degrees(std::atan2(-away.x, -away.z)), 0.0f});
    Look(player, target, false);
}

namespace {

// The yaw that faces along a direction on the floor [degrees].
float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// From one yaw to another the short way round [degrees, -180..180].
float Turn(const float from, const float to) {
    return std::remainder(to - from, 360.0f);
}

// The look axis moves by a tenth of the mouse's pixels, and turns the view by lookSpeed
// degrees per unit.
constexpr float pixelsPerUnit = 10.0f;

}  // namespace

void Hands::Look(PlayerController& player, const glm::vec3& target, const bool turn) {
    glm::vec3 to = target - player.GetTransform().Position();
    const float across = std::sqrt(to.x * to.x + to.z * to.z);
    const engine::Camera* camera = engine::Camera::Main();
    const float eye = camera ? camera->GetTransform().Position().y : 1.65f;
    const float pitch = glm::degrees(std::atan2(eye - target.y, std::max(across, 0.01f)));
    const float lookY = -(pitch - player.RotationX()) / player.lookSpeed;
    to.y = 0.0f;
    const float lookX =
        turn && across > 0.01f
            ? Turn(player.GetTransform().EulerAngles().y, YawOf(to)) / player.lookSpeed
            : 0.0f;
    script.AtFrame(NextFrame()).MoveMouse({pixelsPerUnit * lookX, -pixelsPerUnit * lookY});
    WaitFrames(3);
}

void Hands::Arrive(PlayerController& player) {
    if (walk.keyDown)
        script.AtFrame(NextFrame()).KeyUp(engine::KeyCode::W);
    walk.active = false;
    WaitFrames(2);
    Look(player, walk.lookAt, true);
    std::vector<std::function<void()>> queued;
    queued.swap(afterWalk);
    for (const std::function<void()>& action : queued)
        action();
}

// Heads for the next corner: turns a little every frame, and holds the key while facing
// roughly that way.
void Hands::Steer(PlayerController& player) {
    if (!walk.active)
        return;
    walk.seconds += frameSeconds;
    glm::vec3 at = player.GetTransform().Position();
    at.y = 0.0f;
    const engine::NavigationSurface* surface = engine::NavigationSurface::Active();
    const std::vector<glm::vec3> path =
        surface ? surface->FindPath(at, walk.destination) : std::vector<glm::vec3>{};
    glm::vec3 to = walk.destination - at;
    to.y = 0.0f;
    if (glm::length(to) < 0.25f) {
        Arrive(player);
        return;
    }
    // Off the surface, or walked too long (a shopper in the way): placed there.
    if (path.empty() || walk.seconds > walkLimit) {
        player.GetTransform().SetPosition(walk.destination);
        Arrive(player);
        return;
    }
    glm::vec3 corner = path.size() > 1 ? path[1] : walk.destination;
    if (path.size() > 2 && glm::length(glm::vec3(corner.x - at.x, 0.0f, corner.z - at.z)) < 0.2f)
        corner = path[2];
    glm::vec3 heading = corner - at;
    heading.y = 0.0f;
    const float turn =
        std::clamp(Turn(player.GetTransform().EulerAngles().y, YawOf(heading)), -15.0f, 15.0f);
    const int frame = script.Frame() + 1;
    script.AtFrame(frame).MoveMouse({pixelsPerUnit * turn / player.lookSpeed, 0.0f});
    const bool facing = std::abs(turn) < 15.0f;
    if (facing != walk.keyDown) {
        if (facing)
            script.AtFrame(frame).KeyDown(engine::KeyCode::W);
        else
            script.AtFrame(frame).KeyUp(engine::KeyCode::W);
        walk.keyDown = facing;
    }
}

}  // namespace game
