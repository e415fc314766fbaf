// CheckoutItem: an item a customer laid on the counter, waiting to be scanned. Scan()
// hands it to whoever laid it (the counter).
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "game/player/scanning.h"

namespace game {

class Product;

class CheckoutItem : public engine::Component, public IScannable {
public:
    // Sets the product and the handler Scan() calls.
    void Initialize(std::shared_ptr<const Product> product, std::function<void()> onScanCallback);
    // Calls the handler; without one, logs a warning.
    void Scan() override;

    const std::shared_ptr<const Product>& GetProduct() const { return product; }

private:
    std::shared_ptr<const Product> product;
    std::function<void()> onScan;
};

}  // namespace game
