/*
 * Offers two ways to the same request, a click on the button and a key press, both ending in
 * PlayRewardedAd. OnUpdate uses the pointer lock to decide whether the key works and its cap
 * shows.
 */
#include "game/services/play_ad_button.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/services/ad_manager.h"
#include "game/services/game_panel_manager.h"

namespace game {

void PlayAdButton::OnStart() {
    button = GetSceneObject().GetComponent<engine::Button>();
    if (engine::Button* found = button.Get())
        click = found->OnClick().Subscribe([this] { PlayRewardedAd(); });
}

void PlayAdButton::OnUpdate() {
    const bool locked = engine::Input::CursorLocked();
    // The cap is switched only when its state differs from the lock, not on each update.
    if (engine::SceneObject* cap = keyCap.Get(); cap && cap->ActiveSelf() != locked)
        cap->SetActive(locked);
    const engine::Button* found = button.Get();
    // The key obeys the button's interactable state, so a disabled button cannot be bypassed from
    // the keyboard.
    if (locked && found && found->IsInteractable() && engine::Input::GetKeyDown(key))
        PlayRewardedAd();
}

void PlayAdButton::PlayRewardedAd() {
    if (GamePanelManager* panels = GamePanelManager::Instance())
        panels->LoadPanel("LoadingPanel");
    if (AdManager* ads = AdManager::Instance())
        ads->LoadRewardedAd();
}

}  // namespace game
