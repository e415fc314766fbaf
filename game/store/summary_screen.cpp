/*
 * Builds the end-of-day panel in code, shows the day's figures and chart on it, and reports
 * whether the night is to be skipped. Build creates the widgets, collects references to those that
 * change later in a Setup and moves that into the component, which starts hidden. Show can be
 * called again for each day: it rewrites the texts, realigns the captions, refreshes the chart and
 * rebinds the continue button. Pressing that button passes the toggle's state to the caller's
 * callback and then hides the screen.
 */
#include "game/store/summary_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/data_manager.h"
#include "game/core/summary_data.h"
#include "game/player/player_controller.h"
#include "game/services/audio_manager.h"
#include "game/services/ui_language_manager.h"
#include "game/store/day_chart.h"
#include "game/store/day_record.h"
#include "game/ui/ui_manager.h"
#include "lib/text/format.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Transform;
using engine::UiStyle;

constexpr glm::vec4 backdrop{0.0f, 0.0f, 0.0f, 0.4f};
// The panel at the 1920 x 1080 reference, clear of the HUD's corners above it; the figures
// on the left, the chart on the right.
constexpr glm::vec2 panelSize{1640.0f, 720.0f};
constexpr float columnLeft = 56.0f;
constexpr float columnWidth = 560.0f;
// Vertical offsets count upward from the panel's top edge, so places below it are negative. Row 2
// starts at -136 - 2 * 48 = -232 until the values are measured.
constexpr float valuesTop = -136.0f;
constexpr float valuesSize = 40.0f;  // sets the rows' height
constexpr float rowHeight = 48.0f;   // until the values are measured
constexpr float plotLeft = 772.0f;
constexpr float plotTop = -190.0f;
constexpr glm::vec2 plotSize{700.0f, 340.0f};
constexpr float scaleWidth = 112.0f;
constexpr int rows = 5;
// The order must match the lines that ValuesText writes, because captions and values are paired by
// position alone. The divider is placed above the last row by a fixed factor of 4, so a change in
// the number of rows has to reach BuildFigures and LineUpCaptions too.
constexpr const char* captionKeys[rows] = {"CustomersCaption", "PreviousBalanceCaption",
                                           "RevenuesCaption", "SpendingCaption",
                                           "CurrentBalanceCaption"};

Text& Label(Transform& parent, std::string name, const float size, const TextAlignment alignment) {
    Text& label = engine::CreateText(parent, std::move(name), "", size);
    label.SetAlignment(alignment);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetWrap(false);
    label.SetRaycastTarget(false);
    return label;
}

// A label whose text comes from the label table by its object's name.
Text& FixedLabel(Transform& parent, const std::string& key, const float size,
                 const TextAlignment alignment) {
    Text& label = Label(parent, key, size, alignment);
    label.SetText(key);
    label.SetAutoSize(true, UiStyle::captionSize - 4.0f);
    label.GetSceneObject().AddComponent<UILanguageManager>();
    return label;
}

// Renaming the child gives the language component its key. Afterwards the child can no longer be
// found as "Label", so Build looks it up by the key.
void NameLabel(engine::Component& widget, const std::string& key) {
    if (Transform* label = widget.GetTransform().Find("Label")) {
        label->GetSceneObject().SetName(key);
        label->GetSceneObject().AddComponent<UILanguageManager>();
    }
}

// A top-left placement inside the panel [canvas units from its top-left corner].
void TopLeft(engine::Component& widget, const glm::vec2 size, const glm::vec2 position) {
    RectTransform::Of(widget).Place({0.0f, 1.0f}, size, position);
}

