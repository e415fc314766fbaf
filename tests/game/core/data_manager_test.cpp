// The data manager: start-up, money and the day's bookkeeping, experience and levels,
// selling prices, saving, and what happens to a save that cannot be read.
#include "game/core/data_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/platform/atomic_file.h"
#include "game/core/damaged_save.h"
#include "game/core/save_system.h"
#include "tests/game/core/data_manager_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using money::Decimal;

// Gives the TEST_F cases below their suite name; the shared state (loop, messages, linked,
// presses, clockMinutes) is inherited from the fixture. Whatever start-up reads, such as a save
// file or the linked flag, has to be set before StartStore is called. Tests that save straight
// away use StartedStore, because after StartStore a save is refused until the loop has run a
// frame.
class DataManagerTest : public testing::DataManagerFixture {};

// Dereferences the parse result unchecked, so pass nothing but well-formed literals. Amounts are
// given as text so that cents stay exact: "0.01" never passes through a binary fraction.
Decimal Money(const char* text) {
    return *Decimal::Parse(text);
}

// "GameData.damaged-2024-05-01-093000.dat", possibly with "-2" before ".dat".
bool IsDamagedSaveName(const std::string& name) {
    const std::string prefix = "GameData.damaged-";
    if (!name.starts_with(prefix) || !name.ends_with(".dat"))
        return false;
    // The 4 is the length of ".dat". The example name above is 38 characters long, and taking off
    // 17 for the prefix and 4 for the ending leaves "2024-05-01-093000". The prefix ends in '-'
    // and the ending starts with '.', so the two cannot overlap and the length cannot wrap below
    // zero.
    const std::string stamp = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // 17 characters is the stamp without a counter; "-2" makes it 19. The length is tested first,
    // so the three index reads stay inside the string.
    if (stamp.size() < 17 || stamp[4] != '-' || stamp[7] != '-' || stamp[10] != '-')
        return false;
    // The cast matters: isdigit is undefined for a negative char, which a non-ASCII file name can
    // contain.
    return std::all_of(stamp.begin(), stamp.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-';
    });
}

// The folder must exist, since directory_iterator throws otherwise. Its order is unspecified, so
// callers compare the count, or read the first entry once they know there is just one.
std::vector<std::filesystem::path> DamagedFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (IsDamagedSaveName(entry.path().filename().string()))
            found.push_back(entry.path());
    }
    return found;
}

// ---------------------------------------------------------------- start-up

TEST_F(DataManagerTest, ANewGameStartsFromTheConfigurationWithTheDefaultLicences) {
    const DataManager& manager = StartStore();
    ASSERT_TRUE(manager.IsLoaded());
    EXPECT_EQ(DataManager::Instance(), &manager);
    const GameData& data = manager.Data();
    EXPECT_EQ(data.StoreName, "AWESOME MART");
    EXPECT_EQ(data.PlayerMoney, Decimal(2000));
    EXPECT_EQ(data.CurrentLevel, 1);
    EXPECT_EQ(data.CurrentExperience, 0);
    EXPECT_EQ(data.TotalDays, 1);
    // The clock is kept as minutes since midnight: half past eight is 510.
    EXPECT_EQ(data.TotalMinutes, 8 * 60 + 30);
    EXPECT_EQ(data.ExpansionLevel, 0);
    // ASSERT rather than EXPECT, because the following lines dereference these references and a
    // null one would crash the whole test program.
    ASSERT_TRUE(data.SavedFurnitures && data.SavedBoxes && data.CustomPrices);
    EXPECT_TRUE(data.SavedFurnitures->empty());
    EXPECT_TRUE(data.CustomPrices->empty());
    EXPECT_EQ(data.LicensedProducts, (std::set<std::int32_t>{1, 2}));
    ASSERT_TRUE(data.CurrentSummary);
    EXPECT_EQ(data.CurrentSummary->PreviousBalance, Decimal(2000));
    EXPECT_EQ(data.CurrentSummary->TotalRevenues, Decimal(0));
    EXPECT_EQ(data.CurrentSummary->TotalSpending, Decimal(0));
    EXPECT_EQ(data.CurrentSummary->TotalCustomers, 0);
    ASSERT_TRUE(data.CurrentMission);
    EXPECT_EQ(data.CurrentMission->MissionID, 1);
    EXPECT_EQ(data.CurrentMission->Progress, 0);
    EXPECT_FALSE(data.CurrentMission->IsComplete);
    // A new game leaves the designer's furniture as it stands.
    EXPECT_FALSE(restoredWithMoney);
}

