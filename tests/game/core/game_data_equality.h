// ExpectSameGameData: whether two states hold the same save exactly — every decimal with its
// scale, every float bit for bit, null apart from empty, and records shared in one shared
// in the other. Fails the current test with the first difference.
#pragma once

#include "game/core/game_data.h"

namespace game::testing {

void ExpectSameGameData(const GameData& expected, const GameData& actual);

}  // namespace game::testing
