// AutoPlayer: plays the store day after day through the scripted input, as a person at
// the keyboard would, reading the scene the way a person reads the screen. Each frame it
// picks the most urgent short task — the summary, a mission's reward, the customer at the
// counter, boxes to shelve, stock to order, the sign — and ticks it while its hands are free.
// It watches itself: the same state for 60 s of game time with work to do is stuck, and
// after every summary the balance must be the first opening balance plus all revenues
// minus all spending, to the cent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "game/autoplay/day_line.h"
#include "game/autoplay/hands.h"
#include "lib/money/decimal.h"

namespace engine {
class Scene;
class ScriptedInputBackend;
}  // namespace engine

namespace game {

class Box;
class Furniture;
class PlayerController;
class Task;

class AutoPlayer {
public:
    // The scene and the backend must outlive the player; frameSeconds: the game's frame [s].
    AutoPlayer(engine::Scene& scene, engine::ScriptedInputBackend& script, float frameSeconds);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Call once before each frame runs.
    void BeforeFrame();
    // Walks with the movement keys [default on]; off: placed at once at every goal.
    void SetWalking(bool on) { hands.SetWalking(on); }

    // Each summarised day, in order.
    const std::vector<DayLine>& Days() const { return days; }
    // Called with each day as its summary shows.
    std::function<void(const DayLine&)> onDay;
    // Called with each task as it starts and ends ("stock started", "stock done").
    std::function<void(const std::string&)> onTrace;
    // Why the run failed (stuck, money that does not add up, a task that failed); empty
    // while it has not.
    const std::string& Failure() const { return failure; }
    // The days continued past their summary.
    int DaysEnded() const { return daysEnded; }

    // Game time without progress with work to do that counts as stuck [s].
    static constexpr float stuckSeconds = 60.0f;
    // How often progress is looked for [s of game time]: the look searches the whole scene,
    // which every frame cost more than the game's own frame.
    static constexpr float progressCheckSeconds = 0.25f;

private:
    std::unique_ptr<Task> NextTask(const PlayerController& player);
    void RecordSummary();
    void WatchProgress();
    // The player, looked for again only once the one found is gone or inactive: a frame
    // asks for it up to three times, and a search walks the whole scene.
    PlayerController* Player();
    void NoteCounterWaits();
    void WaitByTheCounter(PlayerController& player);
    bool WorkToDo() const;

    engine::Scene& scene;
    Hands hands;
    float frameSeconds;
    std::unique_ptr<Task> task;
    std::set<const Box*> passedOver;
    std::set<std::int32_t> priced;  // product ids
    std::set<const Furniture*> settled;
    std::vector<DayLine> days;
    std::string failure;
    int daysEnded = 0;
    bool summaryRecorded = false;
    bool adClicked = false;     // the ad's close button, clicked on the way
    bool orderingHeld = false;  // an order failed today
    bool upgradesHeld = false;  // a purchase failed today
    std::int32_t itemsToday = 0;
    int placementsBefore = 0;  // the hands' count when today began
    std::optional<money::Decimal> firstOpening;
    money::Decimal revenues;
    money::Decimal spendings;
    std::map<std::string, float> counterWaits;  // [s of game time] by what was done instead
    engine::Ref<PlayerController> knownPlayer;
    std::string lastState;
    float sameStateSeconds = 0.0f;
    float sinceProgressCheck = 0.0f;
    int tasksStarted = 0;  // a task begun is progress, however briefly the last one ran
};

}  // namespace game
