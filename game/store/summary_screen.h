// SummaryScreen: the end-of-day panel over the dimmed store — the day's customers,
// opening balance, revenues, spending and the balance now, beside a chart of the day
// (revenues by hour of the opening time and the balance through the day), with the
// "skip the night" toggle and the continue button. The toggle keeps its state from day
// to day. Continuing hands the toggle's state to the caller, clicks and hides the panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "lib/money/decimal.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class DayChart;
class DayRecord;
class PlayerController;
struct SummaryData;

class SummaryScreen : public engine::Component {
public:
    struct Setup {
        engine::Ref<engine::RectTransform> mainPanel;
        engine::Ref<engine::Text> valuesText;
        engine::Ref<engine::Toggle> skipToggle;
        engine::Ref<engine::Button> continueButton;
        // The captions beside the values, top to bottom.
        std::vector<engine::Ref<engine::RectTransform>> captions;
        engine::Ref<engine::RectTransform> divider;  // above the balance now
        engine::Ref<DayChart> chart;
        engine::Ref<engine::Text> valueScale;  // the bars' top, left of the chart
        engine::Ref<engine::Text> balanceTop;  // the line's span, right of the chart
        engine::Ref<engine::Text> balanceBottom;
        engine::Ref<engine::RectTransform> hourRow;  // under the chart, for the hours
    };

    // Builds the panel into a HUD screen (hidden) and puts the component on it.
    static SummaryScreen& Build(engine::SceneObject& screen);

    SummaryScreen() = default;
    explicit SummaryScreen(Setup setup) : setup(std::move(setup)) {}

    void OnCreate() override;
    // Keeps the pointer free while the panel is up (an ad closing over it locks it again).
    void OnUpdate() override;

    // Shows the panel with the figures of data and the day's chart; onContinue receives the
    // skip toggle's state when the player continues.
    void Show(const SummaryData& data, std::function<void(bool)> onContinue,
              const DayRecord* day = nullptr);
    bool IsShown() const;
    const Setup& Parts() const { return setup; }

    // The five lines of values: customers, opening balance, revenues, spending, balance.
    static std::string ValuesText(const SummaryData& data, const money::Decimal& playerMoney);
    // "$1,234" for a scale [dollars].
    static std::string ScaleText(double dollars);

private:
    void Prepare();
    void ShowChart(const DayRecord& day);
    void LineUpCaptions();
    PlayerController* player();
    static void PlayClick();

    Setup setup;
    bool prepared = false;
    engine::Ref<PlayerController> _player;
    std::vector<engine::Ref<engine::Text>> hourLabels;
};

}  // namespace game