TEST_F(DataManagerTest, LoadsTheCatalogs) {
    const DataManager& manager = StartStore();
    ASSERT_EQ(manager.ProductDB().size(), 3u);
    // This is a position in the catalog, the next line an id: position 2 holds the ice cream,
    // while id 2 is the cola. An id that is not in the catalog, such as 0, gives null instead of
    // failing.
    EXPECT_EQ(manager.ProductDB()[2]->Name(), "Vanilla Ice Cream");
    EXPECT_EQ(manager.GetProductById(2)->Name(), "Cola");
    EXPECT_EQ(manager.GetProductById(0), nullptr);
    ASSERT_EQ(manager.LicenseDB().size(), 2u);
    EXPECT_EQ(manager.GetFurnitureById(1)->Name(), "Small Shelf");
    EXPECT_EQ(manager.GetFurnitureById(2), nullptr);
    EXPECT_EQ(manager.BoxTemplates().count("SmallBox"), 1u);
}

TEST_F(DataManagerTest, LicencesAndProductsReadTheLicensedSet) {
    DataManager& manager = StartStore();
    const License& frozen = *manager.LicenseDB()[1];
    EXPECT_TRUE(manager.LicenseDB()[0]->IsPurchased());
    EXPECT_TRUE(manager.GetProductById(1)->HasLicense());
    EXPECT_FALSE(frozen.IsPurchased());
    EXPECT_FALSE(manager.GetProductById(3)->HasLicense());

    // Changes the live set in the running game. The same License object must then report the
    // purchase without the catalog being loaded again.
    manager.Data().LicensedProducts->insert(3);
    EXPECT_TRUE(frozen.CheckPurchased());
    // The last field is empty, so nothing can be missing from the licensed set and the licence
    // counts as purchased.
    EXPECT_TRUE(License(License::Fields{"Nothing", 0, 1, false, {}}).IsPurchased());
}

TEST_F(DataManagerTest, AContinuedGamePaysBackUndeliveredOrdersAndUnpaidGoodsAsRevenue) {
    {
        // The save has to be on disk before StartStore, which decides between a new and a
        // continued game when it reads the file.
        GameData saved;
        saved.StoreName = "CORNER SHOP";
        saved.PlayerMoney = Money("1000.50");
        saved.CurrentLevel = 4;
        saved.PendingOrdersValue = Decimal(150);
        saved.UnpaidProductsValue = Money("12.25");
        saved.LicensedProducts = std::set<std::int32_t>{1, 2, 3};
        saved.CurrentSummary = std::make_shared<SummaryData>(Decimal(900));
        saved.CurrentSummary->TotalRevenues = Decimal(40);
        WriteSave(saved);
    }
    const DataManager& manager = StartStore();

    const GameData& data = manager.Data();
    EXPECT_EQ(data.StoreName, "CORNER SHOP");
    EXPECT_EQ(data.CurrentLevel, 4);
    // 1000.50 + 150 for the orders + 12.25 for the goods = 1162.75. Both amounts are then zero, so
    // that the next save does not carry them into a second refund.
    EXPECT_EQ(data.PlayerMoney, Money("1162.75"));
    EXPECT_EQ(data.PendingOrdersValue, Decimal(0));
    EXPECT_EQ(data.UnpaidProductsValue, Decimal(0));
    // The refunds join the revenue already saved for the day: 40 + 150 + 12.25 = 202.25. Spending
    // stays untouched, as a refund is not booked as negative spending.
    EXPECT_EQ(data.CurrentSummary->TotalRevenues, Money("202.25"));
    EXPECT_EQ(data.CurrentSummary->TotalSpending, Decimal(0));
    // The saved store is re-created before the refunds.
    EXPECT_EQ(restoredWithMoney, Money("1000.50"));
    // A continued game keeps its own licences.
    EXPECT_EQ(data.LicensedProducts, (std::set<std::int32_t>{1, 2, 3}));
}

