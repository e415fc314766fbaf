/*
 * Lets a piece of furniture be carried, turned, put down and saved. Interact starts the Move
 * routine, which hands the piece to the player and then follows the player's front position every
 * frame. Meanwhile the trigger callbacks collect overlapping colliders in others, which sets the
 * colour and decides whether PutDown is allowed. PutDown clears isMoving, which ends the routine,
 * and frees the player.
 */
#include "game/player/furniture.h"

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/localisation/language_control.h"
#include "game/player/player_controller.h"
#include "game/player/record_capture.h"

namespace game {

namespace {

// Name and Icon return references, so a piece without a record needs a string that outlives the
// call.
const std::string noName;

}  // namespace

const std::string& Furniture::Name() const {
    return record ? record->Name() : noName;
}
const std::string& Furniture::Icon() const {
    return record ? record->Icon() : noName;
}
money::Decimal Furniture::Price() const {
    return record ? record->Price() : money::Decimal();
}
game::Section Furniture::Section() const {
    return record ? record->Section() : game::Section::General;
}

void Furniture::OnCreate() {
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    col = GetSceneObject().GetComponent<engine::BoxCollider>();
    // Kept so that SetMovingState can restore it after the carrying material has been shown.
    if (mainRenderer)
        defaultMaterial = mainRenderer->SharedMaterial();
    currentDirection = GetFacingDirection();
}

void Furniture::OnStart() {
    // A piece may be posed after it was created (a scene layout); it faces where it stands.
    currentDirection = GetFacingDirection();
    // On each save the piece appends its own entry; whichever piece comes first creates the list
    // if there is none.
    if (DataManager* data = DataManager::Instance())
        saving = data->OnSave.Subscribe([this] {
            auto& pieces = DataManager::Instance()->Data().SavedFurnitures;
            if (!pieces)
                pieces.emplace();
            pieces->push_back(std::make_shared<FurnitureData>(MakeFurnitureData(*this)));
        });
    HandlePlacementIssues();
}

void Furniture::OnDestroy() {
    // The save callback captures this, so the subscription must not outlive the piece.
    saving.Reset();
}

// Expects a yaw from 0 to 360 and does not wrap others: 100 gives East and 200 South, but -90
// matches no range and gives North.
Furniture::Direction Furniture::FacingOf(const float yaw) {
    if (yaw > 45.0f && yaw < 135.0f)
        return Direction::East;
    if (yaw > 135.0f && yaw < 225.0f)
        return Direction::South;
    if (yaw > 225.0f && yaw < 315.0f)
        return Direction::West;
    return Direction::North;
}

Furniture::Direction Furniture::GetFacingDirection() const {
    return FacingOf(GetTransform().EulerAngles().y);
}

void Furniture::Interact(PlayerController& holder) {
    // Stored before the routine starts, because Move calls Carry on it and stops once it is gone.
    player = holder;
    StartRoutine(Move());
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

void Furniture::OnFocused() {
    if (IHud* hud = services.Hud())
        hud->DisplayHint(
            LanguageControl::CheckLanguage("Bu mobilyayı mağaza içinde taşımak için tutun!",
                                           "Hold to move this furniture around the store"));
}

void Furniture::OnDefocused() {
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

engine::Routine Furniture::Move() {
    SetMovingState(true);
    if (player)
        player->Carry(*this);
    // A piece counts as North while up to 45 degrees off, so it is straightened to exactly 0. The
    // other directions keep their yaw until Rotate is used.
    if (currentDirection == Direction::North)
        engine::TweenRotate(GetTransform(), glm::vec3(0.0f), 0.5f);
    while (isMoving && player) {
        GetTransform().SetPosition(player->GetFrontPosition());
        co_await engine::NextFrame();
    }
}

// While carried, the piece is a kinematic trigger: it reports overlaps instead of pushing things,
// and physics doesn't move it. Putting it down undoes both and restores the material.
void Furniture::SetMovingState(const bool moving) {
    isMoving = moving;
    auto* body = GetSceneObject().GetComponent<engine::Rigidbody>();
    if (moving) {
        // Overlaps from an earlier carry would otherwise block the next placement.
        others.clear();
        // A piece may already have a body from ActivatePhysics; that one is reused, and is removed
        // like any other when the piece is put down.
        if (!body)
            body = &GetSceneObject().AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        if (col)
            col->SetIsTrigger(true);
        if (mainRenderer && movingMaterial)
            mainRenderer->SetSharedMaterial(movingMaterial);
        return;
    }
    if (body)
        GetScene().Destroy(*body);
    if (col)
        col->SetIsTrigger(false);
    if (mainRenderer && defaultMaterial)
        mainRenderer->SetSharedMaterial(defaultMaterial);
}

void Furniture::OnTriggerEnter(engine::Collider& other) {
    if (!isMoving)
        return;
    const GameConfig* config = GameConfig::Instance();
    // The carried piece is held at floor height, so counting the ground as an overlap would refuse
    // every placement.
    if (config && LayerMaskExtensions::Contains(config->GroundLayer(), other.GetSceneObject()))
        return;
    others.emplace_back(other);
    RefreshColour();
}

void Furniture::OnTriggerExit(engine::Collider& other) {
    if (!isMoving)
        return;
    const GameConfig* config = GameConfig::Instance();
    if (config && LayerMaskExtensions::Contains(config->GroundLayer(), other.GetSceneObject()))
        return;
    std::erase_if(others, [&other](const engine::Ref<engine::Collider>& entry) {
        return entry == engine::Ref<engine::Collider>(other);
    });
    RefreshColour();
}

void Furniture::RefreshColour() {
    if (!movingMaterial)
        return;
    // Half-transparent green while the piece can be put down, red while something overlaps it.
    movingMaterial->SetColor(others.empty() ? glm::vec4(0.0f, 1.0f, 0.0f, 0.5f)
                                            : glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
}

// The refusal comes before any change, so the piece stays in hand. Otherwise the collider is made
// solid and the player freed first, and navigation is updated last, with the piece standing where
// it will stay.
bool Furniture::PutDown() {
    if (!others.empty())
        return false;
    SetMovingState(false);
    if (player)
        player->SetCurrentState(PlayerController::State::Free);
    player.Reset();
    StoreServices* store = services.Get();
    if (IStoreNavigation* navigation = store ? store->Navigation() : nullptr)
        navigation->UpdateNavMeshSurface();
    return true;
}

bool Furniture::Place() {
    return PutDown();
}

void Furniture::Rotate() {
    // Wraps after West: (3 + 1) % 4 is 0, North. The tween aims at an absolute angle, such as 2 *
    // 90 = 180 for South, so a turn begun before the last one ended still finishes square.
    currentDirection = static_cast<Direction>((static_cast<int>(currentDirection) + 1) % 4);
    engine::TweenRotate(GetTransform(),
                        glm::vec3(0.0f, static_cast<float>(currentDirection) * 90.0f, 0.0f), 0.5f);
}

void Furniture::ActivatePhysics() {
    if (!GetSceneObject().GetComponent<engine::Rigidbody>())
        GetSceneObject().AddComponent<engine::Rigidbody>();
}

// Heights from 0 to 0.1 are left alone. At y = 0.4 the piece gets a body and falls; at y = -2 it
// is first moved to the delivery point and then gets one.
void Furniture::HandlePlacementIssues() {
    const glm::vec3 position = GetTransform().Position();
    if (position.y > 0.1f && !GetSceneObject().GetComponent<engine::Rigidbody>()) {
        ActivatePhysics();
    } else if (position.y < 0.0f) {
        const StoreServices* store = services.Get();
        const IDeliveryPoint* delivery = store ? store->DeliveryPoint() : nullptr;
        const auto point = delivery ? delivery->DeliveryPosition() : std::nullopt;
        // Without a delivery point the piece comes up where it is rather than fall forever.
        GetTransform().SetPosition(point ? *point : glm::vec3(position.x, 0.1f, position.z));
        ActivatePhysics();
    }
}

}  // namespace game
