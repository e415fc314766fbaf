// The designer's values of the store's look over the day: the clock's pace, the night's
// hours and the fog by day and by night.
#pragma once

#include "game/store/time_manager.h"

namespace game {

struct StoreScene;

// One game minute a real second (opening to closing in 14 minutes); nights from 20:00 to 06:00; a
// light haze by day and a deep blue one at night; the layout's glowing materials.
TimeManager::Setup StoreClockSetup(const StoreScene& store);
// Linear fog from 25 to 140 m.
void ApplyStoreFog();

}  // namespace game
