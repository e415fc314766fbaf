// The mission the automatic player works toward: the current one while it is not met.
#pragma once

#include <cstdint>

namespace game {

struct Mission;

// The current mission while its goal is not yet met; null once it is (its reward waits)
// or when the chain is done.
const Mission* OpenMission();
// What the open mission still needs [its units: items, cents, pieces; 0 without one].
std::int32_t OpenMissionLeft();

}  // namespace game
