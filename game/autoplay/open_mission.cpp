/*
 * Joins the mission manager's current mission with the progress record in the game data. A mission
 * counts as open only when both exist and the record is not complete.
 */
#include "game/autoplay/open_mission.h"

#include "game/core/data_manager.h"
#include "game/core/game_data.h"
#include "game/core/mission.h"
#include "game/core/mission_data.h"
#include "game/missions/mission_manager.h"

namespace game {

namespace {

const MissionData* Progress() {
    const DataManager* data = DataManager::Instance();
    return data ? data->Data().CurrentMission.get() : nullptr;
}

}  // namespace

const Mission* OpenMission() {
    const MissionManager* missions = MissionManager::Instance();
    const Mission* mission = missions ? missions->GetCurrentMission() : nullptr;
    const MissionData* progress = Progress();
    return mission && progress && !progress->IsComplete ? mission : nullptr;
}

std::int32_t OpenMissionLeft() {
    const Mission* mission = OpenMission();
    // A non-null mission means OpenMission found a progress record, so Progress() can be
    // dereferenced here. A goal of 10 with progress 7 leaves 3.
    return mission ? mission->goalAmount - Progress()->Progress : 0;
}

}  // namespace game
