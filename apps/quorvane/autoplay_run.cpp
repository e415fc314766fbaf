/*
 * Runs the automatic player inside a frame loop that the caller owns. BeforeFrame comes ahead of
 * each frame, lets the player act and adds the frame's length to played; when the loop has
 * stopped, Finish turns the player's state into a line of text and an exit status.
 */
#include "apps/quorvane/autoplay_run.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/autoplay/auto_player.h"
#include "game/autoplay/day_line.h"

namespace game {

AutoplayRun::AutoplayRun(engine::Scene& scene, engine::ScriptedInputBackend& script, const int days,
                         const float frameSeconds, const bool walking)
    : player(std::make_unique<AutoPlayer>(scene, script, frameSeconds)),
      days(days),
      started(std::chrono::steady_clock::now()) {
    player->SetWalking(walking);
    player->onDay = [](const DayLine& line) {
        std::printf("%s\n", FormatDayLine(line).c_str());
        std::fflush(stdout);
    };
    // Being set is enough, whatever the value. The callback reads played through this, which holds
    // because the run can be neither copied nor moved.
    if (std::getenv("QUORVANE_AUTOPLAY_TRACE"))
        player->onTrace = [this](const std::string& what) {
            std::fprintf(stderr, "autoplay %8.2f s: %s\n", played, what.c_str());
        };
}

AutoplayRun::~AutoplayRun() = default;

bool AutoplayRun::BeforeFrame(const float seconds) {
    // A day that will not end is stuck too: no day lasts two of the clock's days.
    const double limit = static_cast<double>(days) * 2.0 * 1440.0;
    // For 3 days the limit is 3 * 2 * 1440 = 8640 s.
    if (player->DaysEnded() >= days || !player->Failure().empty() || played >= limit)
        return false;
    player->BeforeFrame();
    played += seconds;
    return true;
}

int AutoplayRun::Finish(const bool signalled) const {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string verdict = player->Failure();
    // A failure goes before the other reasons, and a signal after the last day still leaves the
    // run passed.
    if (verdict.empty() && player->DaysEnded() < days)
        verdict = signalled ? "stopped by a signal" : "the days did not end within their time";
    std::printf("quorvane: autoplay %s: %d of %d days in %.1f s (%.0f s of game time)%s%s\n",
                verdict.empty() ? "passed" : "FAILED", player->DaysEnded(), days, seconds, played,
                verdict.empty() ? "" : ": ", verdict.c_str());
    return verdict.empty() ? 0 : 1;
}

}  // namespace game
