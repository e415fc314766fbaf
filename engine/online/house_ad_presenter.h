// HouseAdPresenter: who draws a house ad. The provider knows only creative identifiers;
// the game turns one into a full-screen card and reports back what the player did.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class HouseAdFormat { Interstitial, Rewarded };

struct HouseAdShowing {
    HouseAdFormat format = HouseAdFormat::Interstitial;
    std::string creativeId;
    // Called on the main thread, each at most once and in this order where they happen:
    // the card was clicked; (rewarded) it was watched to its end; it was closed.
    std::function<void()> clicked;
    std::function<void()> watchedToEnd;
    std::function<void()> closed;
};

class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;
    // Puts the card on screen; false (with the reason) when it cannot be shown now.
    virtual bool Present(HouseAdShowing showing, std::string& reason) = 0;
};

}  // namespace engine