void BuildLegend(Transform& panel) {
    engine::UiImage& bar = engine::CreateImage(panel, "RevenueSwatch", DayChart::barColor);
    bar.SetCornerRadius(4.0f);
    bar.SetRaycastTarget(false);
    TopLeft(bar, {26.0f, 26.0f}, {plotLeft, -124.0f});
    Text& revenue =
        FixedLabel(panel, "DayChartRevenueLegend", UiStyle::captionSize, TextAlignment::Left);
    TopLeft(revenue, {320.0f, 40.0f}, {plotLeft + 38.0f, -117.0f});

    engine::UiImage& line = engine::CreateImage(panel, "BalanceSwatch", DayChart::lineColor);
    line.SetRaycastTarget(false);
    TopLeft(line, {34.0f, 6.0f}, {plotLeft + 380.0f, -134.0f});
    Text& balance =
        FixedLabel(panel, "DayChartBalanceLegend", UiStyle::captionSize, TextAlignment::Left);
    TopLeft(balance, {300.0f, 40.0f}, {plotLeft + 426.0f, -117.0f});
}

void BuildChart(Transform& panel, SummaryScreen::Setup& setup) {
    BuildLegend(panel);
    engine::SceneObject& plot = panel.GetSceneObject().GetScene().CreateObject("DayChart", &panel);
    DayChart& chart = plot.AddComponent<DayChart>();
    TopLeft(chart, plotSize, {plotLeft, plotTop});
    setup.chart = &chart;

    // Each scale label is 36 units high and is placed 18 above its plot edge, which centres the
    // text on that edge: for the top edge at -190 the label runs from -172 to -208.
    const auto scale = [&](std::string name, const float x, const float y, const glm::vec4& color,
                           const TextAlignment alignment) {
        Text& text = Label(panel, std::move(name), UiStyle::captionSize, alignment);
        text.SetColor(color);
        TopLeft(text, {scaleWidth, 36.0f}, {x, y});
        return &text;
    };
    // The scales flank the plot with a gap of 10: the left one starts at 772 - 112 - 10 = 650, the
    // right one at 772 + 700 + 10 = 1482. The plot's lower edge lies at -190 - 340 = -530.
    const float left = plotLeft - scaleWidth - 10.0f;
    const float right = plotLeft + plotSize.x + 10.0f;
    const float bottom = plotTop - plotSize.y;
    setup.valueScale =
        scale("ValueScale", left, plotTop + 18.0f, DayChart::barColor, TextAlignment::Right);
    // The zero label is not kept in the setup because its text never changes, unlike the other
    // three, which ShowChart rewrites.
    scale("ValueZero", left, bottom + 18.0f, DayChart::barColor, TextAlignment::Right)
        ->SetText(SummaryScreen::ScaleText(0.0));
    setup.balanceTop =
        scale("BalanceTop", right, plotTop + 18.0f, DayChart::lineColor, TextAlignment::Left);
    setup.balanceBottom =
        scale("BalanceBottom", right, bottom + 18.0f, DayChart::lineColor, TextAlignment::Left);

    // Only an empty row as wide as the plot; ShowChart fills it with hour labels once the number
    // of bars is known.
    engine::SceneObject& hours = panel.GetSceneObject().GetScene().CreateObject("Hours", &panel);
    setup.hourRow = &RectTransform::Of(hours);
    setup.hourRow->Place({0.0f, 1.0f}, {plotSize.x, 40.0f}, {plotLeft, bottom - 8.0f});
}

