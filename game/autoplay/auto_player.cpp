/*
 * Makes one decision per frame for a scripted player. BeforeFrame first updates its watch on
 * progress, then lets an ad, the day's summary or a waiting customer interrupt, then lets the
 * hands finish, and ticks a task on a frame where they are free. When no task is running, NextTask
 * picks one, and the order of its tests is the priority. Tasks are short-lived, so what must
 * outlast them, such as the passed-over boxes and the priced products, is kept here and handed to
 * each new one. A completed "end day" task resets the per-day state, after RecordSummary has taken
 * that day's figures.
 */
#include "game/autoplay/auto_player.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/transform.h"

#include "engine/input/key_code.h"
#include "engine/platform/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/autoplay/buy_upgrade_task.h"
#include "game/autoplay/end_day_task.h"
#include "game/autoplay/first_run_task.h"
#include "game/autoplay/open_store_task.h"
#include "game/autoplay/order_furniture_task.h"
#include "game/autoplay/order_stock_task.h"
#include "game/autoplay/place_furniture_task.h"
#include "game/autoplay/price_shelf_task.h"
#include "game/autoplay/serve_customer_task.h"
#include "game/autoplay/stock_shelves_task.h"
#include "game/autoplay/task.h"
#include "game/checkout/checkout_counter.h"
#include "game/core/data_manager.h"
#include "game/core/game_data.h"
#include "game/core/license.h"
#include "game/core/mission_data.h"
#include "game/core/summary_data.h"
#include "game/player/box.h"
#include "game/player/player_controller.h"
#include "game/services/house_ad_card.h"
#include "game/store/store_manager.h"
#include "game/store/summary_screen.h"
#include "game/store/time_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

bool SummaryShown() {
    const UIManager* hud = UIManager::Instance();
    const SummaryScreen* summary =
        hud ? hud->ScreenAs<SummaryScreen>(UIManager::Screen::SummaryScreen) : nullptr;
    return summary && summary->IsShown();
}

bool RewardOffered() {
    const DataManager* data = DataManager::Instance();
    return data && data->Data().CurrentMission && data->Data().CurrentMission->IsComplete;
}

// Hour 8 counts and hour 22 no longer does. NextTask and WorkToDo share this test, so a store that
// is closed outside these hours is neither opened nor taken for a stuck player.
bool OpeningHours() {
    const TimeManager* clock = TimeManager::Instance();
    return clock && clock->Hour() >= 8 && clock->Hour() < 22;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Scene& scene, engine::ScriptedInputBackend& script,
                       const float frameSeconds)
    : scene(scene), hands(script, frameSeconds), frameSeconds(frameSeconds) {
    hands.Wait(1.1f);  // the store fades in from black
    // onTrace is looked up at each call, so a callback set after construction is still used.
    // Capturing this holds because the player cannot be copied.
    hands.onPlaced = [this](const std::string& what) {
        if (onTrace)
            onTrace(what);
    };
}

