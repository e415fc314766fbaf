// License: a purchasable permission to sell a group of products (asset folder
// "Licenses"). Ownership is not stored: a licence is owned exactly when all of its
// products are in the running game's licensed products.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/product.h"

namespace game {

class License {
public:
    struct Fields {
        std::string name;
        std::int32_t price = 0;  // [whole currency units]
        std::int32_t level = 0;  // player level needed to buy it
        bool isOwnedByDefault = false;
        std::vector<std::shared_ptr<const Product>> products;
    };

    explicit License(Fields fields) : fields(std::move(fields)) {}

    bool IsOwnedByDefault() const { return fields.isOwnedByDefault; }
    const std::string& Name() const { return fields.name; }
    std::int32_t Price() const { return fields.price; }
    std::int32_t Level() const { return fields.level; }
    const std::vector<std::shared_ptr<const Product>>& Products() const { return fields.products; }

    bool IsPurchased() const { return CheckPurchased(); }
    // Whether every product is licensed in the running game; true for an empty list.
    bool CheckPurchased() const;

private:
    Fields fields;
};

}  // namespace game
