// OrderFurnitureTask: a mission to furnish the store is met by ordering — walks up to the
// order computer, adds the mission's piece to the cart as many times as the mission still
// needs, checks out and leaves. The placing task puts the delivered pieces in place.
#pragma once

#include "game/autoplay/task.h"

namespace game {

class OrderFurnitureTask : public Task {
public:
    // Money the order must leave for stock [whole currency units].
    static constexpr int reserve = 500;

    // Whether the current mission asks for furniture, the computer is free with nothing on
    // its way, and the pieces still needed leave the reserve.
    static bool WorkFor();

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "furnish"; }

private:
    enum class Step { Reach, Clear, Add, Checkout, Leave };

    Step step = Step::Reach;
    int added = 0;
    int tries = 0;
    int reaches = 0;
    int scrolls = 0;
};

}  // namespace game