void BuildFigures(Transform& panel, SummaryScreen::Setup& setup) {
    for (int row = 0; row < rows; ++row) {
        Text& caption =
            FixedLabel(panel, captionKeys[row], UiStyle::bodySize + 2.0f, TextAlignment::Left);
        caption.SetColor(UiStyle::mutedText);
        TopLeft(caption, {columnWidth, rowHeight},
                {columnLeft, valuesTop - rowHeight * static_cast<float>(row)});
        setup.captions.emplace_back(RectTransform::Of(caption));
    }
    engine::UiImage& divider = engine::CreateImage(panel, "Divider", {1.0f, 1.0f, 1.0f, 0.25f});
    divider.SetRaycastTarget(false);
    TopLeft(divider, {columnWidth, 2.0f}, {columnLeft, valuesTop - rowHeight * 4.0f});
    setup.divider = &RectTransform::Of(divider);

    // All five values share one right-aligned text block, while each caption is its own label. The
    // row height used here is therefore provisional, and LineUpCaptions corrects it from the
    // measured text.
    Text& values = engine::CreateText(panel, "Values", "", valuesSize);
    values.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    values.SetAlignment(TextAlignment::Right);
    values.SetWrap(false);
    values.SetColor(UiStyle::text);
    values.SetRaycastTarget(false);
    TopLeft(values, {columnWidth, rowHeight * rows}, {columnLeft, valuesTop});
    setup.valuesText = &values;

    // Between the figures and the chart.
    engine::UiImage& rule = engine::CreateImage(panel, "Rule", {1.0f, 1.0f, 1.0f, 0.12f});
    rule.SetRaycastTarget(false);
    // The column ends at 56 + 560 = 616 and the left scale begins at 650, so the rule at 644 falls
    // between them.
    TopLeft(rule, {2.0f, 450.0f}, {columnLeft + columnWidth + 28.0f, -116.0f});
}

}  // namespace

SummaryScreen& SummaryScreen::Build(engine::SceneObject& screen) {
    screen.AddComponent<engine::UiImage>(backdrop);
    engine::UiImage& window = engine::CreatePanel(screen.GetTransform(), "MainPanel");
    RectTransform::Of(window).Place({0.5f, 0.5f}, panelSize);
    Transform& panel = window.GetTransform();

    Setup setup;
    setup.mainPanel = &RectTransform::Of(window);
    Text& title =
        FixedLabel(panel, "SummaryTitle", UiStyle::titleSize + 4.0f, TextAlignment::Center);
    title.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    RectTransform::Of(title).Place({0.5f, 1.0f}, {panelSize.x - 120.0f, 72.0f}, {0.0f, -22.0f});

    BuildFigures(panel, setup);
    BuildChart(panel, setup);

    engine::Toggle& skip = engine::CreateToggle(panel, "SkipToggle", "");
    RectTransform::Of(skip).Place({0.0f, 0.0f}, {columnWidth, 56.0f}, {columnLeft, 52.0f});
    NameLabel(skip, "SkipNightToggleText");
    // NameLabel has already renamed the label, hence the search by key.
    if (Transform* label = skip.GetTransform().Find("SkipNightToggleText"))
        if (auto* text = label->GetSceneObject().GetComponent<Text>())
            text->SetFontSize(UiStyle::bodySize);
    setup.skipToggle = &skip;

    engine::Button& next = engine::CreateButton(panel, "ContinueButton", "");
    // Anchored to the bottom right corner, so the negative offset leaves the same margin of 56
    // there as the figures have on the left.
    RectTransform::Of(next).Place({1.0f, 0.0f}, {340.0f, 80.0f}, {-columnLeft, 40.0f});
    NameLabel(next, "ContinueButtonText");
    if (Transform* label = next.GetTransform().Find("ContinueButtonText"))
        if (auto* text = label->GetSceneObject().GetComponent<Text>()) {
            text->SetFontSize(UiStyle::bodySize + 2.0f);
            text->SetFont(Text::DefaultFont(engine::FontWeight::Bold));
        }
    setup.continueButton = &next;

    // The component is added last because it takes over the finished setup; the local one must not
    // be used after this. Prepare leaves the screen inactive, so the caller gets it hidden.
    SummaryScreen& summary = screen.AddComponent<SummaryScreen>(std::move(setup));
    summary.Prepare();
    return summary;
}

void SummaryScreen::OnCreate() {
    Prepare();
}

