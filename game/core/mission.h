// Mission: one link of the chain of goals (asset folder "Missions"). Missions follow each
// other in ascending id; a new game starts at id 1.
#pragma once

#include <cstdint>

namespace game {

struct Mission {
    enum class Goal : std::int32_t {
        Checkout = 0,
        Revenue = 1,
        Sell = 2,
        Restock = 3,
        Furnish = 4
    };

    std::int32_t missionId = 0;
    Goal goalType = Goal::Checkout;
    std::int32_t targetId = 0;    // product (Sell, Restock) or furniture (Furnish) id
    std::int32_t goalAmount = 0;  // progress needed; cents for Revenue
    std::int32_t reward = 0;      // [whole currency units]
};

}  // namespace game