TEST_F(DataManagerTest, ASaveWithoutItsAlwaysPresentRecordsStillPlays) {
    GameData saved;  // every reference null, as a foreign tool might write it
    saved.PlayerMoney = Decimal(10);
    saved.PendingOrdersValue = Decimal(5);
    WriteSave(saved);

    // Capturing starts before the store does, because the warning checked below is logged during
    // start-up.
    const engine::LogCapture log;
    DataManager& manager = StartStore();
    EXPECT_EQ(manager.PlayerMoney(), Decimal(15));
    // The file held no summary, yet the refund of 5 needs one to be booked in. So a summary must
    // exist before the refund is made, and it then shows exactly that 5.
    ASSERT_TRUE(manager.Data().CurrentSummary);
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, Decimal(5));
    // Without a licence set the player could never order: the default licences come back.
    EXPECT_EQ(manager.Data().LicensedProducts, (std::set<std::int32_t>{1, 2}));
    EXPECT_TRUE(manager.GetProductById(1)->HasLicense());
    EXPECT_FALSE(manager.GetProductById(3)->HasLicense());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "The saved game has no licence set; the new game's default licences are given back"));
    // There is no list of custom prices in this save either; the lookup must cope with that and
    // fall back to the product's own price.
    EXPECT_EQ(manager.GetCustomProductPrice(*manager.GetProductById(1)), Money("1.19"));
}

TEST_F(DataManagerTest, AnEmptyLicenceSetIsKeptAsSaved) {
    GameData saved;
    // An empty set is not the same as no set. The previous test leaves the optional without a
    // value and gets the defaults 1 and 2; here it holds a set with nothing in it, and that is
    // respected.
    saved.LicensedProducts.emplace();
    WriteSave(saved);
    DataManager& manager = StartStore();
    EXPECT_EQ(manager.Data().LicensedProducts, std::set<std::int32_t>{});
}

// ---------------------------------------------------------------- money

struct MoneyCase {
    const char* to;
    const char* revenues;
    const char* spending;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failing case would be shown as raw bytes or pointers. Each case starts from the new game's
// 2000.
void PrintTo(const MoneyCase& c, std::ostream* out) {
    *out << "2000 to " << c.to;
}

// A parameterised suite needs a class of its own that adds WithParamInterface to the fixture.
// Inside namespace game, plain testing means game::testing, so GoogleTest's namespace needs the
// leading colons.
class PlayerMoneyTest : public testing::DataManagerFixture,
                        public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(PlayerMoneyTest, RaisesTheEventAndBooksTheDifference) {
    DataManager& manager = StartStore();
    std::vector<Decimal> raised;
    const auto subscription =
        manager.OnMoneyChanged.Subscribe([&raised](Decimal value) { raised.push_back(value); });

    manager.SetPlayerMoney(Money(GetParam().to));

    EXPECT_EQ(manager.PlayerMoney(), Money(GetParam().to));
    // One event for each call, carrying the new balance and not the difference. The "2000.00" case
    // shows that it is raised even when the balance stays the same.
    EXPECT_EQ(raised, std::vector<Decimal>{Money(GetParam().to)});
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, Money(GetParam().revenues));
    EXPECT_EQ(manager.Data().CurrentSummary->TotalSpending, Money(GetParam().spending));
}

// The difference goes to one side of the summary: 2150.25 - 2000 is revenue of 150.25, 1999.99 is
// spending of 0.01, and an equal balance books nothing. A balance may go below zero: from 2000 to
// -500 is spending of 2500.
INSTANTIATE_TEST_SUITE_P(Balances, PlayerMoneyTest,
                         ::testing::Values(MoneyCase{"2150.25", "150.25", "0"},
                                           MoneyCase{"1999.99", "0", "0.01"},
                                           MoneyCase{"2000.00", "0", "0"},
                                           MoneyCase{"-500", "0", "2500"}));

