/*
 * Writes the day number and the clock time into one text component. OnStart finds the text, picks
 * the day word and subscribes to the clock and to language changes; both events redraw through
 * UpdateDisplay. OnDisable ends both subscriptions, and only OnStart sets them up again.
 */
#include "game/store/day_time_display.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/localisation/language_control.h"
#include "game/localisation/language_manager.h"
#include "game/store/time_manager.h"
#include "lib/text/format.h"

namespace game {

void DayTimeDisplay::OnStart() {
    displayText = GetSceneObject().GetComponent<engine::Text>();
    dayText = LanguageControl::CheckLanguage("Gün", "Day");
    if (TimeManager* clock = TimeManager::Instance())
        minutePassed = clock->OnMinutePassed.Subscribe([this] { UpdateDisplay(); });
    // A language switched in the settings shows at once, not at the next start.
    if (LanguageManager* languages = LanguageManager::Instance())
        languageChanged = languages->OnLanguageChanged.Subscribe([this] {
            dayText = LanguageControl::CheckLanguage("Gün", "Day");
            UpdateDisplay();
        });
    // Draws once at the start, so the text does not wait for the first minute to pass.
    UpdateDisplay();
}

void DayTimeDisplay::OnDisable() {
    minutePassed.Reset();
    languageChanged.Reset();
}

// The text is left as it was while the widget, the data or the clock is absent.
void DayTimeDisplay::UpdateDisplay() {
    engine::Text* display = displayText.Get();
    const DataManager* data = DataManager::Instance();
    const TimeManager* clock = TimeManager::Instance();
    if (display == nullptr || data == nullptr || clock == nullptr)
        return;
    display->SetText(text::Format("<mspace=0.7em>{0} {1}, {2}", dayText, data->Data().TotalDays,
                                  clock->GetFormattedTime()));
}

}  // namespace game
