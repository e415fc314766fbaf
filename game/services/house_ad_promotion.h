// What a house ad says: the game's own products, licences and expansions promoted in the
// language in force, with a colour for the card. The creative identifiers the house-ad
// network serves name the kind; which product or licence is shown rotates from card to
// card through the running store's catalog (a promotion of the game itself without one).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace game {

struct HouseAdPromotion {
    std::string tag;  // "REKLAM" / "AD" and what is promoted
    std::string headline;
    std::string body;
    std::string price;      // "$2.49" or empty
    glm::vec4 color{1.0f};  // the card's accent
};

// The creatives the house-ad network serves.
std::vector<std::string> HouseAdCreatives();
// The promotion of a creative; the n-th card of a kind shows the n-th item of its list.
HouseAdPromotion PromotionFor(std::string_view creativeId, int cardNumber);

}  // namespace game
