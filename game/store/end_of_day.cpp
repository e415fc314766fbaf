// The store manager's end of the day: closing, the summary, the night and the new morning.
#include <memory>

#include "engine/scene/ref.h"
#include "game/checkout/checkout_counter.h"
#include "game/core/data_manager.h"
#include "game/core/summary_data.h"
#include "game/services/audio_manager.h"
#include "game/store/skip_dialog.h"
#include "game/store/store_manager.h"
#include "game/store/summary_screen.h"
#include "game/store/time_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

SummaryScreen* Summary() {
    const UIManager* hud = UIManager::Instance();
    return hud ? hud->ScreenAs<SummaryScreen>(UIManager::Screen::SummaryScreen) : nullptr;
}

SkipDialog* Dialog() {
    const UIManager* hud = UIManager::Instance();
    return hud ? hud->ScreenAs<SkipDialog>(UIManager::Screen::SkipDialog) : nullptr;
}

}  // namespace

// Runs from closing to the summary and then hands over to ContinueAfterSummary through the
// screen's callback.
engine::Routine StoreManager::EndDay() {
    // StoreManager::OnUpdate checks this flag before it starts EndDay, so it must be set for the
    // whole night or further routines would be started.
    isTodayEnded = true;
    DataManager* data = DataManager::Instance();
    // Remembered so that SkipToNextDay can tell whether the day number has already moved on.
    lastTotalDays = data ? data->Data().TotalDays : 0;
    // The clock stands still while customers leave and the summary is open; ContinueAfterSummary
    // lets it run again.
    if (TimeManager* clock = TimeManager::Instance())
        clock->SetAllowTimeUpdate(false);
    StopSpawning();
    AskCustomersToLeave();

    co_await engine::WaitWhile([this] { return !Customers().empty(); });

    if (CheckoutCounter* counter = setup.checkoutCounter.Get(); counter && counter->HasCashier())
        counter->SetHasCashier(false);
    isUIBlockingActions = true;
    if (AudioManager* audio = setup.audio.Get())
        audio->StopBGM();
    SummaryScreen* summary = Summary();
    // Fetched again because the routine has been suspended since the first lookup.
    data = DataManager::Instance();
    if (summary && data && data->Data().CurrentSummary) {
        // The callback may be called much later, so it holds a reference that it can check instead
        // of a bare this.
        engine::Ref<StoreManager> self = *this;
        summary->Show(
            *data->Data().CurrentSummary,
            [self](const bool skip) {
                if (StoreManager* manager = self.Get())
                    manager->ContinueAfterSummary(skip);
            },
            &dayRecord);
    } else {
        // No screen to continue from: the night is skipped.
        ContinueAfterSummary(true);
    }
}

// Both choices release the clock and the player's actions; without a skip, the night then passes
// in real play under ShowSkipDialog.
void StoreManager::ContinueAfterSummary(const bool skip) {
    if (skip)
        SkipToNextDay();
    else
        StartRoutine(ShowSkipDialog());
    if (TimeManager* clock = TimeManager::Instance())
        clock->SetAllowTimeUpdate(true);
    isUIBlockingActions = false;
}

void StoreManager::SkipToNextDay() {
    // The day is counted only if it has not changed since closing: closed on day 3 and still on 3,
    // it becomes 4, but if midnight has already made it 4 it stays.
    if (DataManager* data = DataManager::Instance();
        data && lastTotalDays == data->Data().TotalDays)
        data->Data().TotalDays += 1;
    // The clock is set before RestartDay because the new record reads its first time from it.
    if (TimeManager* clock = TimeManager::Instance())
        clock->SetTime(openTime.StartHour, openTime.StartMinute);
    RestartDay();
}

engine::Routine StoreManager::ShowSkipDialog() {
    // Shared between the dialog's handler and this waiting routine, so it lives as long as either
    // needs it.
    auto confirmed = std::make_shared<bool>(false);
    SkipDialog* dialog = Dialog();
    if (dialog)
        dialog->Show([confirmed] { *confirmed = true; });
    co_await engine::WaitUntil([this, confirmed] { return *confirmed || IsOpenTime(); });
    if (*confirmed) {
        SkipToNextDay();
    } else {
        // Morning came without a skip. After a confirmed skip the dialog hides itself.
        if (SkipDialog* shown = Dialog())
            shown->Hide();
        RestartDay();
    }
}

void StoreManager::RestartDay() {
    isTodayEnded = false;
    // The new summary starts from the money the player has now.
    if (DataManager* data = DataManager::Instance())
        data->Data().CurrentSummary = std::make_shared<SummaryData>(data->PlayerMoney());
    BeginDayRecord();
    StartSpawning();
    PlayMusic();
}

void StoreManager::BeginDayRecord() {
    const DataManager* data = DataManager::Instance();
    const TimeManager* clock = TimeManager::Instance();
    dayRecord.Begin(openTime, data ? data->PlayerMoney() : money::Decimal(),
                    clock ? clock->ExactMinutes() : 0.0f);
}

}  // namespace game