// Defined here because the header only declares Task, and destroying the unique_ptr needs the
// complete type.
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::BeforeFrame() {
    // Both run ahead of the early returns below, so time spent walking, waiting or behind an ad is
    // looked at too.
    WatchProgress();
    NoteCounterWaits();
    // A full-screen ad holds the game, a walk under way too, until its close button may be
    // clicked.
    if (const HouseAdCard* card = scene.FindObjectOfType<HouseAdCard>()) {
        // The walk is held, not halted, so steering resumes on the first frame without the card.
        // adClicked limits this branch to one click per card, however many frames the card takes
        // to go.
        if (hands.OnTheWay()) {
            hands.StandStill();
            const engine::Button* close = card->GetParts().closeButton.Get();
            if (card->CanClose() && close && close->GetSceneObject().ActiveInHierarchy() &&
                !adClicked) {
                hands.ClickAtOnce(*close);
                adClicked = true;
                if (onTrace)
                    onTrace("the ad's close button clicked on the way");
            }
            return;
        }
        // Input already queued runs out before the close button is tried. If the button cannot be
        // clicked yet, the wait of 0.1 s spaces out the next look.
        if (hands.PendingFrames() > 0) {
            hands.FramePassed();
            return;
        }
        const engine::Button* close = card->GetParts().closeButton.Get();
        if (card->CanClose() && close && close->GetSceneObject().ActiveInHierarchy()) {
            hands.ClickOn(*close);
            if (onTrace)
                onTrace("the ad's close button clicked");
        } else
            hands.Wait(0.1f);
        return;
    }
    adClicked = false;
    // The summary frees the pointer, so the mouse turns nobody: a walk then goes astray.
    // What was under way on foot ends; the box in hand waits for tomorrow.
    if (SummaryShown() && task && task->Name() != "end day") {
        // The task is dropped only when the player can move. Otherwise it stays, even if its walk
        // was halted, and is ticked again. "end day" is exempt above because it is the task
        // started for the summary.
        const PlayerController* walker = Player();
        const bool onFoot = walker && walker->CanMove();
        if (hands.OnTheWay())
            hands.Halt();
        if (onFoot) {
            if (onTrace)
                onTrace(std::string(task->Name()) + " stopped for the summary");
            task.reset();
        }
    }
    // A customer at the counter comes before carrying boxes about.
    if (hands.OnTheWay() && task && task->YieldsToTheCounter() &&
        ServeCustomerTask::Waiting(scene)) {
        // The task itself is kept. NextTask is not asked while a task exists, so the customer is
        // served only after this one has been ticked to its end.
        hands.Halt();
        if (onTrace)
            onTrace(std::string(task->Name()) + " stopped on the way for a customer");
    }
    if (hands.OnTheWay()) {
        if (PlayerController* walker = Player())
            hands.Steer(*walker);
        return;
    }
    // A task is not ticked while input is pending, so each Tick sees the result of what the last
    // one asked for.
    if (hands.PendingFrames() > 0) {
        hands.FramePassed();
        return;
    }
    // NextTask and RecordSummary use these managers without checking them, so this return is their
    // guard.
    PlayerController* player = Player();
    if (!player || !DataManager::Instance() || !StoreManager::Instance())
        return;
    // Taken before a task is chosen or ticked, so the figures are read before "end day" moves on.
    // The flag stays set until that task is done, which keeps one summary from being added twice.
    if (SummaryShown() && !summaryRecorded)
        RecordSummary();
    if (!task) {
        task = NextTask(*player);
        if (task)
            ++tasksStarted;
        if (task && onTrace)
            onTrace(std::string(task->Name()) + " started");
    }
    // NextTask also returns null after pressing keys for a reward. The pause means an idle player
    // looks for work about every 0.2 s, not every frame.
    if (!task) {
        WaitByTheCounter(*player);
        hands.Wait(0.2f);
        return;
    }
    TaskContext context{scene, hands, *player};
    const TaskStatus status = task->Tick(context);
    if (status == TaskStatus::Running)
        return;
    if (onTrace)
        onTrace(std::string(task->Name()) + (status == TaskStatus::Done ? " done" : " failed"));
    // The day's state is cleared only on success. After a failed "end day" the summary stays
    // recorded, so a second attempt does not count the same day again.
    if (task->Name() == "end day" && status == TaskStatus::Done) {
        ++daysEnded;
        summaryRecorded = false;
        itemsToday = 0;
        orderingHeld = false;
        upgradesHeld = false;
        passedOver.clear();  // shelves sold down overnight may take them now
    }
    // An order or a purchase that went wrong is not tried again until the next day.
    if ((task->Name() == "order" || task->Name() == "furnish") && status == TaskStatus::Failed)
        orderingHeld = true;
    if (task->Name() == "upgrade" && status == TaskStatus::Failed)
        upgradesHeld = true;
    task.reset();
}

