#include "game/autoplay/place_furniture_task.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/autoplay/hands.h"
#include "game/player/delivery_point.h"
#include "game/player/furniture.h"
#include "game/player/player_controller.h"

namespace game {

namespace {

using State = PlayerController::State;

// Deliveries land and roll within this of their point [m].
constexpr float deliveryReach = 2.5f;

// Where new pieces go, best first: along the back wall facing the store, then along the
// side walls [world m, on the floor]; with the side the player stands on to put them down.
struct Spot {
    glm::vec3 at;
    Furniture::Direction facing;
    glm::vec3 standFrom;
};
constexpr std::array<Spot, 9> spots = {{
    {{-3.2f, 0.0f, 9.2f}, Furniture::Direction::South, {0.0f, 0.0f, -1.0f}},
    {{3.8f, 0.0f, 9.2f}, Furniture::Direction::South, {0.0f, 0.0f, -1.0f}},
    {{-1.4f, 0.0f, 9.2f}, Furniture::Direction::South, {0.0f, 0.0f, -1.0f}},
    {{0.4f, 0.0f, 9.2f}, Furniture::Direction::South, {0.0f, 0.0f, -1.0f}},
    {{2.2f, 0.0f, 9.2f}, Furniture::Direction::South, {0.0f, 0.0f, -1.0f}},
    {{-6.2f, 0.0f, 7.0f}, Furniture::Direction::East, {1.0f, 0.0f, 0.0f}},
    {{-6.2f, 0.0f, 4.0f}, Furniture::Direction::East, {1.0f, 0.0f, 0.0f}},
    {{6.2f, 0.0f, 6.0f}, Furniture::Direction::West, {-1.0f, 0.0f, 0.0f}},
    {{6.2f, 0.0f, 4.6f}, Furniture::Direction::West, {-1.0f, 0.0f, 0.0f}},
}};

std::optional<glm::vec3> DeliveryAt(engine::Scene& scene) {
    const DeliveryPoint* point = scene.FindObjectOfType<DeliveryPoint>();
    return point ? point->DeliveryPosition() : std::nullopt;
}

Furniture* Delivered(engine::Scene& scene, const std::set<const Furniture*>& settled) {
    const std::optional<glm::vec3> delivery = DeliveryAt(scene);
    if (!delivery)
        return nullptr;
    for (Furniture* piece : scene.FindObjectsOfType<Furniture>()) {
        glm::vec3 off = piece->GetTransform().Position() - *delivery;
        off.y = 0.0f;
        if (!settled.count(piece) && !piece->IsMoving() &&
            off.x * off.x + off.z * off.z <= deliveryReach * deliveryReach)
            return piece;
    }
    return nullptr;
}

}  // namespace

bool PlaceFurnitureTask::WorkFor(engine::Scene& scene, const std::set<const Furniture*>& settled) {
    return Delivered(scene, settled) != nullptr;
}

TaskStatus PlaceFurnitureTask::Tick(TaskContext& context) {
    if (++tries > 400) {
        if (piece)
            settled.insert(piece.Get());
        return TaskStatus::Failed;
    }
    switch (context.player.CurrentState()) {
        case State::Working:
            context.hands.UseAction(ActionType::Return);
            return TaskStatus::Running;
        case State::Moving:
            return PutDown(context);
        case State::Free:
            return PickUp(context);
        default:
            return TaskStatus::Failed;
    }
}

// Held on from each side in turn until the crosshair finds it.
TaskStatus PlaceFurnitureTask::PickUp(TaskContext& context) {
    if (piece && settled.count(piece.Get()))
        return TaskStatus::Done;
    if (!piece)
        piece = Delivered(context.scene, settled);
    if (!piece)
        return TaskStatus::Done;
    if (context.player.LastInteractable() != static_cast<IInteractable*>(piece.Get())) {
        static constexpr glm::vec3 sides[] = {
            {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
        if (++aims > 12) {
            settled.insert(piece.Get());
            return TaskStatus::Failed;
        }
        context.hands.StandAndLook(context.player,
                                   piece->GetTransform().Position() + glm::vec3(0.0f, 0.4f, 0.0f),
                                   sides[aims % 4], 1.4f + 0.3f * static_cast<float>(aims / 4));
        return TaskStatus::Running;
    }
    context.hands.Hold(engine::KeyCode::Mouse0, 1.3f);
    return TaskStatus::Running;
}

// Turned to face the spot's way, stood so that the piece comes to the spot, put down; a
// refusal tries the next spot.
TaskStatus PlaceFurnitureTask::PutDown(TaskContext& context) {
    Furniture* carried = context.player.Carried();
    if (!carried)
        return TaskStatus::Failed;
    piece = carried;
    const int listed = static_cast<int>(spots.size());
    if (spot >= listed) {  // nowhere on the list: down where it fits around the player
        if (spot >= listed + 16)
            return TaskStatus::Failed;
        const float angle = 0.785398f * static_cast<float>(spot - listed);
        const glm::vec3 way(std::sin(angle), 0.0f, std::cos(angle));
        glm::vec3 at = context.player.GetTransform().Position();
        at.y = 0.0f;
        context.hands.StandAndLook(context.player, at + way * 2.0f, -way, 2.0f);
        context.hands.UseAction(ActionType::Place);
        context.hands.Wait(0.3f);
        settled.insert(carried);
        ++spot;
        return TaskStatus::Running;
    }
    const Spot& target = spots[static_cast<std::size_t>(spot)];
    if (carried->CurrentDirection() != target.facing) {
        context.hands.UseAction(ActionType::Rotate);
        context.hands.Wait(0.6f);
        return TaskStatus::Running;
    }
    // Where it follows the player to: as far ahead as the look's pitch says.
    glm::vec3 front = context.player.GetFrontPosition() - target.at;
    front.y = 0.0f;
    if (front.x * front.x + front.z * front.z > 0.15f * 0.15f) {
        if (aims++ % 2 == 0) {
            context.hands.StandAndLook(context.player, target.at, target.standFrom, 2.0f);
        } else {
            context.hands.Shuffle(context.player, -front);
            context.hands.Wait(0.1f);
        }
        if (aims > 8) {
            aims = 0;
            ++spot;
        }
        return TaskStatus::Running;
    }
    aims = 0;
    if (!context.hands.UseAction(ActionType::Place))
        return TaskStatus::Failed;
    context.hands.Wait(0.3f);
    settled.insert(carried);
    ++spot;  // should it be refused, the next one
    return TaskStatus::Running;
}

}  // namespace game
