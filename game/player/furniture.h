// Furniture: a piece the player can pick up by holding the interact input, carry in front
// of them, turn by quarter turns and put down where nothing but the floor overlaps it.
// Saved with its id, pose and whether it was being carried.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "game/core/furniture_record.h"
#include "game/player/interactable.h"
#include "game/player/store_services.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class PlayerController;

class Furniture : public engine::Component, public IInteractable, public IPurchasable {
public:
    enum class Direction : std::int32_t { North = 0, East = 1, South = 2, West = 3 };

    // The catalog record and the designer's parts; set before the piece is created.
    std::shared_ptr<const FurnitureRecord> record;
    engine::Ref<engine::MeshRenderer> mainRenderer;
    engine::MaterialPtr movingMaterial;

    // Hands the piece the store's services (HUD, sounds, navigation, delivery point).
    void Wire(StoreServices& store) { services.Wire(store); }
    const ServicesRef& Services() const { return services; }

    // Interactable layer, collider, default material, facing direction.
    void OnCreate() override;
    // Saves itself from now on, then repairs a piece found in the air or under the floor.
    void OnStart() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::int32_t FurnitureID() const { return record ? record->FurnitureID() : 0; }
    const std::string& Name() const override;
    const std::string& Icon() const override;
    money::Decimal Price() const override;
    std::int32_t OrderTime() const override { return record ? record->OrderTime() : 5; }
    game::Section Section() const override;

    bool IsMoving() const { return isMoving; }
    void SetIsMoving(bool moving) { isMoving = moving; }
    Direction CurrentDirection() const { return currentDirection; }
    // Colliders overlapping the carried piece, the floor excepted.
    std::size_t OverlapCount() const { return others.size(); }

    // Starts carrying the piece for the player.
    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;
    virtual void SetMovingState(bool moving);
    // Puts the carried piece down and frees the player; refused (false, nothing changes)
    // while anything overlaps it.
    virtual bool Place();
    // A quarter turn more, over 0.5 s.
    void Rotate();
    // Gives the piece a rigid body, so it falls and can be pushed.
    void ActivatePhysics();
    void HandlePlacementIssues();
    // From the world yaw: North below 45 or above 315 (and at the exact boundaries), else
    // East, South, West by quarter.
    Direction GetFacingDirection() const;
    static Direction FacingOf(float yawDegrees);

protected:
    // Place's common part: true when the piece went down.
    bool PutDown();

    ServicesRef services;

private:
    engine::Routine Move();
    void RefreshColour();

    bool isMoving = false;
    Direction currentDirection = Direction::North;
    engine::Ref<PlayerController> player;
    engine::Ref<engine::BoxCollider> col;
    engine::MaterialPtr defaultMaterial;
    std::vector<engine::Ref<engine::Collider>> others;
    engine::Subscription saving;
};

}  // namespace game