// Build, OnCreate and Show all come through here, and the flag lets the body run once. Running it
// again would add a second click listener to the toggle and hide a screen that is being shown.
void SummaryScreen::Prepare() {
    if (prepared)
        return;
    prepared = true;
    if (RectTransform* panel = setup.mainPanel.Get())
        panel->SetAnchoredPosition({0.0f, 0.0f});
    if (auto* image = GetSceneObject().GetComponent<engine::UiImage>())
        image->SetColor(backdrop);
    if (engine::Toggle* toggle = setup.skipToggle.Get())
        toggle->OnValueChanged().AddListener([](bool) { PlayClick(); });
    GetSceneObject().SetActive(false);
}

// Show hides the crosshair a single time, so this repeats it on each update while the cursor is
// locked, in case something else has turned it back on. Mobile control is left alone.
void SummaryScreen::OnUpdate() {
    if (!engine::Input::CursorLocked())
        return;
    if (UIManager* hud = UIManager::Instance(); hud && !hud->IsMobileControl())
        hud->ToggleCrosshair(false);
}

// The colour tags are not closed: each holds until the next one, so the last line needs its own
// white or it would be red like the spending. The first two lines keep the text's base colour. The
// minus sign is literal, so spending is expected as a positive amount: 30 is shown as a deduction
// of 30.
std::string SummaryScreen::ValuesText(const SummaryData& data, const money::Decimal& playerMoney) {
    return text::Format("{0}", data.TotalCustomers) +
           text::Format("\n${0:N2}", data.PreviousBalance) +
           text::Format("\n<color=green>+${0:N2}", data.TotalRevenues) +
           text::Format("\n<color=red>-${0:N2}", data.TotalSpending) +
           text::Format("\n<color=white>${0:N2}", playerMoney);
}

std::string SummaryScreen::ScaleText(const double dollars) {
    return text::Format("${0:N0}", dollars);
}

void SummaryScreen::Show(const SummaryData& data, std::function<void(bool)> onContinue,
                         const DayRecord* day) {
    // Has to come before the activation, since its first run ends by switching the screen off.
    Prepare();
    GetSceneObject().SetActive(true);
    const DataManager* manager = DataManager::Instance();
    if (Text* values = setup.valuesText.Get()) {
        values->SetText(ValuesText(data, manager ? manager->PlayerMoney() : money::Decimal()));
        // Measures the text just set, so it must follow SetText.
        LineUpCaptions();
    }
    // Without a record the chart and its labels stay as they were.
    if (day)
        ShowChart(*day);

    PlayerController* controller = player();
    if (controller && controller->CanMove())
        if (UIManager* hud = UIManager::Instance())
            hud->ToggleCrosshair(false);

    if (engine::Button* button = setup.continueButton.Get()) {
        // Show runs once per closing, so the previous handler is dropped first; otherwise an
        // earlier day's callback would run again with the new one.
        button->OnClick().RemoveAllListeners();
        engine::Ref<SummaryScreen> self = *this;
        button->OnClick().AddListener([self, onContinue = std::move(onContinue)] {
            SummaryScreen* screen = self.Get();
            if (!screen)
                return;
            const engine::Toggle* toggle = screen->setup.skipToggle.Get();
            // Runs while the screen is still active, so IsShown is true inside the callback. A
            // missing toggle counts as not skipping.
            if (onContinue)
                onContinue(toggle && toggle->IsOn());
            PlayClick();
            PlayerController* controller = screen->player();
            if (controller && controller->CanMove())
                if (UIManager* hud = UIManager::Instance())
                    hud->ToggleCrosshair(true);
            screen->GetSceneObject().SetActive(false);
        });
    }
}

bool SummaryScreen::IsShown() const {
    return GetSceneObject().ActiveSelf();
}

