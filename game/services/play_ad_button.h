// PlayAdButton: the button that asks for a rewarded ad — it shows "LoadingPanel" and has
// the ad manager load one, which shows as soon as it is loaded.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
}

namespace game {

class PlayAdButton : public engine::Component {
public:
    // Finds the button on its object and binds its click.
    void OnStart() override;

    void PlayRewardedAd();

private:
    engine::Ref<engine::Button> button;
    engine::Subscription click;
};

}  // namespace game
