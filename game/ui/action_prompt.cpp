/*
 * Polls one key each frame and raises the click on its press, then lets the hold timer raise it
 * again while the key stays down. SetActive restarts both the frame guard and the hold.
 */
#include "game/ui/action_prompt.h"

#include "engine/input/input.h"
#include "engine/platform/time.h"
#include "engine/scene/scene_object.h"
#include "game/ui/action_blocking.h"

namespace game {

ActionPrompt::ActionPrompt(const game::ActionType type, const engine::KeyCode key,
                           const bool allowHold)
    : key(key), actionType(type) {
    hold.allowHold = allowHold;
}

void ActionPrompt::SetActive(const bool active) {
    // Only a change from hidden to shown stamps the frame; showing a prompt already on screen
    // leaves its key live.
    if (active && !GetSceneObject().ActiveSelf())
        shownInFrame = engine::Time::FrameCount();
    GetSceneObject().SetActive(active);
    hold.Reset();
}

void ActionPrompt::OnUpdate() {
    if (engine::Time::FrameCount() == shownInFrame)
        return;
    const bool down = engine::Input::GetKeyDown(key);
    const bool up = engine::Input::GetKeyUp(key);

    if (down) {
        if (!CanExecuteAction())
            return;
        onClick.Raise();
        if (hold.allowHold)
            hold.Start();
    }
    if (up) {
        // A key pressed and released within one frame has fired once above and leaves no hold
        // behind. The press frame's own time is not counted either.
        hold.Reset();
    } else if (!down && hold.isHolding && hold.allowHold) {
        if (hold.Advance(engine::Time::DeltaTime(), CanExecuteAction()))
            onClick.Raise();
    }
}

bool ActionPrompt::CanExecuteAction() const {
    return actionType != game::ActionType::Return || !ActionBlocking::IsUIBlockingActions();
}

void ActionPrompt::SetHoldIntervals(const float initial, const float minimum,
                                    const float decreaseRate) {
    hold.initialHoldInterval = initial;
    hold.minHoldInterval = minimum;
    hold.intervalDecreaseRate = decreaseRate;
    hold.Reset();
}

}  // namespace game
