/*
 * Turns what the player should do into key and mouse events on coming frames of the scripted
 * input. Actions reserve frames through pending, so that one starts after another has finished.
 * StandAndLook may begin a walk instead of placing the player; from then on Steer must run every
 * frame to drive it, with Unstick finding ways round what blocks it. Actions asked for during the
 * walk are queued by Deferred, and Arrive replays them in order once the player stands and looks
 * at the target.
 */
#include "game/autoplay/hands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/scripted_input_backend.h"
#include "engine/nav/navigation_surface.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/way_around.h"
#include "game/player/player_controller.h"
#include "game/store/store_manager.h"
#include "game/ui/action_prompt.h"
#include "game/ui/ui_manager.h"

namespace game {

Hands::Hands(engine::ScriptedInputBackend& script, const float frameSeconds)
    : script(script), frameSeconds(frameSeconds) {}

// True means the action was stored for Arrive and the caller must return without scheduling
// anything. The stored copies hold this object's address, so it must outlive the walk.
bool Hands::Deferred(std::function<void()> action) {
    if (!walk.active)
        return false;
    afterWalk.push_back(std::move(action));
    return true;
}

int Hands::NextFrame() {
    // The first frame not yet reserved, and always after the current one: at frame 100 with 3
    // pending it is 104, with none 101.
    return std::max(script.Frame() + pending, script.Frame()) + 1;
}

void Hands::WaitFrames(const int frames) {
    pending += frames;
}

void Hands::Wait(const float seconds) {
    if (Deferred([=, this] { Wait(seconds); }))
        return;
    // Rounds up so that a wait is not cut short: 0.1 s at 0.03 s a frame gives 4 frames.
    WaitFrames(static_cast<int>(std::ceil(seconds / frameSeconds)));
}

void Hands::Press(const engine::KeyCode key) {
    if (Deferred([=, this] { Press(key); }))
        return;
    const int frame = NextFrame();
    script.AtFrame(frame).KeyDown(key);
    script.AtFrame(frame + 1).KeyUp(key);
    // Down on frame n, up on n + 1, and the next action from n + 3, which leaves one idle frame
    // between them.
    WaitFrames(3);
}

void Hands::Hold(const engine::KeyCode key, const float seconds) {
    if (Deferred([=, this] { Hold(key, seconds); }))
        return;
    const int frame = NextFrame();
    // At least one frame, or the key would go down and up on the same frame.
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

void Hands::Shuffle(const PlayerController& player, const glm::vec3& offset) {
    // The player is captured by reference and must still exist when the walk ends.
    if (Deferred([=, this, &player] { Shuffle(player, offset); }))
        return;
    const float step = player.movingSpeed * frameSeconds;
    if (step <= 0.0f)
        return;
    // Flattened before they are normalised below, so looking up or down does not shorten the step.
    glm::vec3 forward = player.GetTransform().Forward();
    glm::vec3 right = player.GetTransform().Right();
    forward.y = 0.0f;
    right.y = 0.0f;
    const int frame = NextFrame();
    int longest = 0;
    const auto hold = [&](const float along, const engine::KeyCode ahead,
                          const engine::KeyCode back) {
        // Distance becomes whole frames of walking: at speed 3 and 0.02 s a frame a step is 0.06,
        // so 0.5 ahead holds W for 8 frames. Less than half a step presses nothing.
        const int frames = static_cast<int>(std::lround(std::abs(along) / step));
        if (frames == 0)
            return;
        const engine::KeyCode key = along > 0.0f ? ahead : back;
        script.AtFrame(frame).KeyDown(key);
        script.AtFrame(frame + frames).KeyUp(key);
        longest = std::max(longest, frames);
    };
    hold(glm::dot(offset, glm::normalize(forward)), engine::KeyCode::W, engine::KeyCode::S);
    hold(glm::dot(offset, glm::normalize(right)), engine::KeyCode::D, engine::KeyCode::A);
    // Both axes start on the same frame, so the longer hold alone decides the wait.
    WaitFrames(longest + 2);
}

void Hands::ClickOn(const engine::Component& widget) {
    // The widget's place is read now, even when the click itself is queued behind a walk.
    ClickAt(engine::RectTransform::Of(widget.GetSceneObject()).ScreenRect().Center());
}

bool Hands::ClickOnWorld(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return false;
    const glm::vec3 onScreen = camera->WorldToScreenPoint(world);
    // A point behind the camera still projects to screen coordinates, but a click there would hit
    // something else.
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
    // Takes the key from the prompt itself, so no key is fixed here for an action. True means the
    // press is scheduled or queued, not that it has taken effect.
    Press(prompt->Key());
    return true;
}

// standFrom is a direction from the target, not a place; its length does not matter, but it needs
// a horizontal part to be normalised. With the target at (2, 0.8, 5), direction (0, 0, 1) and
// distance 1.1 the player stands at (2, 0, 6.1).
void Hands::StandAndLook(PlayerController& player, const glm::vec3& target, glm::vec3 standFrom,
                         const float distance) {
    standFrom.y = 0.0f;
    const glm::vec3 away = glm::normalize(standFrom);
    glm::vec3 at = target + away * distance;
    at.y = 0.0f;
    if (walking) {
        // A fresh Walk clears the time, detours and sidesteps of the one before, so the limits
        // count for this walk alone.
        walk = Walk{};
        walk.active = true;
        walk.destination = StandingPoint(at, target);
        walk.lookAt = target;
        walk.checkedAt = player.GetTransform().Position();
        walk.checkedAt.y = 0.0f;
        return;
    }
    player.GetTransform().SetPosition(at);
    // The yaw points back along away, toward the target, which is why Look is told to leave the
    // turn out and only tilts the view.
    player.GetTransform().SetEulerAngles({0.0f, glm::degrees(std::atan2(-away.x, -away.z)), 0.0f});
    Look(player, target, false);
}

// The spot asked for when the surface holds it inside the store; else the first spot on
// the way from it toward the target that does (a box against the glass front is not
// reached from the pavement), or the spot itself should none.
glm::vec3 Hands::StandingPoint(const glm::vec3& spot, const glm::vec3& target) {
    const engine::NavigationSurface* surface = engine::NavigationSurface::Active();
    const StoreManager* store = StoreManager::Instance();
    if (!surface)
        return spot;
    glm::vec3 toward = target - spot;
    toward.y = 0.0f;
    const float length = glm::length(toward);
    for (float moved = 0.0f; moved <= length; moved += 0.2f) {
        // With the target straight above or below the spot the length is 0; the loop then runs
        // once, on the spot itself, without dividing by zero.
        const glm::vec3 tried = spot + (length > 0.0f ? toward * (moved / length) : toward);
        std::optional<glm::vec3> found = surface->SamplePosition(tried, 0.5f);
        if (!found)
            continue;
        found->y = 0.0f;
        if (!store || store->IsWithinStore(*found + glm::vec3(0.0f, 0.5f, 0.0f)))
            return *found;
    }
    return spot;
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

// Aims with a single mouse movement worked out from the present view. From an eye height of 1.65,
// a target at height 0.8 and 1.1 away needs a pitch of about 37.7 degrees down; from a level view
// at lookSpeed 2 that is about 188 pixels. Without turn, or when almost above the target, the yaw
// stays as it is.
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

void Hands::Place(PlayerController& player) {
    ++placements;
    // Reported before the player is moved, so the text holds the place where the walk gave out.
    if (onPlaced) {
        const glm::vec3 at = player.GetTransform().Position();
        char where[160];
        std::snprintf(where, sizeof where,
                      "placed, the walk too long: (%.2f, %.2f) to (%.2f, %.2f)", at.x, at.z,
                      walk.destination.x, walk.destination.z);
        onPlaced(where);
    }
    player.GetTransform().SetPosition(walk.destination);
}

// Ends the walk and runs what waited for it. The order matters: keys are released first, two
// frames pass, the look is scheduled, and the queued actions follow behind it.
void Hands::Arrive(PlayerController& player) {
    Release(engine::KeyCode::W, walk.keyDown);
    ReleaseSidestep();
    // Must be off before the queue is replayed, or Deferred would store each action again instead
    // of running it.
    walk.active = false;
    WaitFrames(2);
    Look(player, walk.lookAt, true);
    std::vector<std::function<void()>> queued;
    // Taken out of the member first, so the loop runs over a list that no action can add to.
    queued.swap(afterWalk);
    for (const std::function<void()>& action : queued)
        action();
}

// Lets go of the keys but keeps the walk active: the next Steer may press W again.
void Hands::StandStill() {
    Release(engine::KeyCode::W, walk.keyDown);
    ReleaseSidestep();
    walk.sidestepSeconds = 0.0f;
}

void Hands::Halt() {
    StandStill();
    walk.active = false;
    // Queued actions are dropped, not run, since the player never got to where they made sense.
    afterWalk.clear();
}

void Hands::ClickAtOnce(const engine::Component& widget) {
    const glm::vec2 at = engine::RectTransform::Of(widget.GetSceneObject()).ScreenRect().Center();
    // Passes by both the reserved frames and the walk's queue, so the click lands on the next
    // frame even while walking.
    const int frame = script.Frame() + 1;
    script.AtFrame(frame).PointerAt(at).KeyDown(engine::KeyCode::Mouse0);
    script.AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
}

void Hands::ReleaseSidestep() {
    for (const engine::KeyCode key : walk.sideKeys)
        script.AtFrame(script.Frame() + 1).KeyUp(key);
    walk.sideKeys.clear();
}

// Sends the key-up only when the key is held, on the very next frame and ahead of reserved
// actions; down is cleared so that a second call does nothing.
void Hands::Release(const engine::KeyCode key, bool& down) {
    if (down)
        script.AtFrame(script.Frame() + 1).KeyUp(key);
    down = false;
}

namespace {

// How far the way is clear from where the player stands along a direction on the floor,
// for a body as wide as the player's, low and at chest height [m, up to `most`].
float Clearance(const glm::vec3& at, const glm::vec3& direction, const float most) {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world)
        return most;
    const glm::vec3 across(-direction.z, 0.0f, direction.x);
    float clear = most;
    // Six rays, three across the body at two heights, and the nearest hit counts, so a low box
    // blocks the way as much as a shelf at chest height.
    for (const float side : {-0.25f, 0.0f, 0.25f})
        for (const float height : {0.15f, 0.9f})
            if (const auto hit = world->Raycast(at + across * side + glm::vec3(0.0f, height, 0.0f),
                                                direction, most))
                clear = std::min(clear, hit->distance);
    return clear;
}

// The keys that walk along a direction [degrees from where the player faces, a multiple
// of 45, -180..180; + turns right].
std::vector<engine::KeyCode> KeysFor(const int degrees) {
    using engine::KeyCode;
    switch (degrees) {
        case 0:
            return {KeyCode::W};
        case 45:
            return {KeyCode::W, KeyCode::D};
        case 90:
            return {KeyCode::D};
        case 135:
            return {KeyCode::S, KeyCode::D};
        case -45:
            return {KeyCode::W, KeyCode::A};
        case -90:
            return {KeyCode::A};
        case -135:
            return {KeyCode::S, KeyCode::A};
        default:
            // Straight back, 180: what Unstick falls back on when no other turn has room.
            return {KeyCode::S};
    }
}

}  // namespace

// A walk that makes no headway (boxes on the floor, a corner) steps aside the way closest
// to where it heads that has room, and heads on; blocked within reach of what it came
// for, it has arrived.
Hands::Headway Hands::Unstick(const PlayerController& player, const glm::vec3& at,
                              const float seconds) {
    // A sidestep runs its full time before anything else is judged. Then the headway check starts
    // afresh from here, so the time spent aside does not count as being blocked.
    if (walk.sidestepSeconds > 0.0f) {
        walk.sidestepSeconds -= seconds;
        if (walk.sidestepSeconds > 0.0f)
            return Headway::SteppingAside;
        ReleaseSidestep();
        walk.checkedAt = at;
        walk.checkSeconds = 0.0f;
        return Headway::Going;
    }
    walk.checkSeconds += seconds;
    // Headway is judged over spans of blockedSeconds, not per frame, where even a free walk moves
    // only a little.
    if (walk.checkSeconds < blockedSeconds)
        return Headway::Going;
    const bool blocked = glm::length(at - walk.checkedAt) < blockedDistance;
    walk.checkedAt = at;
    walk.checkSeconds = 0.0f;
    if (!blocked)
        return Headway::Going;
    glm::vec3 toTarget = walk.lookAt - at;
    toTarget.y = 0.0f;
    if (glm::length(walk.destination - at) < nearEnough || glm::length(toTarget) < withinReach)
        return Headway::Arrived;
    // Blocked again, so whatever is left of the last detour did not work and is thrown away.
    walk.via.clear();
    if (walk.detours < mostDetours) {
        // Toward the path a few steps on; failing that, toward where it goes at all.
        std::vector<glm::vec3> way =
            FindWayAround(at, AheadOnThePath(at, 3.0f), player.GetSceneObject());
        if (way.empty())
            way = FindWayAround(at, walk.destination, player.GetSceneObject());
        // Pressed into a gap a square body does not fit: a narrower one finds the way out.
        if (way.empty())
            way = FindWayAround(at, walk.destination, player.GetSceneObject(), 0.2f);
        if (!way.empty()) {
            ++walk.detours;
            walk.via = way;
            return Headway::Going;
        }
        // No way on toward the spot (boxes all round it): as near the target as the floor
        // lets it, when that is within reach, instead.
        const std::vector<glm::vec3> nearer =
            FindWayAround(at, walk.lookAt, player.GetSceneObject());
        // The last point of the way found toward the target; with no way at all the player already
        // stands as near as it can get.
        const glm::vec3 end = nearer.empty() ? at : nearer.back();
        if (glm::length(glm::vec3(walk.lookAt.x - end.x, 0.0f, walk.lookAt.z - end.z)) < fromAfar) {
            if (nearer.empty())
                return Headway::Arrived;
            ++walk.detours;
            walk.via = nearer;
            // The destination moves too, otherwise Steer would go on aiming for the spot that
            // cannot be reached once the detour is used up.
            walk.destination = end;
            return Headway::Going;
        }
    }
    // Reached when the detours are used up or no way was found: push aside with the keys, without
    // turning the view.
    ++walk.sidesteps;
    Release(engine::KeyCode::W, walk.keyDown);
    const float yaw = player.GetTransform().EulerAngles().y;
    // Straight on was blocked: the nearest turn with room, right or left first by turns.
    const int first = walk.sidesteps % 2 == 1 ? 1 : -1;
    int chosen = 180;
    for (const int turn : {45, 90, 135}) {
        for (const int sign : {first, -first}) {
            const float heading = glm::radians(yaw + static_cast<float>(sign * turn));
            // Probes 1.2 ahead and accepts 0.9. Facing 90 on the second sidestep, left comes
            // first, so the first heading tried is 45 degrees, then 135, then the wider turns.
            if (Clearance(at, {std::sin(heading), 0.0f, std::cos(heading)}, 1.2f) >= 0.9f) {
                chosen = sign * turn;
                break;
            }
        }
        if (chosen != 180)
            break;
    }
    walk.sideKeys = KeysFor(chosen);
    for (const engine::KeyCode key : walk.sideKeys)
        script.AtFrame(script.Frame() + 1).KeyDown(key);
    // Every second sidestep lasts longer, so that both sides are tried at each length: the first
    // and second take one sidestepSeconds, the third and fourth two, the fifth and sixth three.
    walk.sidestepSeconds = sidestepSeconds * static_cast<float>(1 + (walk.sidesteps - 1) / 2);
    return Headway::SteppingAside;
}

// The point `distance` on along the surface's path to the destination, or the destination.
glm::vec3 Hands::AheadOnThePath(const glm::vec3& at, const float distance) const {
    const engine::NavigationSurface* surface = engine::NavigationSurface::Active();
    std::vector<glm::vec3> path =
        surface ? surface->FindPath(at, walk.destination) : std::vector<glm::vec3>{};
    if (path.empty())
        return walk.destination;
    // The first leg is measured from where the player really stands, not from the surface's own
    // start point.
    path.front() = at;
    float left = distance;
    for (std::size_t i = 1; i < path.size(); ++i) {
        glm::vec3 leg = path[i] - path[i - 1];
        leg.y = 0.0f;
        const float length = glm::length(leg);
        // With 3 to go and legs of 2 and 4, the first leaves 1, so the point lies a quarter of the
        // way along the second. A path shorter than the distance ends at the destination.
        if (length >= left && length > 0.0f)
            return path[i - 1] + leg * (left / length);
        left -= length;
    }
    return walk.destination;
}

// Heads for the next corner: turns a little every frame, and holds the key while facing
// roughly that way. Off the surface (behind the counter) it heads straight for the spot.
void Hands::Steer(PlayerController& player) {
    if (!walk.active)
        return;
    // Game time: a paused game holds the walk.
    const float seconds = frameSeconds * engine::Time::TimeScale();
    walk.seconds += seconds;
    glm::vec3 at = player.GetTransform().Position();
    at.y = 0.0f;
    glm::vec3 to = walk.destination - at;
    to.y = 0.0f;
    if (glm::length(to) < 0.25f) {
        Arrive(player);
        return;
    }
    // Too long on the way: the player is put at the destination, and Arrive still runs, so the
    // queued actions are not lost.
    if (walk.seconds > walkLimit) {
        Place(player);
        Arrive(player);
        return;
    }
    // While paused no time passes and the player cannot move, so it must not be judged blocked.
    if (seconds > 0.0f) {
        const Headway headway = Unstick(player, at, seconds);
        if (headway == Headway::Arrived) {
            Arrive(player);
            return;
        }
        // The sidestep's keys act relative to the view, so turning now would bend its direction.
        if (headway == Headway::SteppingAside)
            return;
    }
    const engine::NavigationSurface* surface = engine::NavigationSurface::Active();
    const std::vector<glm::vec3> path =
        surface ? surface->FindPath(at, walk.destination) : std::vector<glm::vec3>{};
    // Point 0 is the start, so 1 is the next corner. One closer than 0.2 is skipped for the one
    // after it, since the heading to a point almost underfoot swings wildly.
    glm::vec3 corner = path.size() > 1 ? path[1] : walk.destination;
    if (path.size() > 2 && glm::length(glm::vec3(corner.x - at.x, 0.0f, corner.z - at.z)) < 0.2f)
        corner = path[2];
    // Detour points count as passed within 0.15. While any are left they take precedence over the
    // surface's path, which does not lead round what blocked the walk.
    while (!walk.via.empty() && glm::length(glm::vec3(walk.via.front().x - at.x, 0.0f,
                                                      walk.via.front().z - at.z)) < 0.15f)
        walk.via.erase(walk.via.begin());
    if (!walk.via.empty())
        corner = walk.via.front();
    glm::vec3 heading = corner - at;
    heading.y = 0.0f;
    // At most 15 degrees a frame: a corner 40 degrees off takes turns of 15, 15 and 10.
    const float turn =
        std::clamp(Turn(player.GetTransform().EulerAngles().y, YawOf(heading)), -15.0f, 15.0f);
    const int frame = script.Frame() + 1;
    script.AtFrame(frame).MoveMouse({pixelsPerUnit * turn / player.lookSpeed, 0.0f});
    // A turn that reached the clamp means the view is still too far off, so W is held only from
    // the frame whose turn is under 15, the third in that example.
    const bool facing = std::abs(turn) < 15.0f;
    // A key event is sent only on a change; keyDown remembers what the script was last told.
    if (facing != walk.keyDown) {
        if (facing)
            script.AtFrame(frame).KeyDown(engine::KeyCode::W);
        else
            script.AtFrame(frame).KeyUp(engine::KeyCode::W);
        walk.keyDown = facing;
    }
}

}  // namespace game
