// GameConfig: the one configuration asset ("GameConfig" at the root of the assets) with
// the starting values, costs, spawn timing, experience curve, physics layers and the
// customers' dialogue. A default-made record carries the values of a new record; the
// designer's asset overrides them field by field.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/control_mode.h"
#include "game/core/dialogue.h"
#include "game/core/layer_mask_extensions.h"
#include "game/core/time_range.h"

namespace engine {
class AssetReader;
}  // namespace engine

namespace game {

struct GameConfigValues {
    std::string defaultStoreName = "AWESOME MART";
    std::int32_t storeNameMaxCharacters = 15;
    std::int32_t startingMoney = 2000;  // [whole currency units]
    float minSpawnTime = 5.0f;          // [s]
    float maxSpawnTime = 15.0f;         // [s]
    std::int32_t baseMaxCustomers = 5;
    TimeRange openTime;
    std::int32_t cashierCost = 1000;  // [whole currency units]
    std::int32_t cleanerCost = 500;   // [whole currency units]
    std::int32_t baseExperience = 5;  // experience needed for level 2
    float growthFactor = 1.1f;        // growth of the experience needed per level
    std::string backgroundMusic;      // the music clip's resource name; empty for none
    LayerMask interactableLayer = 0;
    LayerMask checkoutItemLayer = 0;
    LayerMask paymentLayer = 0;
    LayerMask groundLayer = 0;
    LayerMask shelfLayer = 0;
    LayerMask heldObjectLayer = 0;
    LayerMask playerLayer = 0;
    Dialogue notFoundDialogue;
    Dialogue overpricedDialogue;
    Dialogue notFoundDialogueTurkish;
    Dialogue overPricedDialogueTurkish;
    game::ControlMode controlMode = game::ControlMode::Mobile;
};

class GameConfig {
public:
    GameConfig() = default;
    explicit GameConfig(GameConfigValues values) : values(std::move(values)) {}

    // The cached asset. While none has been found every read tries to load it again and
    // logs an error naming where it is expected; null then. Valid until ResetInstance.
    static const GameConfig* Instance();
    // Forgets the cached asset (tests; a changed assets folder).
    static void ResetInstance();
    // A record from an asset's fields; a bad field keeps its default and is an error in reader.
    static GameConfig Read(engine::AssetReader& reader);

    const std::string& DefaultStoreName() const { return values.defaultStoreName; }
    std::int32_t StoreNameMaxCharacters() const { return values.storeNameMaxCharacters; }
    std::int32_t StartingMoney() const { return values.startingMoney; }
    std::int32_t BaseMaxCustomers() const { return values.baseMaxCustomers; }
    const TimeRange& OpenTime() const { return values.openTime; }
    std::int32_t CashierCost() const { return values.cashierCost; }
    std::int32_t CleanerCost() const { return values.cleanerCost; }
    std::int32_t BaseExperience() const { return values.baseExperience; }
    float GrowthFactor() const { return values.growthFactor; }
    const std::string& BackgroundMusic() const { return values.backgroundMusic; }
    LayerMask InteractableLayer() const { return values.interactableLayer; }
    LayerMask CheckoutItemLayer() const { return values.checkoutItemLayer; }
    LayerMask PaymentLayer() const { return values.paymentLayer; }
    LayerMask GroundLayer() const { return values.groundLayer; }
    LayerMask ShelfLayer() const { return values.shelfLayer; }
    LayerMask HeldObjectLayer() const { return values.heldObjectLayer; }
    LayerMask PlayerLayer() const { return values.playerLayer; }
    const Dialogue& NotFoundDialogue() const { return values.notFoundDialogue; }
    const Dialogue& OverpricedDialogue() const { return values.overpricedDialogue; }
    const Dialogue& NotFoundDialogueTurkish() const { return values.notFoundDialogueTurkish; }
    const Dialogue& OverPricedDialogueTurkish() const { return values.overPricedDialogueTurkish; }
    game::ControlMode ControlMode() const { return values.controlMode; }

    // A fresh uniform draw from [minSpawnTime, maxSpawnTime] on every call [s].
    float GetRandomSpawnTime() const;

private:
    GameConfigValues values;
};

}  // namespace game
