/*
 * Joins a fixed catalog, held in a map by id, with the progress record in the game state.
 * UpdateMission moves that record towards the goal, and once it is complete AdvanceMission pays
 * and replaces it with one for the next id. Both finish by raising OnMissionUpdated, which lets a
 * display follow without polling.
 */
#include "game/missions/mission_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/platform/log.h"
#include "engine/scene/ref.h"
#include "game/core/data_manager.h"
#include "game/core/message_line.h"
#include "game/core/sound_player.h"
#include "game/localisation/language_control.h"
#include "lib/text/format.h"

namespace game {
namespace {

engine::Ref<MissionManager> instance;

bool CountsAnyItem(const Mission::Goal goal) {
    return goal == Mission::Goal::Checkout || goal == Mission::Goal::Revenue;
}

}  // namespace

MissionManager* MissionManager::Instance() {
    return instance.Get();
}

MissionManager::MissionManager(Links links, std::optional<MissionList> missions)
    : links(std::move(links)), given(std::move(missions)) {}

void MissionManager::OnCreate() {
    instance = this;
    const MissionList missions = given ? std::move(*given) : MissionCatalog::Load();
    // Moving out of an optional leaves it engaged, so it is emptied explicitly.
    given.reset();
    for (const Mission& mission : missions)
        missionDict.emplace(mission.missionId, mission);
}

void MissionManager::OnStart() {
    const Mission* mission = GetCurrentMission();
    MissionData* data = CurrentData();
    // GetCurrentMission returns null when there is no progress record, so a non-null mission means
    // data can be dereferenced.
    if (mission == nullptr || data->IsComplete || data->Progress < mission->goalAmount)
        return;
    data->Progress = mission->goalAmount;
    data->IsComplete = true;
    OnMissionUpdated.Raise(mission, data);
}

// The pointer is borrowed from the shared_ptr in the game state; fetch it again after
// CurrentMission is replaced.
MissionData* MissionManager::CurrentData() {
    DataManager* data = DataManager::Instance();
    return data ? data->Data().CurrentMission.get() : nullptr;
}

const Mission* MissionManager::GetCurrentMission() const {
    const MissionData* data = CurrentData();
    if (data == nullptr)
        return nullptr;
    const auto found = missionDict.find(data->MissionID);
    if (found == missionDict.end()) {
        engine::Log::Warning(text::Format("Mission with ID {0} not found.", data->MissionID));
        return nullptr;
    }
    // Map nodes do not move, so this address stays good while the entry remains in missionDict.
    return &found->second;
}

void MissionManager::UpdateMission(const Mission::Goal goalType, const std::int32_t progressAmount,
                                   const std::int32_t itemId) {
    const Mission* mission = GetCurrentMission();
    // Progress towards another goal is kept nowhere: it is lost.
    if (mission == nullptr || mission->goalType != goalType)
        return;
    MissionData* data = CurrentData();
    if (data->IsComplete)
        return;

    if (CountsAnyItem(goalType) || itemId == mission->targetId) {
        // Summed wide: a large amount on a large progress must not wrap past the goal.
        const std::int64_t sum = std::int64_t{data->Progress} + progressAmount;
        // With progress 8, goal 10 and a report of 5, the sum 13 is clamped to 10 and the mission
        // completes below. A negative report cannot take progress under 0.
        data->Progress = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, 0, std::int64_t{mission->goalAmount}));
    }
    if (data->Progress >= mission->goalAmount) {
        data->Progress = mission->goalAmount;
        data->IsComplete = true;
    }

    // Also reached when itemId missed the target; a report for another goal, or for a mission
    // already complete, returned earlier without an event.
    OnMissionUpdated.Raise(mission, data);
}

void MissionManager::AdvanceMission() {
    const Mission* mission = GetCurrentMission();
    const MissionData* data = CurrentData();
    if (mission == nullptr || data == nullptr || !data->IsComplete)
        return;

    DataManager* manager = DataManager::Instance();
    manager->SetPlayerMoney(manager->PlayerMoney() + money::Decimal(mission->reward));
    if (IMessageLine* messages = links.messages.Get())
        messages->ShowMessage(LanguageControl::CheckLanguage("Ödül Toplandı!", "Reward Collected!"),
                              std::nullopt, 2.0f);
    if (ISoundPlayer* sounds = links.sounds.Get())
        sounds->PlaySFX(AudioID::Kaching);

    // Finds the first id above the current one, so gaps are fine: with ids 1, 2 and 5, mission 2
    // leads to 5.
    const auto next = missionDict.upper_bound(mission->missionId);
    GameData& state = manager->Data();
    if (next != missionDict.end()) {
        // This replaces the record that data points to, so data must not be used from here on. The
        // new record starts incomplete, which stops a second payment.
        state.CurrentMission = std::make_shared<MissionData>(next->first);
        OnMissionUpdated.Raise(&next->second, state.CurrentMission.get());
    } else {
        state.CurrentMission = nullptr;
        OnMissionUpdated.Raise(nullptr, nullptr);
    }
}

}  // namespace game
