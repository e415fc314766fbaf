// A whole busy day headless against real time: the store open from 08:00 to 22:00 with every
// room bought and the crowd at the store's capacity of 40, 3,000 items on the shelves and a
// hired cashier selling, stepped at the headless game's frame of 1/60 s with the clock at its
// play speed (one game minute a real second, so the day is 840 s of play). Reports how many
// times faster than those 840 s the day ran (goal: at least 300 times); the seconds ads
// held the clock are played but not counted.
#include <chrono>
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/game/store/busy_store.h"
#include "engine/scene/scene.h"
#include "game/checkout/checkout_counter.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/summary_data.h"
#include "game/player/shelf.h"
#include "game/services/house_ad_card.h"
#include "game/store/store_manager.h"
#include "game/store/time_manager.h"

namespace {

constexpr std::int32_t openingMinute = 8 * 60;
constexpr std::int32_t closingMinute = 22 * 60;

void ABusyDayFromOpeningToClosing(benchmark::State& state) {
    const float frameSeconds = 1.0f / static_cast<float>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto busy = std::make_unique<store_bench::BusyStore>();
        game::TimeManager* clock = game::TimeManager::Instance();
        game::DataManager& data = *busy->data;
        if (!clock || !busy->counter) {
            state.SkipWithError("the store has no clock or no counter");
            return;
        }
        clock->SetTime(openingMinute / 60, 0);
        const game::GameConfig* config = game::GameConfig::Instance();
        data.SetPlayerMoney(data.PlayerMoney() + (config ? config->CashierCost() : 0));
        busy->manager->HireCashier();
        busy->game.Step(1, frameSeconds);
        if (!busy->counter->HasCashier()) {
            state.SkipWithError("the cashier was not hired");
            return;
        }
        const money::Decimal revenueBefore =
            data.Data().CurrentSummary ? data.Data().CurrentSummary->TotalRevenues : 0;
        const std::int32_t customersBefore =
            data.Data().CurrentSummary ? data.Data().CurrentSummary->TotalCustomers : 0;
        // Twice the day's frames: a clock that stops (an ad left open) ends the run.
        const std::int64_t frameLimit = static_cast<std::int64_t>(
            2.0f * (closingMinute - openingMinute) * 60.0f / (clock->TimeScale() * frameSeconds));
        std::int64_t frames = 0;
        double busiest = 0.0;
        double crowd = 0.0;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        while (clock->TotalMinutes() < closingMinute && frames < frameLimit) {
            // The spawn routine's own attempt, made every frame instead of every 5–15 s:
            // the store stays at its capacity as long as a unit is free.
            while (busy->manager->TrySpawnCustomer())
                ;
            // An ad stops the clock until it is closed: closed as a player would, looked at
            // once a second. The card on screen comes from the ad presenter; a search of
            // the whole scene for it would cost more than a frame of the crowd.
            if (frames % 60 == 0)
                if (game::HouseAdCard* card = busy->online.adCards->Current();
                    card && card->CanClose())
                    card->Close();
            busy->game.Step(1, frameSeconds);
            const double present = static_cast<double>(busy->manager->Customers().size());
            crowd += present;
            busiest = present > busiest ? present : busiest;
            ++frames;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        if (frames >= frameLimit) {
            state.SkipWithError("the clock did not reach closing time");
            return;
        }
        // The day as long as it lasts in play [s], without the time ads held the clock:
        // game minutes over game minutes a real second.
        const double day =
            (closingMinute - openingMinute) / static_cast<double>(clock->TimeScale());
        const double played = static_cast<double>(frames) * frameSeconds;
        int left = 0;
        for (game::Shelf* shelf : busy->game.Scene().FindObjectsOfType<game::Shelf>())
            left += shelf->Quantity();
        const game::SummaryData* summary = data.Data().CurrentSummary.get();
        state.counters["day_s"] = day;
        state.counters["played_s"] = played;
        state.counters["wall_s"] = wall;
        state.counters["speedup"] = day / wall;
        state.counters["frame_us"] = wall / static_cast<double>(frames) * 1e6;
        state.counters["mean_customers"] = crowd / static_cast<double>(frames);
        state.counters["capacity"] = busy->manager->maxCustomers();
        state.counters["busiest"] = busiest;
        state.counters["customers"] = summary ? summary->TotalCustomers - customersBefore : 0;
        state.counters["revenue"] =
            summary ? (summary->TotalRevenues - revenueBefore).ToDouble() : 0;
        state.counters["items_sold"] = busy->stocked - left;
        busy.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ABusyDayFromOpeningToClosing)
    ->ArgName("fps")
    ->Arg(60)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
