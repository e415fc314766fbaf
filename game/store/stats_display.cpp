/*
 * Copies the player's money, level and experience from the data manager into three widgets.
 * OnStart subscribes to one event for each value and then draws the present state through the same
 * update methods. Each method does nothing when its widget is absent.
 */
#include "game/store/stats_display.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "lib/text/format.h"

namespace game {

// Call this before OnStart, or the first drawing finds no widgets and the values appear only with
// the next events.
void StatsDisplay::SetWidgets(engine::Text* money, engine::Text* level, engine::UiImage* fill) {
    moneyDisplay = money;
    levelDisplay = level;
    levelFill = fill;
}

void StatsDisplay::OnStart() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr)
        return;
    moneyChanged = data->OnMoneyChanged.Subscribe(
        [this](const money::Decimal& amount) { UpdateMoneyDisplay(amount); });
    levelUp =
        data->OnLevelUp.Subscribe([this](const std::int32_t level) { UpdateLevelDisplay(level); });
    experienceGain = data->OnExperienceGain.Subscribe(
        [this](const float progress) { UpdateLevelFill(progress); });

    UpdateMoneyDisplay(data->PlayerMoney());
    UpdateLevelDisplay(data->Data().CurrentLevel);
    // Both numbers become float before the division: 30 of 120 points fill 0.25 of the bar, where
    // whole-number division would give 0.
    UpdateLevelFill(static_cast<float>(data->Data().CurrentExperience) /
                    static_cast<float>(data->CalculateExperienceForNextLevel()));
}

void StatsDisplay::UpdateMoneyDisplay(const money::Decimal& amount) {
    if (engine::Text* display = moneyDisplay.Get())
        display->SetText(text::Format("$ {0:N2}", amount));
}

void StatsDisplay::UpdateLevelDisplay(const std::int32_t level) {
    if (engine::Text* display = levelDisplay.Get())
        display->SetText(text::Format("Level {0}", level));
}

void StatsDisplay::UpdateLevelFill(const float progress) {
    if (engine::UiImage* fill = levelFill.Get())
        fill->SetFillAmount(progress);
}

}  // namespace game
