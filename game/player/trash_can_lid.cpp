/*
 * Swallows a disposable box that enters the lid's trigger: the box is taken out of play at once,
 * then tweened into the can, and its object is destroyed when the shrinking ends.
 */
#include "game/player/trash_can_lid.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/player/box.h"

namespace game {

void TrashCanLid::OnCreate() {
    if (auto* trigger = GetSceneObject().GetComponent<engine::SphereCollider>())
        trigger->SetIsTrigger(true);
}

void TrashCanLid::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.GetSceneObject();
    Box* box = object.GetComponent<Box>();
    if (!box || !box->IsDisposable() || !box->Enabled())
        return;
    // Disabled before the tweens start, so the same box entering again fails the Enabled() test
    // above and is not swallowed twice.
    box->SetEnabled(false);
    if (auto* body = object.GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(true);
    if (auto* collider = object.GetComponent<engine::BoxCollider>())
        collider->SetEnabled(false);
    engine::Transform& lid = GetTransform();
    engine::TweenJump(lid, lid.Position(), 0.5f, 1, 0.5f);
    services.PlaySFX(AudioID::TrashCan);
    engine::Transform& swallowed = object.GetTransform();
    engine::TweenMove(swallowed, lid.Position() + glm::vec3(0.0f, 0.8f, 0.0f), 0.5f);
    // The shrink waits 0.25 s and runs 0.25 s, ending with the 0.5 s rise. The Ref is tested then
    // because the object may already be gone.
    engine::Ref<engine::SceneObject> doomed(object);
    engine::TweenScale(swallowed, glm::vec3(0.0f), 0.25f).SetDelay(0.25f).OnComplete([doomed] {
        if (doomed)
            doomed->GetScene().Destroy(*doomed);
    });
}

}  // namespace game
