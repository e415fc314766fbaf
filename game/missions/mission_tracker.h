// MissionTracker: the current mission on the HUD — its number, goal, target and progress —
// and, once the goal is reached, the reward button that collects it. The reward key (M)
// collects too, in either control mode, but never while the player is typing or a window
// blocks the store. The key's picture shows only with keyboard controls, the panel's slide
// tab only with touch controls. While a screen has taken over from the crosshair (the
// counter, the computer, a price tag) the tracker steps aside, so that it never covers
// what the player works with there.
#pragma once

#include <string>

#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "game/core/control_mode.h"
#include "game/core/mission.h"
#include "game/core/mission_data.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MissionManager;

class MissionTracker : public engine::Component {
public:
    // The designer's wiring.
    struct Setup {
        engine::Ref<engine::Text> missionText;  // rich text
        engine::Ref<engine::Button> rewardButton;
        engine::Ref<engine::Text> rewardText;  // on the button
        engine::KeyCode rewardKey = engine::KeyCode::M;
        engine::Ref<engine::SceneObject> keyIcon;      // keyboard controls only
        engine::Ref<engine::SceneObject> panelToggle;  // touch controls only
        ControlMode controlMode = ControlMode::PC;
        engine::Ref<MissionManager> missions;
        // The panel whose height follows the card, so that a short card leaves no empty
        // band [none: as laid out]; it grows down from its top edge.
        engine::Ref<engine::RectTransform> panel;
        float textMargins = 0.0f;      // the panel's room above and below the text [units]
        float rewardRowHeight = 0.0f;  // the room under the text for the reward button [units]
        // The HUD's crosshair: the tracker shows while it does [none: always]; the group
        // on the panel hides and shows it.
        engine::Ref<engine::SceneObject> crosshair;
        engine::Ref<engine::CanvasGroup> group;
    };

    explicit MissionTracker(Setup setup) : setup(std::move(setup)) {}

    // --- lifecycle ---
    // Shows the pictures of the control mode, follows the missions and the language, draws.
    void OnStart() override;
    // Follows again after a pause (not before the first start).
    void OnEnable() override;
    void OnDisable() override;
    // Steps aside while a screen has taken over; the reward key collects while the reward
    // button shows.
    void OnUpdate() override;

    // Redraws for a mission and its progress [either null: the chain is finished, or the
    // game names a mission the catalog lacks].
    void UpdateDisplay(const Mission* mission, const MissionData* missionData);
    // The goal's name in the current language; the empty string for an unknown goal.
    static std::string GetFormattedGoal(Mission::Goal goalType);

    bool IsMobileControl() const { return isMobileControl; }
    // The reward button shows (and the tracker is not stepped aside).
    bool IsRewardOffered() const;

private:
    void Follow();
    void Redraw();
    void FitPanel() const;
    bool IsKeyBlocked() const;
    bool IsSteppedAside() const;
    void Collect() const;
    static std::string TargetName(const Mission& mission);

    Setup setup;
    bool isMobileControl = false;
    bool started = false;
    engine::Subscription missionUpdated;
    engine::Subscription languageChanged;
};

}  // namespace game
