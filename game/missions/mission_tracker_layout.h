// MissionTrackerLayout: the mission tracker's panel as the designer lays it on the HUD at
// 1920 x 1080 — top right under the clock and the delivery countdown, the mission's card
// in it, the green reward button under the card with the key's picture beside it on the
// desktop, and on touch a tab on its left edge that slides it off the screen and back.
// It sits under the screens the HUD owns, so a window always covers it, and it steps aside
// while the crosshair is hidden, so that it never covers the counter's monitor.
#pragma once

#include "game/core/control_mode.h"

namespace game {

class MissionManager;
class MissionTracker;
class UIManager;

// Builds the panel on the HUD's canvas, following the manager [null without a canvas].
MissionTracker* BuildMissionTracker(UIManager& hud, MissionManager& missions, ControlMode mode);

}  // namespace game