// Returns the first task that has work, or null when there is nothing to start. BeforeFrame must
// have checked that a StoreManager exists.
std::unique_ptr<Task> AutoPlayer::NextTask(const PlayerController& player) {
    if (FirstRunTask::Showing(scene))
        return std::make_unique<FirstRunTask>();
    if (SummaryShown())
        return std::make_unique<EndDayTask>();
    const bool serving = ServeCustomerTask::Waiting(scene);
    // The tracker offers the reward to a player on the floor, not behind the counter.
    if (RewardOffered() && !serving) {
        // Takes two passes from behind the counter: the first leaves it, and a later call, finding
        // the player no longer Working, presses M. No task is made, so each call judges the scene
        // afresh.
        if (player.CurrentState() == PlayerController::State::Working)
            hands.UseAction(ActionType::Return);
        else
            hands.Press(engine::KeyCode::M);
        return nullptr;
    }
    if (serving)
        return std::make_unique<ServeCustomerTask>(itemsToday);
    // A delivered piece of furniture goes to its place before it rolls in anyone's way.
    if (PlaceFurnitureTask::WorkFor(scene, settled))
        return std::make_unique<PlaceFurnitureTask>(settled);
    // Boxes on the floor go up first; only then does the player see what is running low.
    if (StockShelvesTask::WorkFor(scene, passedOver))
        return std::make_unique<StockShelvesTask>(passedOver);
    if (PriceShelfTask::WorkFor(scene, priced))
        return std::make_unique<PriceShelfTask>(priced);
    if (!orderingHeld && OrderFurnitureTask::WorkFor())
        return std::make_unique<OrderFurnitureTask>();
    if (!upgradesHeld && BuyUpgradeTask::WorkFor(scene))
        return std::make_unique<BuyUpgradeTask>();
    if (!orderingHeld && OrderStockTask::WorkFor(scene))
        return std::make_unique<OrderStockTask>();
    const StoreManager* manager = StoreManager::Instance();
    // IsTodayEnded keeps a store that has closed for the day from being opened again before the
    // summary.
    if (!manager->IsOpen() && !manager->IsTodayEnded() && OpeningHours())
        return std::make_unique<OpenStoreTask>();
    return nullptr;
}

// Adds the shown day to the running totals and checks the balance against them. CurrentSummary
// must be set. With a first opening of 500, revenues of 200 and spending of 50, the expected
// balance is 650.
void AutoPlayer::RecordSummary() {
    summaryRecorded = true;
    const DataManager& data = *DataManager::Instance();
    const SummaryData& summary = *data.Data().CurrentSummary;
    // Only the first summary sets this. A later opening balance already contains the earlier days,
    // which the totals would then count twice.
    if (!firstOpening)
        firstOpening = summary.PreviousBalance;
    revenues += summary.TotalRevenues;
    spendings += summary.TotalSpending;
    DayLine line;
    line.day = data.Data().TotalDays;
    line.customers = summary.TotalCustomers;
    line.itemsSold = itemsToday;
    line.revenue = summary.TotalRevenues;
    line.spending = summary.TotalSpending;
    line.balance = data.PlayerMoney();
    line.level = data.Data().CurrentLevel;
    line.mission = data.Data().CurrentMission ? data.Data().CurrentMission->MissionID : 0;
    for (const auto& licence : data.LicenseDB())
        if (licence && !licence->IsOwnedByDefault() && licence->CheckPurchased())
            ++line.licences;
    line.rooms = data.Data().ExpansionLevel;
    // Placements is a running count, so the day's share is a difference: 12 now and 9 at the last
    // summary give 3.
    line.placed = hands.Placements() - placementsBefore;
    placementsBefore = hands.Placements();
    days.push_back(line);
    if (onTrace) {
        std::string waits = "the counter waited today:";
        for (const auto& [doing, seconds] : counterWaits)
            waits += " " + doing + " " + std::to_string(static_cast<int>(seconds)) + " s,";
        onTrace(waits);
        counterWaits.clear();
    }
    // Called before the balance is checked, so Failure does not yet show a mismatch found for this
    // day.
    if (onDay)
        onDay(line);
    const money::Decimal expected = *firstOpening + revenues - spendings;
    if (failure.empty() && expected != line.balance)
        failure = "the balance " + line.balance.ToString() + " is not the first opening " +
                  firstOpening->ToString() + " plus revenues " + revenues.ToString() +
                  " minus spending " + spendings.ToString() + " (" + expected.ToString() + ")";
}

// With nothing to do while the store is open, the player waits where it serves, so the
// next customer is not kept waiting for the walk.
void AutoPlayer::WaitByTheCounter(PlayerController& player) {
    const StoreManager* manager = StoreManager::Instance();
    glm::vec3 top(0.0f);
    glm::vec3 feet(0.0f);
    if (!manager || !manager->IsOpen() || player.CurrentState() != PlayerController::State::Free ||
        !ServeCustomerTask::ServingSpot(scene, top, feet))
        return;
    glm::vec3 off = player.GetTransform().Position() - feet;
    off.y = 0.0f;
    // Height is ignored, and anyone within one unit of the spot stays put; otherwise each idle
    // pass would order another small walk.
    if (glm::length(off) < 1.0f)
        return;
    // The distance passed on is the horizontal part alone: an offset of (0.6, -1, 0.8) gives 1.0,
    // while from keeps its height.
    const glm::vec3 from = feet - top;
    hands.StandAndLook(player, top, from, std::sqrt(from.x * from.x + from.z * from.z));
}

