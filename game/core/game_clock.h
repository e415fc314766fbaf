// IGameClock: the store's clock as the data manager reads it when it saves.
#pragma once

#include <cstdint>

namespace game {

class IGameClock {
public:
    virtual ~IGameClock() = default;
    // Whole minutes since midnight [0..1439].
    virtual std::int32_t TotalMinutes() const = 0;
};

}  // namespace game
