// PlayAdButton: the button that asks for a rewarded ad — it shows "LoadingPanel" and has
// the ad manager load one, which shows as soon as it is loaded. While the pointer is locked
// to the view (keyboard and mouse), where the button cannot be clicked, its key asks
// instead and its key cap shows.
#pragma once

#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class PlayAdButton : public engine::Component {
public:
    // Finds the button on its object and binds its click.
    void OnStart() override;
    void OnUpdate() override;

    void PlayRewardedAd();

    engine::KeyCode key = engine::KeyCode::V;
    engine::Ref<engine::SceneObject> keyCap;  // shown while the key is what works

private:
    engine::Ref<engine::Button> button;
    engine::Subscription click;
};

}  // namespace game
