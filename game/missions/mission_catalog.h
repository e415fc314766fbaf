// MissionCatalog: reads the chain of missions from the assets ("Missions", one file a
// mission). A record with a bad field is an error in the log naming its file and field
// and is left out; the rest of the chain still loads.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/core/mission.h"

namespace engine {
struct JsonResource;
}  // namespace engine

namespace game {

using MissionList = std::vector<Mission>;

class MissionCatalog {
public:
    // Sorted by missionId; a second mission with an id already taken is an error and left out.
    static MissionList Load();
    // One mission from one asset; nothing (and the errors in the log) when it is bad.
    static std::optional<Mission> Read(const engine::JsonResource& resource);
    // "Checkout", "Revenue", "Sell", "Restock", "Furnish"; nothing for any other name.
    static std::optional<Mission::Goal> ParseGoal(std::string_view name);
};

}  // namespace game
