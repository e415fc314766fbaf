// PlaceFurnitureTask: a piece of furniture delivered to the store is carried from where
// deliveries arrive to a free spot and put down — held to pick it up, turned until its front
// faces into the store, and put down at the first spot of the player's list where nothing
// is in the way. Left where it lies after the list runs out.
#pragma once

#include <set>

#include "engine/scene/ref.h"
#include "game/autoplay/task.h"

namespace game {

class Furniture;

class PlaceFurnitureTask : public Task {
public:
    // settled: the pieces already placed or given up [kept by the caller across tasks].
    explicit PlaceFurnitureTask(std::set<const Furniture*>& settled) : settled(settled) {}

    // Whether a piece lies where deliveries arrive and is not settled.
    static bool WorkFor(engine::Scene& scene, const std::set<const Furniture*>& settled);

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "place"; }

private:
    TaskStatus PickUp(TaskContext& context);
    TaskStatus PutDown(TaskContext& context);

    std::set<const Furniture*>& settled;
    engine::Ref<Furniture> piece;
    int tries = 0;
    int spot = 0;
    int aims = 0;
};

}  // namespace game
