// Hands: what the automatic player does with the keyboard and mouse, through the scripted
// input backend. Each action is queued for the next frames and tells the player how many
// frames to wait before it looks again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/key_code.h"
#include "game/ui/action_type.h"

namespace engine {
class Component;
class ScriptedInputBackend;
}  // namespace engine

namespace game {

class PlayerController;

class Hands {
public:
    // frameSeconds: the length of the frames the game runs [s]. The backend must outlive this.
    Hands(engine::ScriptedInputBackend& script, float frameSeconds);

    // A key pressed and let go.
    void Press(engine::KeyCode key);
    // A key held down for this long, then let go [s].
    void Hold(engine::KeyCode key, float seconds);
    // The left button clicked at a point of the screen [pixels].
    void ClickAt(glm::vec2 screen);
    // The left button clicked where a point of the world shows; false when it is behind.
    bool ClickOnWorld(const glm::vec3& world);
    // The wheel turned by `notches` (+ scrolls up) with the pointer at a point [pixels].
    void ScrollAt(glm::vec2 screen, float notches);
    // Text typed into whatever field has the focus.
    void Type(const std::string& text);
    // The left button clicked on the middle of an interface element.
    void ClickOn(const engine::Component& widget);
    // The key the HUD shows for an action; false when the action is not offered.
    bool UseAction(ActionType type);
    // Whether the HUD offers the action now.
    static bool Offered(ActionType type);
    // Stands `distance` in front of the target on the side of `standFrom` and looks at it
    // with the look axis. Placed there at once, or, while walking is on, walked there.
    void StandAndLook(PlayerController& player, const glm::vec3& target, glm::vec3 standFrom,
                      float distance);

    // A short shuffle by an offset on the floor with the movement keys, a frame's step at a
    // time, to stand just so [m; within half a frame's step, ~6 cm at 60 frames a second].
    void Shuffle(const PlayerController& player, const glm::vec3& offset);

    // Walking instead of being placed: the movement key held and the mouse turning toward
    // each corner of the navigation surface's path, with the player's own collider [default
    // on; off: placed at once].
    void SetWalking(bool on) { walking = on; }
    // Whether a walk is under way; Steer it once before each frame until it is not.
    bool OnTheWay() const { return walk.active; }
    void Steer(PlayerController& player);
    // Lets go of the movement keys; the walk goes on at the next Steer (the game paused by a
    // full-screen ad).
    void StandStill();
    // Ends the walk under way where the player stands, and what was to follow it.
    void Halt();
    // The left button clicked on an element at once, a walk under way or not (the ad's
    // close button).
    void ClickAtOnce(const engine::Component& widget);
    // Longest walk before the player is placed where it was going, the last resort of a
    // player who is stuck [s of game time].
    static constexpr float walkLimit = 12.0f;
    // Walks that ended with the player placed, since the hands were made.
    int Placements() const { return placements; }
    // Called with where from and to each time a walk ends with the player placed.
    std::function<void(const std::string&)> onPlaced;
    // Looks nowhere for this long [s].
    void Wait(float seconds);

    // Frames to let run before the next look [>= 0]: the queued actions and waits, in turn.
    int PendingFrames() const { return pending; }
    void FramePassed() {
        if (pending > 0)
            --pending;
    }

private:
    struct Walk {
        bool active = false;
        glm::vec3 destination{0.0f};  // on the floor
        glm::vec3 lookAt{0.0f};       // looked at on arrival
        float seconds = 0.0f;
        bool keyDown = false;  // W
        // Headway since the last check, and the sidestep under way.
        glm::vec3 checkedAt{0.0f};
        float checkSeconds = 0.0f;
        float sidestepSeconds = 0.0f;
        int sidesteps = 0;
        std::vector<engine::KeyCode> sideKeys;  // held for it
        std::vector<glm::vec3> via;             // a way round what the surface does not know of
        int detours = 0;
    };
    // Less headway than this in this long is blocked [m, s]; a sidestep lasts this long,
    // longer after every second one [s]. Blocked this near the spot, or the target, the
    // walk has arrived [m].
    static constexpr float blockedDistance = 0.3f;
    static constexpr float blockedSeconds = 0.4f;
    static constexpr float sidestepSeconds = 0.12f;
    static constexpr float nearEnough = 0.8f;
    static constexpr float withinReach = 2.0f;
    // With the spot walled in, near enough to the target to use it [m].
    static constexpr float fromAfar = 3.0f;
    // Ways round found before it only steps aside [count].
    static constexpr int mostDetours = 6;

    void WaitFrames(int frames);
    // Keeps an action for when the walk under way arrives; false when none is.
    bool Deferred(std::function<void()> action);
    // Turns to face `target` from where the player stands and pitches the view to it.
    void Look(PlayerController& player, const glm::vec3& target, bool turn);
    void Arrive(PlayerController& player);
    // Where to stand for a spot asked for: on the surface, inside the store.
    static glm::vec3 StandingPoint(const glm::vec3& spot, const glm::vec3& target);
    // The point `distance` on along the surface's path to the destination [m].
    glm::vec3 AheadOnThePath(const glm::vec3& at, float distance) const;
    enum class Headway { Going, SteppingAside, Arrived };
    // Watches the walk's headway and, when it is blocked, finds a way round, steps aside
    // or calls it arrived.
    Headway Unstick(const PlayerController& player, const glm::vec3& at, float seconds);
    void Release(engine::KeyCode key, bool& down);
    void ReleaseSidestep();
    // The last resort: put where the walk was going, and counted.
    void Place(PlayerController& player);
    // The first frame no queued action uses.
    int NextFrame();

    engine::ScriptedInputBackend& script;
    float frameSeconds;
    int pending = 0;
    bool walking = true;
    int placements = 0;
    Walk walk;
    std::vector<std::function<void()>> afterWalk;  // in the order asked for
};

}  // namespace game