TEST_F(DataManagerTest, RevenuesAndSpendingAddUpOverTheDay) {
    DataManager& manager = StartStore();
    manager.SetPlayerMoney(manager.PlayerMoney() - Decimal(300));
    manager.SetPlayerMoney(manager.PlayerMoney() + Money("12.40"));
    manager.SetPlayerMoney(manager.PlayerMoney() + Money("7.60"));
    manager.SetPlayerMoney(manager.PlayerMoney() - Decimal(20));
    // Both sides add up separately and are not netted: 12.40 + 7.60 = 20 comes in, 300 + 20 = 320
    // goes out, and 2000 + 20 - 320 = 1700 is left.
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, Decimal(20));
    EXPECT_EQ(manager.Data().CurrentSummary->TotalSpending, Decimal(320));
    EXPECT_EQ(manager.PlayerMoney(), Decimal(1700));
}

// ---------------------------------------------------------------- experience

struct CurveCase {
    std::int32_t level;
    std::int32_t needed;
};

class ExperienceCurveTest : public testing::DataManagerFixture,
                            public ::testing::WithParamInterface<CurveCase> {};

TEST_P(ExperienceCurveTest, IsComputedInSinglePrecision) {
    DataManager& manager = StartStore();
    // The level is written straight into the data, so no experience is spent and the formula is
    // tested on its own.
    manager.Data().CurrentLevel = GetParam().level;
    EXPECT_EQ(manager.CalculateExperienceForNextLevel(), GetParam().needed);
}

// The ordinary rows fit 5 * 1.1^(level - 1), rounded up: level 3 gives 6.05 and so 7, level 6
// gives 8.05 and so 9. The last two rows pin the limits: the cost never falls below 1 and stops at
// the largest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Levels, ExperienceCurveTest,
                         ::testing::Values(CurveCase{1, 5}, CurveCase{2, 6}, CurveCase{3, 7},
                                           CurveCase{4, 7}, CurveCase{5, 8}, CurveCase{6, 9},
                                           CurveCase{7, 9}, CurveCase{8, 10}, CurveCase{9, 11},
                                           CurveCase{10, 12}, CurveCase{20, 31}, CurveCase{30, 80},
                                           // A level from a tampered save must neither cost nothing
                                           // (endless level-ups) nor overflow.
                                           CurveCase{-100000, 1}, CurveCase{1000000, 2147483647}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the minus sign is spelled out.
                             return "Level" + std::string(info.param.level < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.level));
                         });

TEST_F(DataManagerTest, TwelveExperienceFromLevelOneGainsTwoLevels) {
    DataManager& manager = StartStore();
    std::vector<std::int32_t> levels;
    std::vector<float> progress;
    const auto onLevel =
        manager.OnLevelUp.Subscribe([&levels](std::int32_t level) { levels.push_back(level); });
    const auto onGain =
        manager.OnExperienceGain.Subscribe([&progress](float p) { progress.push_back(p); });

    // Level 1 costs 5 and leaves 7, level 2 costs 6 and leaves 1, and level 3 would need 7. So one
    // call climbs two levels.
    manager.AddExperience(12);

    EXPECT_EQ(manager.Data().CurrentLevel, 3);
    EXPECT_EQ(manager.Data().CurrentExperience, 1);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{2, 3}));
    // Progress is reported once, after the last level gained, and is measured against the new
    // level's cost: 1 of 7. The level event, the message and the sound come once for each level.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 7.0f);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Seviye Atlandı!");
    EXPECT_EQ(messages[0].color, glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(messages[0].seconds, 2.0f);
    EXPECT_EQ(levelUpSounds, 2);
}

