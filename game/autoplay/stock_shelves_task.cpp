#include "game/autoplay/stock_shelves_task.h"

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/autoplay/hands.h"
#include "game/autoplay/serve_customer_task.h"
#include "game/core/product.h"
#include "game/customers/customer.h"
#include "game/player/box.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/player/trash_can_lid.h"
#include "game/store/store_manager.h"

namespace game {

namespace {

struct ShelfSpot {
    ShelvingUnit* unit = nullptr;
    Shelf* shelf = nullptr;
};

bool Takes(const Shelf& shelf, const Product& product) {
    if (!shelf.Product() || shelf.Quantity() == 0)
        return true;
    return shelf.Product().get() == &product && shelf.Quantity() < shelf.Capacity();
}

// Whether the unit stands in the store for shoppers: registered, or taken out of the
// registry for the while a shopper picks from it.
bool InUse(engine::Scene& scene, const ShelvingUnit& unit) {
    const StoreManager* manager = StoreManager::Instance();
    if (!manager || manager->IsRegistered(unit))
        return true;
    for (const Customer* customer : scene.FindObjectsOfType<Customer>())
        if (customer->HeldShelvingUnit() == &unit)
            return true;
    return false;
}

// A shelf of a unit in use of the product's section that takes it, the one already
// holding the product first. A closed fridge or freezer opens as the box comes to it.
ShelfSpot FindShelf(engine::Scene& scene, const Product& product,
                    const std::set<const Shelf*>& full) {
    ShelfSpot empty;
    for (ShelvingUnit* unit : scene.FindObjectsOfType<ShelvingUnit>()) {
        if (unit->Section() != product.Section() || !InUse(scene, *unit))
            continue;
        for (const engine::Ref<Shelf>& shelf : unit->Shelves()) {
            if (!shelf || full.count(shelf.Get()) || !Takes(*shelf, product))
                continue;
            if (shelf->Product().get() == &product && shelf->Quantity() > 0)
                return {unit, shelf.Get()};
            if (!empty.shelf)
                empty = {unit, shelf.Get()};
        }
    }
    return empty;
}

bool Loose(const Box& box, const std::set<const Box*>& passedOver) {
    return box.Quantity() > 0 && box.Product() && !passedOver.count(&box) &&
           box.GetSceneObject().ActiveInHierarchy();
}

}  // namespace

bool StockShelvesTask::WorkFor(engine::Scene& scene, const std::set<const Box*>& passedOver) {
    for (const Box* box : scene.FindObjectsOfType<Box>())
        if (Loose(*box, passedOver) && FindShelf(scene, *box->Product(), {}).shelf)
            return true;
    return false;
}

bool StockShelvesTask::YieldsToTheCounter() const {
    return binThrows == 0 && throws == 0 && putDowns < 3 && !(box && box->Quantity() == 0);
}

TaskStatus StockShelvesTask::MakeWay(TaskContext& context) {
    if (context.player.CurrentState() != PlayerController::State::Holding)
        return TaskStatus::Done;
    ++putDowns;
    context.hands.UseAction(ActionType::Throw);
    context.hands.Wait(0.3f);
    return TaskStatus::Running;
}

TaskStatus StockShelvesTask::Tick(TaskContext& context) {
    if (++tries > 400)
        return TaskStatus::Failed;
    if (YieldsToTheCounter() && ServeCustomerTask::Waiting(context.scene) &&
        context.player.CurrentState() != PlayerController::State::Working)
        return MakeWay(context);
    if (context.player.CurrentState() == PlayerController::State::Working) {
        context.hands.UseAction(ActionType::Return);
        return TaskStatus::Running;
    }
    if (context.player.CurrentState() != PlayerController::State::Holding)
        return PickUp(context);
    // Still in hand from a throw that was refused, or another box than the one aimed at
    // came up (one that rolled under the crosshair).
    if (!box || box->Holder() != &context.player)
        for (Box* held : context.scene.FindObjectsOfType<Box>())
            if (held->Holder() == &context.player)
                box = held;
    return FillShelves(context);
}

TaskStatus StockShelvesTask::PickUp(TaskContext& context) {
    if (binThrows > 0) {  // thrown at the bin: swallowed, or picked up for another throw
        if (!box || !box->Enabled() || binThrows >= maxBinThrows)
            return TaskStatus::Done;
    } else if (box && (box->Quantity() == 0 || passedOver.count(box.Get())))
        return TaskStatus::Done;  // thrown away, or put down to stay
    if (!box) {
        for (Box* candidate : context.scene.FindObjectsOfType<Box>())
            if (Loose(*candidate, passedOver) &&
                FindShelf(context.scene, *candidate->Product(), {}).shelf) {
                box = candidate;
                break;
            }
        if (!box)
            return TaskStatus::Done;
    }
    // Another box that goes on a shelf lies in front of it: that one first, as a person
    // takes a pile from the top.
    if (Box* seen = dynamic_cast<Box*>(context.player.LastInteractable());
        seen && seen != box.Get() && binThrows == 0 && Loose(*seen, passedOver) &&
        FindShelf(context.scene, *seen->Product(), {}).shelf)
        box = seen;
    if (context.player.LastInteractable() != box.Get()) {
        // From each side in turn, until one sees the box.
        static constexpr glm::vec3 sides[] = {
            {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
        context.hands.StandAndLook(context.player,
                                   box->GetTransform().Position() + glm::vec3(0.0f, 0.2f, 0.0f),
                                   sides[tries % 4], 1.2f);
        if (tries > 20) {  // out of reach from every side
            passedOver.insert(box.Get());
            return TaskStatus::Done;
        }
        return TaskStatus::Running;
    }
    context.hands.Press(engine::KeyCode::Mouse0);
    context.hands.Wait(0.6f);
    return TaskStatus::Running;
}

TaskStatus StockShelvesTask::FillShelves(TaskContext& context) {
    if (!box)
        return TaskStatus::Failed;
    if (!box->IsOpen()) {
        context.hands.UseAction(ActionType::Open);
        context.hands.Wait(0.7f);
        return TaskStatus::Running;
    }
    if (box->Quantity() == 0 || passedOver.count(box.Get()))
        return ThrowAway(context);
    if (shelf && (full.count(shelf.Get()) || !Takes(*shelf, *box->Product())))
        shelf = {};
    if (!shelf) {
        const ShelfSpot spot = FindShelf(context.scene, *box->Product(), full);
        if (!spot.shelf) {  // nowhere to go: down it goes, and stays
            passedOver.insert(box.Get());
            return ThrowAway(context);
        }
        shelf = spot.shelf;
        places = 0;
        context.hands.StandAndLook(context.player,
                                   shelf->GetTransform().Position() + glm::vec3(0.0f, 0.12f, 0.0f),
                                   spot.unit->Front() - spot.unit->GetTransform().Position(), 1.2f);
        return TaskStatus::Running;
    }
    if (context.player.LastShelf() != shelf.Get() || !context.hands.UseAction(ActionType::Place)) {
        if (++places > 3)
            full.insert(shelf.Get());
        context.hands.Wait(0.1f);
    }
    return TaskStatus::Running;
}

// From the open sides of the bin in turn, a step further back after each round.
TaskStatus StockShelvesTask::ThrowInTheBin(TaskContext& context, const TrashCanLid& lid) {
    static constexpr glm::vec3 sides[] = {{1.0f, 0.0f, 0.0f},
                                          {0.7071f, 0.0f, 0.7071f},
                                          {0.0f, 0.0f, 1.0f},
                                          {-0.7071f, 0.0f, 0.7071f}};
    const int round = binThrows / 4;
    context.hands.StandAndLook(context.player,
                               lid.GetTransform().Position() + glm::vec3(0.0f, 0.1f, 0.0f),
                               sides[binThrows % 4], 1.3f + 0.2f * static_cast<float>(round));
    ++binThrows;
    context.hands.UseAction(ActionType::Throw);
    context.hands.Wait(1.5f);
    return TaskStatus::Running;
}

// Refused where something stands in the way (a shopper, the shelf, the boxes at the
// delivery point): steps back from the shelf, further each time, or turns on the spot,
// and throws again.
TaskStatus StockShelvesTask::ThrowAway(TaskContext& context) {
    if (box->Quantity() == 0 && !passedOver.count(box.Get()) && binThrows < maxBinThrows)
        if (const TrashCanLid* lid = context.scene.FindObjectOfType<TrashCanLid>())
            return ThrowInTheBin(context, *lid);
    static constexpr glm::vec3 sides[] = {
        {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
    if (throws > 0 && !(shelf && shelf->ShelvingUnit())) {
        const glm::vec3 facing = sides[throws % 4];
        glm::vec3 at = context.player.GetTransform().Position();
        at.y = 0.0f;
        context.hands.StandAndLook(context.player, at + facing * 1.2f + glm::vec3(0.0f, 0.8f, 0.0f),
                                   -facing, 1.2f);
    } else if (throws > 0) {
        const ShelvingUnit& unit = *shelf->ShelvingUnit();
        context.hands.StandAndLook(context.player,
                                   shelf->GetTransform().Position() + glm::vec3(0.0f, 0.6f, 0.0f),
                                   unit.Front() - unit.GetTransform().Position(),
                                   1.2f + 0.4f * static_cast<float>(throws % 4));
    }
    ++throws;
    context.hands.UseAction(ActionType::Throw);
    context.hands.Wait(1.5f);
    return TaskStatus::Running;
}

}  // namespace game
