/*
 * Derives what the game asks of a catalog item: its prices, whether it is licensed, and how many
 * fit in a container or delivery box. Prices start from whole cents and stay decimals throughout.
 * Measures start from the model's bounds in Size, are divided axis by axis in FitOnContainer and
 * multiplied together in GetBoxQuantity. Licences are looked up in the running DataManager on each
 * call.
 */
#include "game/core/product.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/platform/log.h"
#include "game/core/data_manager.h"

namespace game {
namespace {

// Kept in the order of Category's numbers, which serve as the index in both directions.
constexpr std::array<std::string_view, 6> categoryNames = {
    "FoodAndBeverages",  "PersonalCareAndHygiene",    "HouseholdItems",
    "HealthAndWellness", "ElectronicsAndAccessories", "Miscellaneous"};

// floor(container / item) in single precision. A degenerate size (a missing model, a
// container smaller than nothing) holds no item rather than an undefined count.
std::int32_t FitAlong(const float container, const float item) {
    // Negated comparisons, so that a NaN size also ends here and gives 0.
    if (!(item > 0.0f) || !(container > 0.0f))
        return 0;
    // A container of 0.5 and an item of 0.2 give 2.5, so 2 items.
    const float count = std::floor(container / item);
    // The largest Int32 becomes 2147483648 as a float, so a count below it fits the cast; infinity
    // is caught here too.
    if (!(count < static_cast<float>(std::numeric_limits<std::int32_t>::max()))) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace

Product::Product(Fields fields) : fields(std::move(fields)) {}

money::Decimal Product::Price() const {
    return money::Decimal::FromInt64(fields.priceInCents) / money::Decimal(100);
}

money::Decimal Product::CalculateMarketPrice() const {
    const money::Decimal price = Price();
    return price + price * ProfitMargin(fields.category);
}

bool Product::HasLicense() const {
    const DataManager* manager = DataManager::Instance();
    return manager != nullptr && manager->IsLicensed(fields.productId);
}

glm::vec3 Product::Size() const {
    if (!fields.model) {
        engine::Log::Warning("Model is not assigned for product " + fields.name);
        return glm::vec3(0.0f);
    }
    if (!fields.model->HasMesh()) {
        engine::Log::Warning("Model has no mesh renderer for product " + fields.name);
        return glm::vec3(0.0f);
    }
    return fields.model->BoundsMax() - fields.model->BoundsMin();
}

FitCount Product::FitOnContainer(const glm::vec3& containerSize) const {
    const glm::vec3 size = Size();
    return {FitAlong(containerSize.x, size.x), FitAlong(containerSize.y, size.y),
            FitAlong(containerSize.z, size.z)};
}

std::int32_t Product::GetBoxQuantity() const {
    if (!fields.box)
        return -1;
    const FitCount fit = FitOnContainer(fields.box->Size());
    // A fit of 4, 3 and 2 gives 24 items; an axis that holds none makes the quantity 0, unlike the
    // −1 for no box.
    const std::int64_t quantity = std::int64_t{fit.x} * fit.y * fit.z;
    if (quantity > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(quantity);
}

money::Decimal Product::ProfitMargin(const Category category) {
    // In the order of Category's numbers: HouseholdItems is 2, so 35 / 100 = 0.35.
    constexpr std::array<int, 6> percents = {25, 30, 35, 40, 45, 50};
    const auto index = static_cast<std::size_t>(category);
    if (index >= percents.size())
        return money::Decimal();
    return money::Decimal(percents[index]) / money::Decimal(100);
}

std::string_view CategoryName(const Product::Category category) {
    const auto index = static_cast<std::size_t>(category);
    return index < categoryNames.size() ? categoryNames[index] : std::string_view("Miscellaneous");
}

std::optional<Product::Category> ParseCategory(const std::string_view name) {
    for (std::size_t i = 0; i < categoryNames.size(); ++i) {
        if (categoryNames[i] == name)
            return static_cast<Product::Category>(i);
    }
    return std::nullopt;
}

}  // namespace game