TEST_F(DataManagerTest, ExperienceBelowTheNextLevelOnlyReportsProgress) {
    DataManager& manager = StartStore();
    engine::Settings::SetString("Language", "English");
    std::vector<float> progress;
    const auto onGain =
        manager.OnExperienceGain.Subscribe([&progress](float p) { progress.push_back(p); });

    manager.AddExperience(4);
    EXPECT_EQ(manager.Data().CurrentLevel, 1);
    // 4 of 5. The exact comparison holds because dividing these two floats rounds to the same
    // value as the literal 0.8f.
    EXPECT_EQ(progress, std::vector<float>{0.8f});
    EXPECT_TRUE(messages.empty());

    // The total is now exactly the 5 that level 1 costs. Reaching the cost is enough, and the new
    // level starts with nothing left over.
    manager.AddExperience(1);
    EXPECT_EQ(manager.Data().CurrentLevel, 2);
    EXPECT_EQ(manager.Data().CurrentExperience, 0);
    EXPECT_EQ(progress.back(), 0.0f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Level Up!");
}

TEST_F(DataManagerTest, WithoutTheHudAndAudioALevelUpGoesToTheLog) {
    // Must come before StartStore so that the store starts without its links to the HUD and the
    // audio.
    linked = false;
    DataManager& manager = StartStore();
    engine::LogCapture capture;
    // Exactly the cost of level 1, so one level is gained and one message and one sound have to
    // end up somewhere.
    manager.AddExperience(5);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Message: Seviye Atlandı!"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Sound: LevelUp"));
}

// ---------------------------------------------------------------- selling prices

TEST_F(DataManagerTest, ASecondPriceForAProductReplacesTheFirst) {
    DataManager& manager = StartStore();
    std::vector<std::int32_t> changed;
    const auto onPrice =
        manager.OnPriceChanged.Subscribe([&changed](std::int32_t id) { changed.push_back(id); });
    const Product& cola = *manager.GetProductById(2);
    EXPECT_EQ(manager.GetCustomProductPrice(cola), Money("1.49"));

    auto first = std::make_shared<CustomPrice>(CustomPrice{2, 199});
    manager.AddCustomProductPrice(first);
    manager.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{2, 225}));
    manager.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{1, 150}));

    ASSERT_EQ(manager.Data().CustomPrices->size(), 2u);
    // The second price is written into the record already in the list, not put in its place.
    // Whoever holds the first pointer sees 225 afterwards, and the list has two records after
    // three calls.
    EXPECT_EQ(manager.Data().CustomPrices->front(), first);
    EXPECT_EQ(first->PriceInCents, 225);
    EXPECT_EQ(manager.GetCustomProductPrice(cola), Money("2.25"));
    EXPECT_EQ(manager.GetCustomProductPrice(*manager.GetProductById(1)), Money("1.50"));
    // Product 3 was given no custom price and keeps its own.
    EXPECT_EQ(manager.GetCustomProductPrice(*manager.GetProductById(3)), Money("4.49"));
    // A replaced price raises the event as well, so product 2 appears twice.
    EXPECT_EQ(changed, (std::vector<std::int32_t>{2, 2, 1}));
}

// ---------------------------------------------------------------- saving

TEST_F(DataManagerTest, SavesOnPauseAndQuitButNotOnResume) {
    ASSERT_FALSE(std::filesystem::exists(engine::Folders::DataFolder()));  // a first run
    DataManager& manager = StartedStore();
    manager.OnApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    manager.SetPlayerMoney(Decimal(1234));
    // Goes through the loop and not straight to the manager, so this also proves that the manager
    // is hooked up to the pause notification; RequestQuit below does the same for quitting.
    loop->NotifyPause(true);
    LoadResult paused = SaveSystem::ReadFile(SaveFile());
    ASSERT_EQ(paused.status, LoadResult::Status::Loaded);
    EXPECT_EQ(paused.data->PlayerMoney, Decimal(1234));

    // A balance different from the paused one shows that quitting wrote the file again.
    manager.SetPlayerMoney(Decimal(99));
    loop->RequestQuit();
    LoadResult quit = SaveSystem::ReadFile(SaveFile());
    ASSERT_EQ(quit.status, LoadResult::Status::Loaded);
    EXPECT_EQ(quit.data->PlayerMoney, Decimal(99));
}

