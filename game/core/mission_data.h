// MissionData: the current mission (by catalog id) and the progress towards its goal.
#pragma once

#include <cstdint>

namespace game {

struct MissionData {
    std::int32_t MissionID = 0;
    std::int32_t Progress = 0;
    bool IsComplete = false;

    MissionData() = default;
    // Mission `missionId`, no progress, not complete.
    explicit MissionData(std::int32_t missionId) : MissionID(missionId) {}
};

}  // namespace game