// For the trace: how long a customer stood at the counter unserved today, by what the
// player was doing instead.
void AutoPlayer::NoteCounterWaits() {
    if (!onTrace)
        return;
    const CheckoutCounter* counter = scene.FindObjectOfType<CheckoutCounter>();
    if (!counter || counter->HasCashier() ||
        counter->CurrentState() == CheckoutCounter::State::Standby)
        return;
    // Standing in the "serve" task counts as serving, but the walk to it does not and is booked as
    // "serve walking".
    if (task && task->Name() == "serve" && !hands.OnTheWay())
        return;
    const std::string doing =
        std::string(task ? task->Name() : "idle") + (hands.OnTheWay() ? " walking" : "");
    counterWaits[doing] += frameSeconds * engine::Time::TimeScale();
}

PlayerController* AutoPlayer::Player() {
    PlayerController* known = knownPlayer.Get();
    // A non-null pointer is not enough: a player awaiting destruction or inactive is replaced by a
    // fresh search. That search may find none, so callers must handle null.
    if (!known || known->IsDestroyPending() || known->GetSceneObject().IsDestroyPending() ||
        !known->GetSceneObject().ActiveInHierarchy()) {
        known = scene.FindObjectOfType<PlayerController>();
        knownPlayer = known;
    }
    return known;
}

// Decides whether an unchanged state may count as stuck. An open store with an idle counter and no
// summary, reward or first-run display gives false, so waiting for shoppers is no failure.
bool AutoPlayer::WorkToDo() const {
    if (SummaryShown() || RewardOffered() || FirstRunTask::Showing(scene))
        return true;
    const CheckoutCounter* counter = scene.FindObjectOfType<CheckoutCounter>();
    if (counter && counter->CurrentState() != CheckoutCounter::State::Standby)
        return true;
    const StoreManager* manager = StoreManager::Instance();
    if (manager && manager->IsTodayEnded())
        return true;
    return manager && !manager->IsOpen() && OpeningHours();
}

// What changes when the player gets something done. Shoppers coming and going are not
// the player's doing: counted here, they hid a counter the player could no longer reach.
void AutoPlayer::WatchProgress() {
    // A paused game (a full-screen ad for a few real seconds) lets no game time pass.
    sinceProgressCheck += frameSeconds * engine::Time::TimeScale();
    // The first call looks at once because lastState is still empty; later it never is, since the
    // state holds separators. With frames of 0.02 s at normal speed, the next look comes after 13
    // frames, at 0.26 s.
    if (sinceProgressCheck < progressCheckSeconds && !lastState.empty())
        return;
    const float passed = sinceProgressCheck;
    sinceProgressCheck = 0.0f;
    const DataManager* data = DataManager::Instance();
    const CheckoutCounter* counter = scene.FindObjectOfType<CheckoutCounter>();
    const PlayerController* player = Player();
    std::int32_t boxed = 0;
    for (const Box* box : scene.FindObjectsOfType<Box>())
        boxed += box->Quantity();
    // The player's position is left out on purpose of the check: walking about without any other
    // change does not count as progress.
    std::string state =
        std::string(task ? task->Name() : "idle") + "|" +
        (data ? data->PlayerMoney().ToString() : "") + "|" + std::to_string(boxed) + "|" +
        std::to_string(daysEnded) + "|" + (SummaryShown() ? "summary" : "") + "|" +
        (counter ? std::to_string(static_cast<int>(counter->CurrentState())) + "/" +
                       std::to_string(counter->ItemsOnCounter())
                 : "") +
        "|" + (player ? std::to_string(static_cast<int>(player->CurrentState())) : "") + "|" +
        std::to_string(tasksStarted);
    if (state != lastState || !WorkToDo()) {
        lastState = std::move(state);
        sameStateSeconds = 0.0f;
        return;
    }
    // The whole time since the last look is added, so with looks exactly 0.25 s apart, 240
    // unchanged ones reach the limit. An earlier failure is not overwritten.
    sameStateSeconds += passed;
    if (sameStateSeconds >= stuckSeconds && failure.empty())
        failure = "stuck for " + std::to_string(static_cast<int>(stuckSeconds)) +
                  " s of game time in " + lastState;
}

}  // namespace game
