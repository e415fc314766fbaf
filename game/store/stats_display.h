// StatsDisplay: the balance, the level and the bar filling towards the next level, kept
// up to date from the data manager's events. It shows; it never changes the state.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "lib/money/decimal.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class StatsDisplay : public engine::Component {
public:
    // The widgets it fills (set in the scene).
    void SetWidgets(engine::Text* moneyDisplay, engine::Text* levelDisplay,
                    engine::UiImage* levelFill);

    // Follows the data manager and shows the present state.
    void OnStart() override;

    // "$ 1,500.00"; a negative balance reads "$ -1,500.00".
    void UpdateMoneyDisplay(const money::Decimal& amount);
    // "Level 3", the same word in both languages.
    void UpdateLevelDisplay(std::int32_t level);
    // The bar's fill [0..1].
    void UpdateLevelFill(float progress);

private:
    engine::Ref<engine::Text> moneyDisplay;
    engine::Ref<engine::Text> levelDisplay;
    engine::Ref<engine::UiImage> levelFill;
    engine::Subscription moneyChanged;
    engine::Subscription levelUp;
    engine::Subscription experienceGain;
};

}  // namespace game
