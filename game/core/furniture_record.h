// FurnitureRecord: the catalog entry of one piece of furniture (asset folder
// "Furnitures") — what the order computer lists and sells, and what saves name by id.
// The piece's behaviour in the store is built from it elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/furniture_model.h"
#include "game/core/purchasable.h"

namespace game {

class FurnitureRecord final : public IPurchasable {
public:
    struct Fields {
        std::int32_t furnitureId = 0;  // unique; saves find the piece again by it
        std::string name;
        std::string icon;
        std::int32_t priceInCents = 0;  // [cents]
        std::int32_t orderTime = 5;     // [s]
        game::Section section = game::Section::General;
        FurnitureModel model;
    };

    explicit FurnitureRecord(Fields fields) : fields(std::move(fields)) {}

    std::int32_t FurnitureID() const { return fields.furnitureId; }
    const std::string& Name() const override { return fields.name; }
    const std::string& Icon() const override { return fields.icon; }
    // priceInCents / 100, exact.
    money::Decimal Price() const override;
    std::int32_t OrderTime() const override { return fields.orderTime; }
    game::Section Section() const override { return fields.section; }
    std::int32_t PriceInCents() const { return fields.priceInCents; }
    const FurnitureModel& Model() const { return fields.model; }

private:
    Fields fields;
};

}  // namespace game
