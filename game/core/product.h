// Product: a sellable item of the catalog (asset folder "Products") — its cost, category,
// shelf section, the look of one item and the box it is delivered in. Catalog records
// never change while the game runs; progress lives in the game state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "game/core/box_template.h"
#include "game/core/product_model.h"
#include "game/core/purchasable.h"
#include "lib/money/decimal.h"

namespace game {

// Items that fit along each axis of a container: across, upwards, in depth.
struct FitCount {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    bool operator==(const FitCount&) const = default;
};

class Product final : public IPurchasable {
public:
    // Selects the profit margin of the market price.
    enum class Category : std::int32_t {
        FoodAndBeverages = 0,
        PersonalCareAndHygiene = 1,
        HouseholdItems = 2,
        HealthAndWellness = 3,
        ElectronicsAndAccessories = 4,
        Miscellaneous = 5,
    };

    struct Fields {
        std::int32_t productId = 0;  // unique; 0 stands for "no product" in saves
        Category category = Category::FoodAndBeverages;
        std::string name;
        std::string icon;
        std::int64_t priceInCents = 0;  // unit cost [cents]
        std::int32_t orderTime = 5;     // delivery of one box [s]
        game::Section section = game::Section::Shelf;
        std::optional<ProductModel> model;       // none: the item cannot be measured
        std::shared_ptr<const BoxTemplate> box;  // none: the product cannot be boxed
    };

    explicit Product(Fields fields);

    std::int32_t ProductID() const { return fields.productId; }
    Category ProductCategory() const { return fields.category; }
    const std::string& Name() const override { return fields.name; }
    const std::string& Icon() const override { return fields.icon; }
    std::int32_t OrderTime() const override { return fields.orderTime; }
    game::Section Section() const override { return fields.section; }
    const std::optional<ProductModel>& Model() const { return fields.model; }
    const std::shared_ptr<const BoxTemplate>& Box() const { return fields.box; }
    std::int64_t PriceInCents() const { return fields.priceInCents; }

    // Unit cost: priceInCents / 100, exact.
    money::Decimal Price() const override;
    // Price + Price × the category's margin, exact and not rounded (1.99 food → 2.4875).
    money::Decimal MarketPrice() const { return CalculateMarketPrice(); }
    money::Decimal CalculateMarketPrice() const;
    // Whether the running game's licensed products include this one.
    bool HasLicense() const;

    // Size of what the player sees of one item [m]; (0, 0, 0) and a warning without a model.
    glm::vec3 Size() const;
    // Items that fit along each axis of a box-shaped container [container size in m].
    // Single precision, never rotated; an axis where either size is not positive holds none.
    FitCount FitOnContainer(const glm::vec3& containerSize) const;
    // Items in one delivery box: −1 without a box, else the product of the fitting counts.
    std::int32_t GetBoxQuantity() const;

    // The margin of a category (0.25 for food up to 0.50 for miscellaneous), exact.
    static money::Decimal ProfitMargin(Category category);

private:
    Fields fields;
};

// "FoodAndBeverages", "PersonalCareAndHygiene", …
std::string_view CategoryName(Product::Category category);
// The category of that exact name, or nothing.
std::optional<Product::Category> ParseCategory(std::string_view name);

}  // namespace game
