// IStoreUpgrades: what the store sells the player besides goods — licences, the next
// expansion room, a cashier for the day and a one-off cleaner. Each is paid from the
// balance; a refusal is told on the message line.
#pragma once

#include <cstdint>

#include "engine/scene/event.h"

namespace game {

class Expansion;
class License;

class IStoreUpgrades {
public:
    virtual ~IStoreUpgrades() = default;

    // True when bought. Neither the level nor earlier ownership is checked here.
    virtual bool PurchaseLicense(const License& license) = 0;
    virtual bool IsExpansionPurchased(const Expansion& expansion) const = 0;
    // Whether `expansion` is the next one to buy.
    virtual bool IsCurrentExpansion(const Expansion& expansion) const = 0;
    // Buys the next expansion in list order; true when bought.
    virtual bool PurchaseExpansion() = 0;
    virtual void HireCashier() = 0;
    virtual void HireCleaner() = 0;

    virtual engine::Event<const License&>& LicensePurchased() = 0;
    // The new expansion level.
    virtual engine::Event<std::int32_t>& ExpansionPurchased() = 0;
};

}  // namespace game