// The values text must exist, as it is used here without a test; Show calls this only after
// checking it.
void SummaryScreen::LineUpCaptions() {
    Text* values = setup.valuesText.Get();
    // The captions sit on the lines of the values, whatever the font's line height.
    const int lines = std::max(values->LineCount(), 1);
    // The measured height is shared among the lines. A block of 260 with five lines gives 52 per
    // row, so the captions start at -136, -188, -240, -292 and -344, and the divider moves to -136
    // - 208 + 1 = -343. The line count is at least 1, which rules out a division by zero.
    const float height = values->PreferredSize().y / static_cast<float>(lines);
    // A height of 1 or less means there is no usable measurement, and the fixed row height of 48
    // is used.
    const float line = height > 1.0f ? height : rowHeight;
    RectTransform::Of(*values).SetSizeDelta({columnWidth, line * static_cast<float>(rows) + 8.0f});
    for (std::size_t row = 0; row < setup.captions.size(); ++row)
        if (RectTransform* caption = setup.captions[row].Get())
            caption->Place({0.0f, 1.0f}, {columnWidth, line},
                           {columnLeft, valuesTop - line * static_cast<float>(row)});
    if (RectTransform* divider = setup.divider.Get())
        divider->SetAnchoredPosition({columnLeft, valuesTop - line * 4.0f + 1.0f});
}

void SummaryScreen::ShowChart(const DayRecord& day) {
    DayChart* chart = setup.chart.Get();
    if (!chart)
        return;
    // The record goes in first, because the scale ends and the bar count read below come from the
    // chart.
    chart->SetRecord(day);
    if (Text* top = setup.valueScale.Get())
        top->SetText(ScaleText(chart->ValueTop()));
    if (Text* top = setup.balanceTop.Get())
        top->SetText(ScaleText(chart->BalanceTop()));
    if (Text* bottom = setup.balanceBottom.Get())
        bottom->SetText(ScaleText(chart->BalanceBottom()));

    RectTransform* row = setup.hourRow.Get();
    if (!row)
        return;
    // Labels from an earlier day are removed, since the number of bars and the first hour can
    // differ between records.
    for (const engine::Ref<Text>& label : hourLabels)
        if (Text* text = label.Get())
            GetScene().Destroy(text->GetSceneObject());
    hourLabels.clear();
    const std::size_t bars = chart->BarCount();
    // Every hour while they fit, every other one on a long day.
    const std::size_t step = bars > 8 ? 2 : 1;
    // With 8 bars each gets a label; with 10 the step is 2 and the bars at 0, 2, 4, 6 and 8 get
    // one.
    for (std::size_t i = 0; i < bars; i += step) {
        // The remainder carries the hours past midnight: from a first hour of 22, the bar at index
        // 3 is 25 % 24 = 1.
        const std::int32_t hour = (day.FirstHour() + static_cast<std::int32_t>(i)) % 24;
        // Turns the hour into the 12-hour form, where both 0 and 12 are written as 12: 0 gives 12
        // AM, 12 gives 12 PM and 13 gives 1 PM.
        const std::int32_t shown = hour % 12 == 0 ? 12 : hour % 12;
        Text& label =
            Label(row->GetTransform(), "Hour", UiStyle::captionSize, TextAlignment::Center);
        label.SetText(text::Format("{0} {1}", shown, hour < 12 ? "AM" : "PM"));
        label.SetColor(UiStyle::mutedText);
        // The middle of the bar's slot. With 10 bars on a width of 700 the first centre is 35, and
        // the label, 100 wide, starts 50 to the left of it at -15.
        const float centre = plotSize.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(bars);
        RectTransform::Of(label).Place({0.0f, 0.5f}, {100.0f, 40.0f}, {centre - 50.0f, 0.0f});
        hourLabels.emplace_back(label);
    }
}

// The scene is searched only while no player is held, and the find is kept for later calls. The
// result can still be null, so callers test it.
PlayerController* SummaryScreen::player() {
    if (!_player)
        if (PlayerController* found = GetScene().FindObjectOfType<PlayerController>())
            _player = *found;
    return _player.Get();
}

void SummaryScreen::PlayClick() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioID::Click);
}

}  // namespace game
