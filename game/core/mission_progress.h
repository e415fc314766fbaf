// IMissionProgress: where the counter and the order computer report what a mission may
// count. The receiver decides whether the report counts for the current mission.
#pragma once

#include <cstdint>

#include "game/core/mission.h"

namespace game {

class IMissionProgress {
public:
    virtual ~IMissionProgress() = default;
    // `itemId` is the product or furniture id, 0 for checkouts and revenue; revenue
    // amounts are whole cents.
    virtual void UpdateMission(Mission::Goal goalType, std::int32_t progressAmount,
                               std::int32_t itemId) = 0;
};

}  // namespace game
