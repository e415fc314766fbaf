// The house ads on screen. HouseAdCards is the presenter the house-ad network draws
// through: each ad becomes a full-screen card over everything (HouseAdCard) promoting
// one of the game's own products, licences or expansions in the language in force. Its
// close button appears after a few seconds; a rewarded card counts down first and is
// watched to its end when the close button appears (Enter closes it too). While a card is
// up the pointer is free and the game stands still, as under a phone's full-screen ad;
// closing gives the look back its lock and the game its pace. A card lives across scene
// loads until it is closed.
#pragma once

#include <memory>
#include <string>

#include "engine/online/house_ad_presenter.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class HouseAdCard : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::Button> body;
        engine::Ref<engine::Text> countdown;  // the seconds left, where the close button will be
        engine::Ref<engine::Text> progressLabel;
        engine::Ref<engine::UiImage> progressFill;
    };

    // How long before the close button shows [real seconds].
    static constexpr float interstitialCloseSeconds = 3.0f;
    static constexpr float rewardedWatchSeconds = 5.0f;

    HouseAdCard(engine::HouseAdShowing showing, Parts parts);

    // Frees the pointer (the first-person look locks it) so the card can be used, and
    // stops game time.
    void OnStart() override;
    // Gives the game its pace back if the card goes without being closed.
    void OnDestroy() override;
    // Enter closes it too, once it may be closed.
    void OnUpdate() override;

    // The close button: reports the close and takes the card away.
    void Close();
    bool CanClose() const { return closable; }
    const Parts& GetParts() const { return parts; }
    bool IsRewarded() const;

private:
    engine::Routine CountDown();
    void ShowSecondsLeft(float left);
    void Resume();

    engine::HouseAdShowing showing;
    Parts parts;
    float watchSeconds = 0.0f;
    bool closable = false;
    bool closed = false;
    bool clicked = false;
    bool cursorWasLocked = false;
    bool cursorWasVisible = true;
    float timeScaleWas = 1.0f;
    bool paused = false;
    engine::Subscription closeClick;
    engine::Subscription bodyClick;
};

class HouseAdCards final : public engine::HouseAdPresenter {
public:
    bool Present(engine::HouseAdShowing showing, std::string& reason) override;
    // The card on screen, or null.
    HouseAdCard* Current() const { return current.Get(); }

    // The card's canvas draws over every other screen.
    static constexpr int sortOrder = 1000;

private:
    engine::Ref<HouseAdCard> current;
    int cardsShown = 0;
};

}  // namespace game
