/*
 * Builds one fixed GameData value that the interop tests save and compare against. InteropState
 * fills it from literals through two helpers, one parsing decimals and one allocating furniture.
 * No state outlives a call, so each call returns fresh, equal-valued objects, and a test may call
 * it once to write and again to compare.
 */
#include "tests/interop/interop_state.h"

#include <bit>
#include <cstdint>

namespace game::testing {
namespace {

money::Decimal Money(const char* text) {
    // Dereferences the parse result unchecked, so the text must be a valid decimal literal.
    return *money::Decimal::Parse(text);
}

std::shared_ptr<FurnitureData> Piece(std::int32_t id, std::optional<std::string> name, Location at,
                                     Orientation turn) {
    auto piece = std::make_shared<FurnitureData>();
    piece->FurnitureID = id;
    piece->Name = std::move(name);
    piece->Location = at;
    piece->Orientation = turn;
    return piece;
}

}  // namespace

GameData InteropState() {
    GameData data;
    data.StoreName = "Çağrı Market İş";
    data.PlayerMoney = Money("1234567.89");
    data.CurrentLevel = 7;
    data.CurrentExperience = 123;

    // Negative zero, the smallest subnormal and the largest finite float: a conversion through
    // rounded text could change them.
    auto fridge = Piece(9, "Buzdolabı", {-0.0f, 1e-45f, 3.4028235e38f}, {0, 0, 0, 1});
    fridge->WasMoving = true;
    fridge->SavedShelves.emplace();
    for (const ShelfData shelf : {ShelfData{0, 0}, ShelfData{41, 6}, ShelfData{41, 0}}) {
        fridge->SavedShelves->push_back(std::make_shared<ShelfData>(shelf));
    }
    auto bare = Piece(4, std::nullopt, {}, {});
    // An empty list that is present, unlike the shelves of "Kasa", which are never set.
    bare->SavedShelves.emplace();
    data.SavedFurnitures = std::vector<std::shared_ptr<FurnitureData>>{
        Piece(3, "Kasa", {1.5f, 0.0f, -2.25f}, {0.0f, 0.70710677f, 0.0f, 0.70710677f}), fridge,
        nullptr, bare};

    auto box = std::make_shared<BoxData>();
    box->Name = "Box_Small";
    // bit_cast fixes the exact bits of this quiet NaN, which compares unequal even to itself.
    box->Location = {std::bit_cast<float>(0x7FC00000u), 0.5f, -0.0f};
    box->Orientation = {0.0f, 0.38268343f, 0.0f, 0.9238795f};
    box->ProductID = 41;
    box->Quantity = 12;
    box->IsOpen = true;
    auto unnamed = std::make_shared<BoxData>();
    unnamed->Orientation = {0, 0, 0, 1};
    // Both entries point to one object, so identity can be tested as well as values.
    data.SavedBoxes = std::vector<std::shared_ptr<BoxData>>{box, box, unnamed};

    data.CustomPrices = std::vector<std::shared_ptr<CustomPrice>>{
        std::make_shared<CustomPrice>(CustomPrice{41, 250}),
        std::make_shared<CustomPrice>(CustomPrice{42, INT64_MAX})};
    data.PendingOrdersValue = Money("0.0000000000000000000000000001");
    data.UnpaidProductsValue = Money("-2.50");
    data.LicensedProducts = std::set<std::int32_t>{1, 41, 42, -5, INT32_MAX};
    data.ExpansionLevel = 2;
    data.TotalDays = 14;
    data.TotalMinutes = 1439;
    data.CurrentSummary = std::make_shared<SummaryData>(Money("7.9228162514264337593543950335"));
    data.CurrentSummary->TotalCustomers = 58;
    // This is 2^96 - 1, the largest decimal coefficient; CurrentSummary above is constructed with
    // the same digits at 28 places.
    data.CurrentSummary->TotalRevenues = Money("79228162514264337593543950335");
    data.CurrentSummary->TotalSpending = Money("0.00");
    return data;
}

}  // namespace game::testing
