// ICheckoutMissions: the mission progress a sale makes — revenue in whole cents, one item
// sold, one checkout the player served. Missions do not exist yet; without one handed in
// the counter simply makes no progress.
#pragma once

#include <cstdint>

namespace game {

class ICheckoutMissions {
public:
    virtual ~ICheckoutMissions() = default;
    virtual void Revenue(std::int64_t cents) = 0;
    virtual void Sell(std::int32_t productId) = 0;
    virtual void Checkout() = 0;
};

}  // namespace game
