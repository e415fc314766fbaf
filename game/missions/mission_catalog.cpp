/*
 * Turns each JSON asset of the folder into a Mission and collects the valid ones into a list
 * ordered by id. Read checks one record by itself, while Load applies the rule that spans records,
 * that ids are unique.
 */
#include "game/missions/mission_catalog.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/asset_reader.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace game {
namespace {

constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

constexpr std::array<std::pair<std::string_view, Mission::Goal>, 5> goalNames = {{
    {"Checkout", Mission::Goal::Checkout},
    {"Revenue", Mission::Goal::Revenue},
    {"Sell", Mission::Goal::Sell},
    {"Restock", Mission::Goal::Restock},
    {"Furnish", Mission::Goal::Furnish},
}};

bool HasTarget(const Mission::Goal goal) {
    return goal == Mission::Goal::Sell || goal == Mission::Goal::Restock ||
           goal == Mission::Goal::Furnish;
}

}  // namespace

std::optional<Mission::Goal> MissionCatalog::ParseGoal(const std::string_view name) {
    for (const auto& [goalName, goal] : goalNames)
        if (goalName == name)
            return goal;
    return std::nullopt;
}

// Reading goes on after a bad field, and Report decides at the end whether the mission is kept.
// The upper bound int32Max means the casts lose nothing.
std::optional<Mission> MissionCatalog::Read(const engine::JsonResource& resource) {
    engine::AssetReader reader(resource.file.string(), *resource.json);
    Mission mission;
    mission.missionId = static_cast<std::int32_t>(reader.Integer("missionId", 1, int32Max));
    const std::string goal = reader.String("goalType");
    if (const auto parsed = ParseGoal(goal)) {
        // An unknown name leaves goalType at its initial value, but the Fail below makes the
        // record be dropped. The Has test limits that message to a field that is present.
        mission.goalType = *parsed;
    } else if (reader.Has("goalType")) {
        reader.Fail("goalType",
                    "expected Checkout, Revenue, Sell, Restock or Furnish, not \"" + goal + "\"");
    }
    // A mission that counts one product or piece of furniture must say which.
    if (HasTarget(mission.goalType) || reader.Has("targetId"))
        mission.targetId = static_cast<std::int32_t>(reader.Integer("targetId", 1, int32Max));
    // The goal is at least 1, since a goal of 0 would already be met by a progress of 0. A reward
    // of 0 is allowed.
    mission.goalAmount = static_cast<std::int32_t>(reader.Integer("goalAmount", 1, int32Max));
    mission.reward = static_cast<std::int32_t>(reader.Integer("reward", 0, int32Max));
    if (!reader.Report())
        return std::nullopt;
    return mission;
}

MissionList MissionCatalog::Load() {
    MissionList missions;
    for (const auto& resource : engine::Resources::LoadJsonFolder("Missions")) {
        if (auto mission = Read(resource)) {
            // The first mission loaded with an id keeps it, so for duplicates the folder's loading
            // order decides.
            const bool taken = std::any_of(
                missions.begin(), missions.end(),
                [&](const Mission& other) { return other.missionId == mission->missionId; });
            if (taken) {
                // Two links with one id would make the chain skip one of them unseen.
                engine::Log::Error(resource.file.string() +
                                   ": missionId: " + std::to_string(mission->missionId) +
                                   " is used by another mission; this one is left out");
                continue;
            }
            missions.push_back(*mission);
        }
    }
    // Ids are unique by now, so the order is fully determined even though std::sort is not stable.
    std::sort(missions.begin(), missions.end(),
              [](const Mission& a, const Mission& b) { return a.missionId < b.missionId; });
    return missions;
}

}  // namespace game
