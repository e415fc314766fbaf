// The development tools, run headless from a --dev command line and never during play:
// writing the label table back out as UTF-8, and giving one font to every text of the store.
#pragma once

#include "apps/quorvane/options.h"

namespace game {

class GameRuntime;

// Runs the chosen tool in the runtime's loaded scene; the exit status (0 done, 1 failed).
int RunDevTool(DevTool tool, GameRuntime& runtime);

}  // namespace game
