/*
 * Builds two fixed game states from literals and simple formulas, with nothing random, so repeated
 * calls give equal data in newly allocated records. LargeStore fills its lists in loops, with
 * Shelving and Box deriving their fields from an index, while EdgeCases sets up its few records by
 * hand. Tests rely on exact sizes and positions, such as the 500 boxes and the null at index 2 of
 * the furniture, so a change here can require one there.
 */
#include "tests/game/core/sample_game_states.h"

#include <cmath>
#include <string>

namespace game::testing {
namespace {

// The text must parse, as the result is dereferenced unchecked. Trailing zeros in it count:
// "12.75" and "12.750" are different decimals to the exact comparison.
money::Decimal Money(const char* text) {
    return *money::Decimal::Parse(text);
}

std::shared_ptr<FurnitureData> Shelving(int index) {
    auto piece = std::make_shared<FurnitureData>();
    piece->FurnitureID = 1 + index % 7;
    piece->Name = "Raf " + std::to_string(index % 7);
    // The minus applies to the integer, so index 0 gives 0.0f and not -0.0f.
    piece->Location = {index * 1.25f, 0.0f, -index * 0.5f};
    // Sine and cosine of one angle keep the quaternion at unit length.
    piece->Orientation = {0.0f, std::sin(index * 0.1f), 0.0f, std::cos(index * 0.1f)};
    piece->WasMoving = index == 17;
    piece->SavedShelves.emplace();
    for (int shelf = 0; shelf < 5; ++shelf) {
        auto data = std::make_shared<ShelfData>();
        // The fifth shelf is empty; the others hold products 100 to 159, the same range LargeStore
        // licenses. Index 59 with shelf 3 gives 100 + 62 % 60 = 102.
        data->ProductID = shelf == 4 ? 0 : 100 + (index + shelf) % 60;
        // Can be 0 on a shelf that has a product: index 0, shelf 0 gives product 100 with quantity
        // 0.
        data->Quantity = shelf == 4 ? 0 : (index * 3 + shelf) % 24;
        piece->SavedShelves->push_back(std::move(data));
    }
    return piece;
}

std::shared_ptr<BoxData> Box(int index) {
    auto box = std::make_shared<BoxData>();
    box->Name = index % 3 == 0 ? "Box_Small" : "Box_Large";
    box->Location = {index * 0.3f, 0.05f * (index % 4), 12.0f - index * 0.01f};
    box->Orientation = {0.0f, 0.38268343f, 0.0f, 0.9238795f};
    // Boxes 0, 11, 22 and so on are empty, with product and quantity both 0; the others hold 1 to
    // 36 items.
    box->ProductID = index % 11 == 0 ? 0 : 100 + index % 60;
    box->Quantity = index % 11 == 0 ? 0 : 1 + index % 36;
    box->IsOpen = index % 2 == 0;
    return box;
}

}  // namespace

GameData LargeStore() {
    GameData data;
    data.StoreName = "ÇAĞRI MARKET";
    data.PlayerMoney = Money("1234567.89");
    data.CurrentLevel = 23;
    data.CurrentExperience = 417;
    data.SavedFurnitures.emplace();
    for (int i = 0; i < 200; ++i) {
        data.SavedFurnitures->push_back(Shelving(i));
    }
    data.SavedBoxes.emplace();
    for (int i = 0; i < 500; ++i) {
        data.SavedBoxes->push_back(Box(i));
    }
    data.CustomPrices.emplace();
    for (int i = 0; i < 100; ++i) {
        auto price = std::make_shared<CustomPrice>();
        price->ProductId = 100 + i;
        price->PriceInCents = 99 + i * 37;
        data.CustomPrices->push_back(std::move(price));
    }
    data.PendingOrdersValue = Money("310.40");
    data.UnpaidProductsValue = Money("12.75");
    data.LicensedProducts.emplace();
    for (int i = 0; i < 60; ++i) {
        data.LicensedProducts->insert(100 + i);
    }
    data.ExpansionLevel = 4;
    data.TotalDays = 58;
    data.TotalMinutes = 1139;
    data.CurrentSummary = std::make_shared<SummaryData>(Money("1200000.00"));
    data.CurrentSummary->TotalCustomers = 143;
    // Chosen to fit the balance: 1200000.00 + 40567.89 - 6000.00 = 1234567.89.
    data.CurrentSummary->TotalRevenues = Money("40567.89");
    data.CurrentSummary->TotalSpending = Money("6000.00");
    data.CurrentMission = std::make_shared<MissionData>(12);
    data.CurrentMission->Progress = 7;
    return data;
}

GameData EdgeCases() {
    GameData data;
    data.StoreName = "Çağrı Market İş";
    // 2^96 - 1, the largest value a .NET decimal can hold.
    data.PlayerMoney = Money("79228162514264337593543950335");
    data.CurrentLevel = 1;
    data.SavedFurnitures.emplace();
    auto counter = std::make_shared<FurnitureData>();  // not a shelving unit: no shelves
    counter->FurnitureID = 3;
    counter->Name = "Kasa";
    // Negative zero, NaN and the smallest positive float would go unnoticed or be misjudged by an
    // ordinary float comparison or a short text form.
    counter->Location = {-0.0f, std::nanf(""), 1e-45f};
    counter->Orientation = {0.0f, 0.0f, 0.0f, 1.0f};
    auto fridge = std::make_shared<FurnitureData>();  // three shelves, two of them empty
    fridge->FurnitureID = 9;
    fridge->SavedShelves.emplace();
    fridge->SavedShelves->push_back(std::make_shared<ShelfData>(ShelfData{0, 0}));
    fridge->SavedShelves->push_back(std::make_shared<ShelfData>(ShelfData{41, 6}));
    fridge->SavedShelves->push_back(std::make_shared<ShelfData>(ShelfData{41, 0}));
    auto empty = std::make_shared<FurnitureData>();  // a shelving unit with no shelves
    empty->SavedShelves.emplace();
    // The codec test finds these by index: no shelves, three shelves, a null item, an empty list.
    data.SavedFurnitures->insert(data.SavedFurnitures->end(), {counter, fridge, nullptr, empty});
    auto box = std::make_shared<BoxData>();
    box->Name = "";
    box->IsOpen = true;
    data.SavedBoxes.emplace();
    data.SavedBoxes->insert(data.SavedBoxes->end(), {box, box});  // one box, referenced twice
    data.CustomPrices.emplace();
    data.PendingOrdersValue = Money("0.0000000000000000000000000001");
    data.UnpaidProductsValue = Money("-2.50");
    data.LicensedProducts.emplace();
    data.ExpansionLevel = 0;
    data.TotalDays = 1;
    data.TotalMinutes = 480;
    // All 96 bits of the number together with the largest scale, 28 places. The mission is left
    // unset and so stays null.
    data.CurrentSummary = std::make_shared<SummaryData>(Money("7.9228162514264337593543950335"));
    return data;
}

}  // namespace game::testing
