/*
 * Slides the freezer's lids and keeps the unit's open state and door button in line with them.
 * Open picks one lid, Close sends both back to local x 0, and the state changes when a slide
 * completes. The buttons come from ShowDoorButton and HideDoorButtons, which the fridge uses too.
 */
#include "game/player/freezer.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/player/camera_view.h"
#include "game/player/fridge.h"

namespace game {

void Freezer::OnCreate() {
    ShelvingUnit::OnCreate();
    SetIsOpen(false);
}

void Freezer::OnFocused() {
    ShelvingUnit::OnFocused();
    ShowDoorButton(*this);
}

void Freezer::OnDefocused() {
    ShelvingUnit::OnDefocused();
    HideDoorButtons(*this);
}

// Turns the hit point into local space and tests its x. With no hit the world origin is tested:
// for an unrotated, unscaled freezer at x = 5 that is local x -5, so the answer is false.
bool Freezer::LookedAtLeftHalf() const {
    glm::vec3 point(0.0f);  // no hit: the world origin
    const auto ray = ViewportRay(MainCamera(), {0.5f, 0.5f});
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (ray && world) {
        const auto hit = world->Raycast(ray->origin, ray->direction, 3.5f,
                                        engine::LayerMask::OfLayer(GetSceneObject().Layer()));
        if (hit)
            point = hit->point;
    }
    return GetTransform().InverseTransformPoint(point).x > 0.0f;
}

void Freezer::Open(const bool forced, const bool playSFX) {
    // Only an opening with sound looks at the camera; a silent one takes the right lid.
    engine::Transform* door = (playSFX && LookedAtLeftHalf()) ? doorLeft.Get() : doorRight.Get();
    const float target = door == doorLeft.Get() ? -openOffset : openOffset;
    if (door) {
        // Ends a slide still under way, so that two tweens don't pull the same lid.
        engine::KillTweens(*door);
        engine::Ref<Freezer> self(this);
        engine::TweenLocalMoveX(*door, target, 0.3f).OnComplete([self, forced] {
            if (!self)
                return;
            self->SetIsOpen(true);
            if (!forced)
                ShowDoorButton(*self);
        });
    }
    if (playSFX)
        services.PlaySFX(AudioID::SlidingDoor);
}

void Freezer::Close(const bool forced, const bool playSFX) {
    if (doorLeft) {
        engine::KillTweens(*doorLeft);
        engine::TweenLocalMoveX(*doorLeft, 0.0f, 0.3f);
    }
    if (doorRight) {
        engine::KillTweens(*doorRight);
        engine::Ref<Freezer> self(this);
        // Both slides take 0.3 s, so the right lid's completion sets the state for the pair.
        engine::TweenLocalMoveX(*doorRight, 0.0f, 0.3f).OnComplete([self, forced] {
            if (!self)
                return;
            self->SetIsOpen(false);
            if (!forced)
                ShowDoorButton(*self);
        });
    }
    if (playSFX)
        services.PlaySFX(AudioID::SlidingDoor);
}

}  // namespace game
