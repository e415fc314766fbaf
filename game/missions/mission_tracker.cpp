/*
 * Draws the current mission as one block of rich text and offers its reward through a button or a
 * key. Events from the mission manager and the language manager lead to UpdateDisplay, which
 * rewrites the text, sets the button's visibility and resizes the panel. The button's active flag
 * doubles as the state "a reward is waiting", read by both the key handling and the panel sizing.
 * Collecting changes nothing here directly: the manager advances and its event brings the new
 * mission back for drawing.
 */
#include "game/missions/mission_tracker.h"

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"
#include "game/localisation/language_control.h"
#include "game/localisation/language_manager.h"
#include "game/missions/mission_manager.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"
#include "lib/money/decimal.h"
#include "lib/text/format.h"

namespace game {
namespace {

void SetShown(engine::SceneObject* object, const bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Revenue is counted in cents, so 1250 becomes 12.50; dividing as Decimal keeps the fraction that
// integer division would drop.
money::Decimal Dollars(const std::int32_t cents) {
    return money::Decimal(cents) / money::Decimal(100);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void MissionTracker::OnStart() {
    isMobileControl = setup.controlMode == ControlMode::Mobile;
    SetShown(setup.keyIcon.Get(), !isMobileControl);
    SetShown(setup.panelToggle.Get(), isMobileControl);
    // Until this is set, OnEnable does nothing, so an enable that comes before OnStart neither
    // subscribes nor draws ahead of the setup above. Later enables restore what OnDisable dropped.
    started = true;
    Follow();
}

void MissionTracker::OnEnable() {
    if (started)
        Follow();
}

void MissionTracker::OnDisable() {
    missionUpdated.Reset();
    languageChanged.Reset();
}

void MissionTracker::OnUpdate() {
    // Hiding works through alpha and raycasts, not SetActive, so the reward button's active flag
    // survives while the panel is stepped aside.
    if (engine::CanvasGroup* group = setup.group.Get()) {
        const bool shown = !IsSteppedAside();
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(shown);
    }
    if (engine::Input::GetKeyDown(setup.rewardKey) && IsRewardOffered() && !IsKeyBlocked())
        Collect();
}

// ---------------------------------------------------------------- display

std::string MissionTracker::GetFormattedGoal(const Mission::Goal goalType) {
    switch (goalType) {
        case Mission::Goal::Checkout:
            return LanguageControl::CheckLanguage("Ödeme Gerçekleştir", "Perform Checkout");
        case Mission::Goal::Revenue:
            return LanguageControl::CheckLanguage("Gelir Topla", "Collect Revenue");
        case Mission::Goal::Sell:
            return LanguageControl::CheckLanguage("Ürün Sat", "Sell Product");
        case Mission::Goal::Restock:
            return LanguageControl::CheckLanguage("Ürünü Yeniden Stokla", "Restock Product");
        case Mission::Goal::Furnish:
            return LanguageControl::CheckLanguage("Mağazayı Döşe", "Furnish The Store");
    }
    // Reached only by a value outside the listed goals.
    return {};
}

void MissionTracker::UpdateDisplay(const Mission* mission, const MissionData* missionData) {
    engine::Text* display = setup.missionText.Get();
    engine::Button* button = setup.rewardButton.Get();
    // Hidden first on every path and shown again only for a complete mission, so no early return
    // can leave an old reward on offer.
    SetShown(button ? &button->GetSceneObject() : nullptr, false);
    if (display == nullptr)
        return;

    // Tested before mission because both are null once the chain is finished. Data without a
    // mission is a different case, such as a saved id that the catalog lacks.
    if (missionData == nullptr) {
        // Every mission collected: a line that says so, not one that looks like a fault.
        display->SetText(LanguageControl::CheckLanguage(
            "<u>Görevler</u>\n<align=left>Tüm görevleri tamamladın!\nYenileri yolda.",
            "<u>Missions</u>\n<align=left>All missions complete!\nMore are on the way."));
        FitPanel();
        return;
    }
    if (mission == nullptr) {
        display->SetText("<align=left>Mission not available.\nPlease wait for new update!");
        FitPanel();
        return;
    }

    // D3 pads the id to three digits: mission 7 shows as #007.
    std::string text =
        text::Format("<u>{0} #{1:D3}</u>", LanguageControl::CheckLanguage("Görev", "Mission"),
                     mission->missionId);
    text += "\n<align=left>" + GetFormattedGoal(mission->goalType) + ":";
    if (mission->goalType == Mission::Goal::Sell || mission->goalType == Mission::Goal::Restock ||
        mission->goalType == Mission::Goal::Furnish)
        text += "\n" + TargetName(*mission);
    // Revenue amounts are cents: progress 1250 of 5000 reads "$12.50 / $50.00". The other goals
    // are plain counts.
    if (mission->goalType == Mission::Goal::Revenue) {
        text += text::Format("\n<align=center>${0:N2} / ${1:N2}", Dollars(missionData->Progress),
                             Dollars(mission->goalAmount));
    } else {
        text +=
            text::Format("\n<align=center>{0} / {1}", missionData->Progress, mission->goalAmount);
    }

    if (missionData->IsComplete) {
        text += "\n<align=left>" + LanguageControl::CheckLanguage("Ödülü Al:", "Collect Reward:");
        // Unlike revenue, the reward is in whole dollars and is not divided by 100: 50 shows as
        // $50.00, the same amount AdvanceMission adds to the money.
        if (engine::Text* reward = setup.rewardText.Get())
            reward->SetText(text::Format("${0:N2}", money::Decimal(mission->reward)));
        if (button != nullptr) {
            SetShown(&button->GetSceneObject(), true);
            // This branch runs on every redraw of a complete mission, so without the removal
            // listeners would pile up and one click would call Collect several times.
            button->OnClick().RemoveAllListeners();
            // The Ref is tested at the click because the button may outlive this tracker.
            button->OnClick().AddListener([self = engine::Ref<MissionTracker>(this)] {
                if (self)
                    self->Collect();
            });
        }
    }
    display->SetText(std::move(text));
    // Comes last, since it measures the text just set and reads whether the button is now active.
    FitPanel();
}

bool MissionTracker::IsRewardOffered() const {
    const engine::Button* button = setup.rewardButton.Get();
    return button != nullptr && button->GetSceneObject().ActiveSelf() && !IsSteppedAside();
}

// A hidden crosshair is the signal to step aside. Without a crosshair link the tracker stays
// visible.
bool MissionTracker::IsSteppedAside() const {
    const engine::SceneObject* crosshair = setup.crosshair.Get();
    return crosshair != nullptr && !crosshair->ActiveSelf();
}

// ---------------------------------------------------------------- helpers

void MissionTracker::FitPanel() const {
    engine::RectTransform* panel = setup.panel.Get();
    engine::Text* display = setup.missionText.Get();
    if (panel == nullptr || display == nullptr)
        return;
    const engine::Button* button = setup.rewardButton.Get();
    const bool reward = button != nullptr && button->GetSceneObject().ActiveSelf();
    // For example, a text 120 high with margins of 20 and a reward row of 40 gives 180, or 140
    // when no reward is offered. The width is left alone.
    const float height =
        display->PreferredSize().y + setup.textMargins + (reward ? setup.rewardRowHeight : 0.0f);
    panel->SetSizeDelta({panel->SizeDelta().x, height});
}

void MissionTracker::Follow() {
    if (MissionManager* missions = setup.missions.Get())
        missionUpdated = missions->OnMissionUpdated.Subscribe(
            [this](const Mission* mission, const MissionData* data) {
                UpdateDisplay(mission, data);
            });
    // A language switched in the settings shows at once.
    if (LanguageManager* languages = LanguageManager::Instance())
        languageChanged = languages->OnLanguageChanged.Subscribe([this] { Redraw(); });
    // Events raised before the subscriptions were made, or while the tracker was disabled, were
    // missed, so the present state is drawn once here.
    Redraw();
}

void MissionTracker::Redraw() {
    const MissionManager* missions = setup.missions.Get();
    const DataManager* data = DataManager::Instance();
    const MissionData* progress = data ? data->Data().CurrentMission.get() : nullptr;
    // Progress is read from the game state itself, so UpdateDisplay can tell a finished chain from
    // an unknown mission. GetCurrentMission is asked only when there is progress to match.
    UpdateDisplay(missions && progress ? missions->GetCurrentMission() : nullptr, progress);
}

// Guards the key only; a click on the button does not pass through here.
bool MissionTracker::IsKeyBlocked() const {
    if (ActionBlocking::IsUIBlockingActions())
        return true;
    // An M typed into a field (the store's name, a search) is a letter, not a command; a
    // field whose panel has closed (the first run's sign-up) keeps no letters.
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (const engine::SceneObject* field = events ? events->Selected() : nullptr;
        field != nullptr && field->ActiveInHierarchy() &&
        field->GetComponent<engine::InputField>() != nullptr)
        return true;
    const UIManager* hud = UIManager::Instance();
    const engine::SceneObject* keyboard =
        hud ? hud->ScreenAs<engine::SceneObject>(UIManager::Screen::VirtualKeyboard) : nullptr;
    // ActiveInHierarchy also counts hidden parents, so a keyboard inside a closed panel does not
    // block the key.
    return keyboard != nullptr && keyboard->ActiveInHierarchy();
}

// AdvanceMission checks completion itself, so a repeated press pays nothing while the next mission
// is unfinished.
void MissionTracker::Collect() const {
    if (MissionManager* missions = setup.missions.Get())
        missions->AdvanceMission();
}

// When the data manager or the record is missing, a numbered label stands in, such as "Product
// #12" for target 12, so the card still has its target line.
std::string MissionTracker::TargetName(const Mission& mission) {
    const DataManager* data = DataManager::Instance();
    if (mission.goalType == Mission::Goal::Furnish) {
        if (const auto furniture = data ? data->GetFurnitureById(mission.targetId) : nullptr)
            return furniture->Name();
        engine::Log::Info(text::Format("Furniture ID: {0}", mission.targetId));
        return text::Format(LanguageControl::CheckLanguage("Mobilya #{0}", "Furniture #{0}"),
                            mission.targetId);
    }
    if (const auto product = data ? data->GetProductById(mission.targetId) : nullptr)
        return product->Name();
    return text::Format(LanguageControl::CheckLanguage("Ürün #{0}", "Product #{0}"),
                        mission.targetId);
}

}  // namespace game
