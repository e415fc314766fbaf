// The game in its window: SDL window and GL drawing, SDL input, the capped main loop.
#pragma once

#include <chrono>

#include "apps/quorvane/options.h"

namespace game {

// Runs until the player quits (or --frames are done) and returns the exit status:
// 0, 1 when the screenshot could not be written, 2 without a display or usable GL.
// processStart: when the process began, for the start-up times.
int RunWindowed(const GameOptions& options, std::chrono::steady_clock::time_point processStart);

}  // namespace game
