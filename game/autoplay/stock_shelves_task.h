// StockShelvesTask: carries one box from the floor to the shelves of its section — picks
// it up, opens it, puts its items on shelves that are empty or hold its product, and
// throws the empty box into the trash can (a box that misses is picked up and thrown
// again; after a few misses it stays where it fell). A box no shelf takes is put down and
// left alone from then on.
// The boxes are those lying in the store; ordering more is a task of its own.
#pragma once

#include <set>

#include "engine/scene/ref.h"
#include "game/autoplay/task.h"

namespace game {

class Box;
class Shelf;
class ShelvingUnit;
class TrashCanLid;

class StockShelvesTask : public Task {
public:
    // passedOver: boxes no shelf could take [kept by the caller across tasks].
    explicit StockShelvesTask(std::set<const Box*>& passedOver) : passedOver(passedOver) {}

    // Whether a box on the floor has items some shelf takes.
    static bool WorkFor(engine::Scene& scene, const std::set<const Box*>& passedOver);

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "stock"; }
    // Until its box is empty: a box with items is put down for the customer and picked up
    // again after; an empty one goes to the bin first.
    bool YieldsToTheCounter() const override;

private:
    TaskStatus PickUp(TaskContext& context);
    TaskStatus FillShelves(TaskContext& context);
    TaskStatus ThrowAway(TaskContext& context);
    TaskStatus ThrowInTheBin(TaskContext& context, const TrashCanLid& lid);
    // Makes way for serving: Done with empty hands, the box put down.
    TaskStatus MakeWay(TaskContext& context);

    static constexpr int maxBinThrows = 8;

    std::set<const Box*>& passedOver;
    engine::Ref<Box> box;
    engine::Ref<Shelf> shelf;
    std::set<const Shelf*> full;
    int tries = 0;
    int places = 0;
    int throws = 0;
    int binThrows = 0;
    int putDowns = 0;  // throws to make way for a customer
};

}  // namespace game