TEST_F(DataManagerTest, ASaveEmptiesTheStoreListsTakesTheClockAndLetsObjectsWriteThemselves) {
    clockMinutes = 17 * 60 + 45;
    DataManager& manager = StartedStore();
    // Leftovers that must not reach the file: the lists are emptied before OnSave is raised,
    // otherwise each save would repeat the objects of the one before.
    manager.Data().SavedBoxes->push_back(std::make_shared<BoxData>());
    manager.Data().SavedFurnitures->push_back(std::make_shared<FurnitureData>());
    // A value the list cannot have here, so a 0 afterwards proves that the handler really ran.
    std::size_t boxesWhenRaised = 99;
    const auto onSave = manager.OnSave.Subscribe([&manager, &boxesWhenRaised] {
        boxesWhenRaised = manager.Data().SavedBoxes->size();
        auto box = std::make_shared<BoxData>();
        box->Name = "SmallBox";
        box->ProductID = 2;
        box->Quantity = 12;
        manager.Data().SavedBoxes->push_back(box);
        // Set inside the handler and found in the file below, so the file is written after the
        // event and not before it.
        manager.Data().PendingOrdersValue = Decimal(35);
    });

    ASSERT_TRUE(manager.SaveGameData());

    EXPECT_EQ(boxesWhenRaised, 0u);
    LoadResult saved = SaveSystem::ReadFile(SaveFile());
    ASSERT_EQ(saved.status, LoadResult::Status::Loaded);
    // 17:45 on the clock is 1065 minutes. The save takes it from the clock, not from the 510 the
    // new game began with.
    EXPECT_EQ(saved.data->TotalMinutes, 17 * 60 + 45);
    EXPECT_TRUE(saved.data->SavedFurnitures->empty());
    ASSERT_EQ(saved.data->SavedBoxes->size(), 1u);
    EXPECT_EQ(saved.data->SavedBoxes->front()->Name, "SmallBox");
    EXPECT_EQ(saved.data->PendingOrdersValue, Decimal(35));
}

