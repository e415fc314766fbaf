#include "game/services/play_ad_button.h"

#include "engine/ui/button.h"
#include "game/services/ad_manager.h"
#include "game/services/game_panel_manager.h"

namespace game {

void PlayAdButton::OnStart() {
    button = GetSceneObject().GetComponent<engine::Button>();
    if (engine::Button* found = button.Get())
        click = found->OnClick().Subscribe([this] { PlayRewardedAd(); });
}

void PlayAdButton::PlayRewardedAd() {
    if (GamePanelManager* panels = GamePanelManager::Instance())
        panels->LoadPanel("LoadingPanel");
    if (AdManager* ads = AdManager::Instance())
        ads->LoadRewardedAd();
}

}  // namespace game
