// Expansion: an extra room of the store, placed by the designer. Its children are the
// room's objects: the walls and barriers that close it off start active, its floor and
// fittings inactive; buying it flips them all.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace game {

class Expansion : public engine::Component {
public:
    Expansion() = default;
    Expansion(std::string name, std::int32_t unlockPrice, std::int32_t requiredLevel,
              std::int32_t additionalCustomers);

    const std::string& Name() const { return name; }
    std::int32_t UnlockPrice() const { return unlockPrice; }  // [whole currency units]
    std::int32_t RequiredLevel() const { return requiredLevel; }
    std::int32_t AdditionalCustomers() const { return additionalCustomers; }

    // Each direct child's active state becomes its own active state xor isPurchased:
    // true flips every child (so a second true flips them back), false changes nothing.
    void SetPurchasedState(bool isPurchased);

private:
    std::string name;
    std::int32_t unlockPrice = 0;
    std::int32_t requiredLevel = 0;
    std::int32_t additionalCustomers = 0;
};

}  // namespace game
