/*
 * Compares two GameData values field by field through a family of ExpectSame overloads, one for
 * each kind of record or value. ExpectSameGameData starts at the top, and overload resolution
 * leads down through lists and pointers to the records they hold. The text in `where` grows on the
 * way, as in "SavedFurnitures[3].SavedShelves[0]", so a failure names the place. Floats are
 * compared by their bits and decimals by IdenticalTo; nothing is remembered between calls.
 */
#include "tests/game/core/game_data_equality.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

namespace game::testing {
namespace {

// Gives the bit pattern as text, so 0.0f ("0") and -0.0f ("2147483648") differ, while a NaN
// matches a NaN of the same bits. Comparing the floats with == would do the opposite in both
// cases.
std::string Bits(float value) {
    return std::to_string(std::bit_cast<std::uint32_t>(value));
}

void ExpectSame(const money::Decimal& expected, const money::Decimal& actual,
                const std::string& where) {
    // Both values are printed because two decimals can be equal in amount and still fail here,
    // such as 2.5 against 2.50.
    EXPECT_TRUE(expected.IdenticalTo(actual))
        << where << ": " << expected.ToString() << " became " << actual.ToString();
}

void ExpectSame(const Location& expected, const Location& actual, const std::string& where) {
    // Joined into one string so that a single failure shows all the coordinates; the spaces keep
    // "1 23" apart from "12 3".
    EXPECT_EQ(Bits(expected.X) + " " + Bits(expected.Y) + " " + Bits(expected.Z),
              Bits(actual.X) + " " + Bits(actual.Y) + " " + Bits(actual.Z))
        << where;
}

void ExpectSame(const Orientation& expected, const Orientation& actual, const std::string& where) {
    EXPECT_EQ(
        Bits(expected.X) + " " + Bits(expected.Y) + " " + Bits(expected.Z) + " " + Bits(expected.W),
        Bits(actual.X) + " " + Bits(actual.Y) + " " + Bits(actual.Z) + " " + Bits(actual.W))
        << where;
}

void ExpectSame(const ShelfData& expected, const ShelfData& actual, const std::string& where) {
    EXPECT_EQ(expected.ProductID, actual.ProductID) << where;
    EXPECT_EQ(expected.Quantity, actual.Quantity) << where;
}

void ExpectSame(const CustomPrice& expected, const CustomPrice& actual, const std::string& where) {
    EXPECT_EQ(expected.ProductId, actual.ProductId) << where;
    EXPECT_EQ(expected.PriceInCents, actual.PriceInCents) << where;
}

void ExpectSame(const BoxData& expected, const BoxData& actual, const std::string& where) {
    EXPECT_EQ(expected.Name, actual.Name) << where;
    ExpectSame(expected.Location, actual.Location, where + ".Location");
    ExpectSame(expected.Orientation, actual.Orientation, where + ".Orientation");
    EXPECT_EQ(expected.ProductID, actual.ProductID) << where;
    EXPECT_EQ(expected.Quantity, actual.Quantity) << where;
    EXPECT_EQ(expected.IsOpen, actual.IsOpen) << where;
}

void ExpectSame(const SummaryData& expected, const SummaryData& actual, const std::string& where) {
    EXPECT_EQ(expected.TotalCustomers, actual.TotalCustomers) << where;
    ExpectSame(expected.PreviousBalance, actual.PreviousBalance, where + ".PreviousBalance");
    ExpectSame(expected.TotalRevenues, actual.TotalRevenues, where + ".TotalRevenues");
    ExpectSame(expected.TotalSpending, actual.TotalSpending, where + ".TotalSpending");
}

void ExpectSame(const MissionData& expected, const MissionData& actual, const std::string& where) {
    EXPECT_EQ(expected.MissionID, actual.MissionID) << where;
    EXPECT_EQ(expected.Progress, actual.Progress) << where;
    EXPECT_EQ(expected.IsComplete, actual.IsComplete) << where;
}

// Declared ahead because the list template below calls it for its items. Argument-dependent lookup
// would not find it at instantiation, since the records do not live in game::testing.
template <typename Record>
void ExpectSame(const std::shared_ptr<Record>& expected, const std::shared_ptr<Record>& actual,
                const std::string& where);

template <typename Record>
void ExpectSame(const RecordList<Record>& expected, const RecordList<Record>& actual,
                const std::string& where) {
    // ASSERT leaves only this function, so the caller goes on to its remaining fields. It has to
    // stop here, as the lines below dereference both lists.
    ASSERT_EQ(expected.has_value(), actual.has_value()) << where << " null on one side only";
    if (!expected) {
        return;
    }
    ASSERT_EQ(expected->size(), actual->size()) << where;
    // Sharing: items that are one record on one side are one record on the other.
    std::map<const Record*, const Record*> partner;
    // One direction is not enough. With expected [a, b] and actual [x, x], `partner` holds a→x and
    // b→x without a conflict, but `back` already has x→a when b arrives. The reverse case, [a, a]
    // against [x, y], is caught by `partner`.
    std::map<const Record*, const Record*> back;
    for (std::size_t i = 0; i < expected->size(); ++i) {
        const auto& mine = (*expected)[i];
        const auto& theirs = (*actual)[i];
        // emplace leaves an existing entry alone, so the iterator shows the partner from the first
        // meeting. Null items take part as ordinary keys.
        const auto forward = partner.emplace(mine.get(), theirs.get()).first;
        const auto backward = back.emplace(theirs.get(), mine.get()).first;
        EXPECT_TRUE(forward->second == theirs.get() && backward->second == mine.get())
            << where << "[" << i << "] is shared on one side only";
        ExpectSame(mine, theirs, where + "[" + std::to_string(i) + "]");
    }
}

void ExpectSame(const FurnitureData& expected, const FurnitureData& actual,
                const std::string& where) {
    EXPECT_EQ(expected.FurnitureID, actual.FurnitureID) << where;
    EXPECT_EQ(expected.Name, actual.Name) << where;
    ExpectSame(expected.Location, actual.Location, where + ".Location");
    ExpectSame(expected.Orientation, actual.Orientation, where + ".Orientation");
    EXPECT_EQ(expected.WasMoving, actual.WasMoving) << where;
    ExpectSame(expected.SavedShelves, actual.SavedShelves, where + ".SavedShelves");
}

// Defined after the record overloads because the call on the dereferenced records sees only the
// ExpectSame functions declared above it. A new record type needs its overload above this point.
template <typename Record>
void ExpectSame(const std::shared_ptr<Record>& expected, const std::shared_ptr<Record>& actual,
                const std::string& where) {
    ASSERT_EQ(expected == nullptr, actual == nullptr) << where << " null on one side only";
    if (expected) {
        ExpectSame(*expected, *actual, where);
    }
}

}  // namespace

void ExpectSameGameData(const GameData& expected, const GameData& actual) {
    EXPECT_EQ(expected.StoreName, actual.StoreName);
    ExpectSame(expected.PlayerMoney, actual.PlayerMoney, "PlayerMoney");
    EXPECT_EQ(expected.CurrentLevel, actual.CurrentLevel);
    EXPECT_EQ(expected.CurrentExperience, actual.CurrentExperience);
    ExpectSame(expected.SavedFurnitures, actual.SavedFurnitures, "SavedFurnitures");
    ExpectSame(expected.SavedBoxes, actual.SavedBoxes, "SavedBoxes");
    ExpectSame(expected.CustomPrices, actual.CustomPrices, "CustomPrices");
    ExpectSame(expected.PendingOrdersValue, actual.PendingOrdersValue, "PendingOrdersValue");
    ExpectSame(expected.UnpaidProductsValue, actual.UnpaidProductsValue, "UnpaidProductsValue");
    // The optional's own == tells null from empty, and a std::set has one order, so the order of
    // insertion does not matter.
    EXPECT_EQ(expected.LicensedProducts, actual.LicensedProducts);
    EXPECT_EQ(expected.ExpansionLevel, actual.ExpansionLevel);
    EXPECT_EQ(expected.TotalDays, actual.TotalDays);
    EXPECT_EQ(expected.TotalMinutes, actual.TotalMinutes);
    ExpectSame(expected.CurrentSummary, actual.CurrentSummary, "CurrentSummary");
    ExpectSame(expected.CurrentMission, actual.CurrentMission, "CurrentMission");
}

}  // namespace game::testing