TEST_F(DataManagerTest, InAStoreNothingIsSavedBeforeItsFirstFrame) {
    DataManager& manager = StartStore();
    EXPECT_FALSE(manager.SaveGameData());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    // One frame is all that separates the refused save from the accepted one.
    loop->RunFrame(0.02f);
    EXPECT_TRUE(manager.SaveGameData());
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(DataManagerTest, AFailedWriteIsAnErrorAndNotASuccess) {
    DataManager& manager = StartedStore();
    // A folder where the save file belongs cannot be replaced by a file.
    std::filesystem::create_directories(SaveFile() / "in-the-way");
    // Starts after the store is up, so an error logged during start-up could not make the check
    // pass.
    engine::LogCapture capture;
    EXPECT_FALSE(manager.SaveGameData());
    EXPECT_TRUE(capture.Any(LogLevel::Error));
}

// ---------------------------------------------------------------- a save that cannot be read

TEST_F(DataManagerTest, ADamagedSaveIsKeptAsideAndANewGameStartsAndSavesBesideIt) {
    const std::string damaged = "this is not a save file";
    ASSERT_TRUE(engine::WriteFileAtomically(SaveFile(), damaged));
    engine::LogCapture capture;

    DataManager& manager = StartStore();

    EXPECT_EQ(manager.PlayerMoney(), Decimal(2000));
    EXPECT_EQ(manager.Data().LicensedProducts, (std::set<std::int32_t>{1, 2}));
    EXPECT_TRUE(capture.Any(LogLevel::Error));
    // The save is moved and not copied: one file with the same bytes under a dated name, and
    // nothing left under the usual one.
    const auto kept = DamagedFiles(engine::Folders::DataFolder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(kept[0]), damaged);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    // The player hears of it once the HUD is up, at the first frame.
    EXPECT_TRUE(messages.empty());
    // Two frames but a single message: the notice is given once and not repeated on the next
    // frame.
    loop->RunFrame(0.02f);
    loop->RunFrame(0.02f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(kept[0].filename().string()), std::string::npos);

    // Quitting saves the new game under the usual name, which is free again; the kept file must
    // come through that unchanged.
    loop->RequestQuit();
    EXPECT_EQ(SaveSystem::ReadFile(SaveFile()).status, LoadResult::Status::Loaded);
    EXPECT_EQ(engine::ReadWholeFile(kept[0]), damaged);
}

TEST_F(DataManagerTest, TwoDamagedSavesInOneSecondAreBothKept) {
    // Read once and passed to both calls, so both saves get the same time stamp and the second
    // must find another name.
    const auto now = std::chrono::system_clock::now();
    const std::filesystem::path folder = engine::Folders::DataFolder();
    // No store is started in this test, so the folder for the first write is made by hand.
    std::filesystem::create_directories(folder);
    for (const std::string text : {"first", "second"}) {
        ASSERT_TRUE(engine::WriteFileAtomically(SaveFile(), text));
        const KeepAsideResult kept = DamagedSave::KeepAside(SaveFile(), now);
        ASSERT_TRUE(kept.ok) << kept.error;
        EXPECT_EQ(engine::ReadWholeFile(kept.keptAs), text);
    }
    EXPECT_EQ(DamagedFiles(folder).size(), 2u);
}

TEST_F(DataManagerTest, ADamagedSaveThatCannotBeMovedIsNeverWrittenOver) {
    // A folder under the save's name can be neither read as a save nor moved aside as one.
    std::filesystem::create_directories(SaveFile());
    engine::LogCapture capture;
    DataManager& manager = StartStore();
    EXPECT_EQ(manager.PlayerMoney(), Decimal(2000));
    // The first frame is over, so the refusal below comes from the save that could not be moved
    // and not from the wait for that frame.
    loop->RunFrame(0.02f);

    EXPECT_FALSE(manager.SaveGameData());
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
    EXPECT_TRUE(capture.Any(LogLevel::Error));
    loop->RunFrame(0.02f);
    loop->RunFrame(0.02f);
    // One message in all, despite the refused save and two further frames.
    EXPECT_EQ(messages.size(), 1u);
}

// ---------------------------------------------------------------- debug controls

TEST_F(DataManagerTest, DebugControlsWorkOnlyInDeveloperMode) {
    DataManager& manager = StartStore();
    engine::LogCapture capture;
    // The first press is the money, the second the experience; the last part of this test sends
    // the second alone.
    presses = {true, true};
    loop->RunFrame(0.02f);
    EXPECT_EQ(manager.PlayerMoney(), Decimal(2000));
    EXPECT_EQ(manager.Data().CurrentLevel, 1);

    DevMode::SetEnabled(true);
    presses = {true, true};
    loop->RunFrame(0.02f);
    EXPECT_EQ(manager.PlayerMoney(), Decimal(3000));
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, Decimal(1000));
    // The first ten levels cost 84 together, so 100 points gain several; the exact curve is
    // checked elsewhere.
    EXPECT_GT(manager.Data().CurrentLevel, 1);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Info, "Added $1,000 to Player's money. REMOVE ON BUILD!"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Added 100 experience points. REMOVE ON BUILD!"));

    // Without this the money line from the previous frame would still be found below.
    capture.Clear();
    presses = {false, true};
    loop->RunFrame(0.02f);
    EXPECT_EQ(manager.PlayerMoney(), Decimal(3000));
    EXPECT_FALSE(
        capture.Contains(LogLevel::Info, "Added $1,000 to Player's money. REMOVE ON BUILD!"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Added 100 experience points. REMOVE ON BUILD!"));
}

TEST_F(DataManagerTest, WithoutALinkTheDebugControlsAreTheOAndPKeys) {
    linked = false;
    DevMode::SetEnabled(true);
    auto script = std::make_unique<engine::ScriptedInputBackend>();
    script->AtFrame(2).KeyDown(engine::KeyCode::O).KeyDown(engine::KeyCode::P);
    script->AtFrame(3).KeyUp(engine::KeyCode::O).KeyUp(engine::KeyCode::P);
    DataManager& manager = StartStore();
    // Needs a name and must live as long as the frames run; a temporary would be gone before the
    // first one.
    const engine::InputSystem input(*loop, std::move(script));

    for (int frame = 0; frame < 4; ++frame)
        loop->RunFrame(0.02f);

    // Held for two frames, each key counts once: it went down in one of them.
    EXPECT_EQ(manager.PlayerMoney(), Decimal(3000));
    EXPECT_GT(manager.Data().CurrentLevel, 1);
}

}  // namespace
}  // namespace game
