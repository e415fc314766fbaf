// MissionManager: the chain of missions and its rules. It holds the catalog, counts what
// the counter and the order computer report towards the current mission (the progress
// itself lives in the game state, GameData::CurrentMission, so it is saved with the game),
// and pays the reward when the player collects it, moving on to the next higher id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "game/core/mission.h"
#include "game/core/mission_data.h"
#include "game/core/mission_progress.h"
#include "game/missions/mission_catalog.h"

namespace game {

class IMessageLine;
class ISoundPlayer;

class MissionManager : public engine::Component, public IMissionProgress {
public:
    // Handed in at scene assembly; either may stay empty (nothing is shown or played).
    struct Links {
        engine::InterfaceRef<IMessageLine> messages;
        engine::InterfaceRef<ISoundPlayer> sounds;
    };

    // The live manager, or null.
    static MissionManager* Instance();

    MissionManager() = default;
    // missions: the chain to play [none: the assets' "Missions", read when created].
    explicit MissionManager(Links links, std::optional<MissionList> missions = std::nullopt);

    // Becomes the instance and reads the catalog.
    void OnCreate() override;
    // A saved progress that already reaches its goal (the designer lowered it since)
    // completes the mission, so that its reward is offered at once.
    void OnStart() override;

    // Counts a report towards the current mission when it is of its goal (and, for Sell,
    // Restock and Furnish, of its target); progress stops at the goal, which completes the
    // mission. Raises OnMissionUpdated after every report, also one that counted nothing.
    void UpdateMission(Mission::Goal goalType, std::int32_t progressAmount,
                       std::int32_t itemId) override;
    // The current mission, or null when the chain is finished or the game state names a
    // mission the catalog lacks (a warning in the log). Valid while the manager lives.
    const Mission* GetCurrentMission() const;
    // Collects a complete mission's reward (booked as the day's revenue, with a message
    // and a sound) and starts the next higher id at 0, or finishes the chain. Does nothing
    // while the current mission is not complete, so a reward is paid once.
    void AdvanceMission();

    // After every report and every advance: the mission now current and its progress,
    // either null [valid for the call only].
    engine::Event<const Mission*, const MissionData*> OnMissionUpdated;

    const std::map<std::int32_t, Mission>& MissionDict() const { return missionDict; }

private:
    static MissionData* CurrentData();

    Links links;
    std::optional<MissionList> given;
    std::map<std::int32_t, Mission> missionDict;
};

}  // namespace game
