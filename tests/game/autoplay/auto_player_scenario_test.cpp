// The automatic player over seeded headless days of the designer's store, through the
// scripted input alone: it shelves the starting boxes and bins the empty ones, prices what
// it shelves, orders more on the computer as the shelves run low, buys licences and rooms,
// opens, serves, ends each day at the summary and skips the night. The store's clock runs
// fast (ten game minutes a second).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "game/autoplay/auto_player.h"
#include "game/autoplay/day_line.h"
#include "game/autoplay/hands.h"
#include "game/content/store_layout.h"
#include "game/core/data_manager.h"
#include "game/core/game_data.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/player/box.h"
#include "game/player/furniture.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/store/store_manager.h"
#include "tests/support/store_harness.h"

namespace game {
namespace {

class AutoPlayerDays : public testing_support::StoreHarness {
protected:
    AutoPlayerDays() : StoreHarness(7) {}

    // extra: furniture the layout adds to the designer's.
    void Start(std::vector<FurniturePlacement> extra = {}) {
        StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
        for (FurniturePlacement& piece : extra)
            layout.layout.startingFurniture.push_back(piece);
        StoreGameOptions options;
        options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
        options.clockScale = 10.0f;
        InstallOnce(std::move(options));
        game.Scene().LoadScene(storeSceneBuildIndex);
        game.Step(1);
    }
    std::int32_t OnShelves() {
        std::int32_t items = 0;
        for (const Shelf* shelf : game.Scene().FindObjectsOfType<Shelf>())
            items += shelf->Quantity();
        return items;
    }
    std::int32_t EmptyBoxes() {
        std::int32_t empty = 0;
        for (const Box* box : game.Scene().FindObjectsOfType<Box>())
            empty += box->Quantity() == 0 ? 1 : 0;
        return empty;
    }
    std::int32_t InBoxes() {
        std::int32_t items = 0;
        for (const Box* box : game.Scene().FindObjectsOfType<Box>())
            items += box->Quantity();
        return items;
    }
};

TEST_F(AutoPlayerDays, ThreeDaysAreShelvedRestockedServedSummarisedAndAddUpToTheCent) {
    Start();
    const std::int32_t boxedAtStart = InBoxes();
    ASSERT_GT(boxedAtStart, 0);
    std::vector<engine::Ref<Box>> startingBoxes;
    for (Box* box : game.Scene().FindObjectsOfType<Box>())
        startingBoxes.emplace_back(box);
    const auto startingBox = [&](const Box* box) {
        return std::any_of(startingBoxes.begin(), startingBoxes.end(),
                           [box](const engine::Ref<Box>& start) { return start.Get() == box; });
    };
    int firstOrderShelvedOn = -1;  // the day a delivered box was first emptied onto shelves
    AutoPlayer autoPlayer(game.Scene(), *script,
                          testing_support::HeadlessGame::defaultFrameSeconds);
    std::int32_t shelvedMost = 0;
    // Three days of 84 s and their nights skipped; six days' time is plenty.
    for (int frame = 0;
         frame < 6 * 144 * 50 && autoPlayer.DaysEnded() < 3 && autoPlayer.Failure().empty();
         ++frame) {
        autoPlayer.BeforeFrame();
        game.Step(1);
        shelvedMost = std::max(shelvedMost, OnShelves());
        if (firstOrderShelvedOn < 0)
            for (const Box* box : game.Scene().FindObjectsOfType<Box>())
                if (box->Quantity() == 0 && !startingBox(box))
                    firstOrderShelvedOn = autoPlayer.DaysEnded();
    }
    for (const DayLine& line : autoPlayer.Days())
        std::printf("%s\n", FormatDayLine(line).c_str());
    EXPECT_EQ(autoPlayer.Failure(), "");
    ASSERT_EQ(autoPlayer.DaysEnded(), 3);
    ASSERT_EQ(autoPlayer.Days().size(), 3u);
    EXPECT_GT(shelvedMost, 0) << "the boxes went onto the shelves";
    const std::vector<DayLine>& days = autoPlayer.Days();
    money::Decimal revenue;
    money::Decimal spending;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0)
            EXPECT_EQ(days[i].day, days[i - 1].day + 1);
        revenue += days[i].revenue;
        spending += days[i].spending;
    }
    // Ordered boxes arrived and went onto the shelves, and the store sold on later days.
    ASSERT_GE(firstOrderShelvedOn, 0) << "no ordered box was shelved";
    ASSERT_LT(firstOrderShelvedOn, 2);
    std::int32_t soldLater = 0;
    for (std::size_t i = static_cast<std::size_t>(firstOrderShelvedOn) + 1; i < days.size(); ++i)
        soldLater += days[i].itemsSold;
    EXPECT_GT(soldLater, 0);
    EXPECT_GT(revenue, money::Decimal());
    EXPECT_GT(spending, money::Decimal()) << "stock was ordered";
    // The balance is the opening balance plus each day's revenue minus its spending.
    const DayLine& first = days.front();
    const money::Decimal opening = first.balance - first.revenue + first.spending;
    EXPECT_EQ(days.back().balance, opening + revenue - spending);
    EXPECT_EQ(DataManager::Instance()->PlayerMoney(), days.back().balance);
    // Every emptied box went into the trash can.
    EXPECT_EQ(EmptyBoxes(), 0);
    // What is on the shelves sells just under its market price, which the panel shows to
    // the cent.
    const money::Decimal twoCents = money::Decimal(2) / money::Decimal(100);
    for (const Shelf* shelf : game.Scene().FindObjectsOfType<Shelf>()) {
        if (!shelf->Product() || shelf->Quantity() == 0)
            continue;
        const Product& product = *shelf->Product();
        const money::Decimal price = DataManager::Instance()->GetCustomProductPrice(product);
        EXPECT_LT(price, product.CalculateMarketPrice()) << product.Name();
        EXPECT_GE(price, product.CalculateMarketPrice() - twoCents) << product.Name();
    }
}

// Rich enough and at level 7, the player buys both rooms on the order computer, and the
// licence that brings products to the chest freezer, which stands empty until then.
TEST_F(AutoPlayerDays, ARichPlayerBuysTheRoomsAndTheLicenceForAnEmptyUnit) {
    Start();
    DataManager& data = *DataManager::Instance();
    data.SetPlayerMoney(money::Decimal(20000));
    data.AddExperience(60);
    ASSERT_GE(data.Data().CurrentLevel, 7);
    const License* frozen = nullptr;
    for (const auto& licence : data.LicenseDB())
        if (licence && licence->Name() == "Frozen Aisle")
            frozen = licence.get();
    ASSERT_NE(frozen, nullptr);
    AutoPlayer autoPlayer(game.Scene(), *script,
                          testing_support::HeadlessGame::defaultFrameSeconds);
    for (int frame = 0; frame < 144 * 50 && autoPlayer.Failure().empty() &&
                        (data.Data().ExpansionLevel < 2 || !frozen->CheckPurchased());
         ++frame) {
        autoPlayer.BeforeFrame();
        game.Step(1);
    }
    EXPECT_EQ(autoPlayer.Failure(), "");
    EXPECT_EQ(data.Data().ExpansionLevel, 2);
    EXPECT_TRUE(frozen->CheckPurchased());
    // 5000 and 12000 for the rooms, 1200 for the licence, the rest on stock: the reserve
    // stays.
    EXPECT_LE(data.PlayerMoney(), money::Decimal(20000 - 5000 - 12000 - 1200));
    EXPECT_GE(data.PlayerMoney(), money::Decimal(0));
}

// A small shelf lying where deliveries arrive is carried to the back wall, turned to face
// the store and put down, where customers can shop at it.
TEST_F(AutoPlayerDays, ADeliveredShelfIsPutDownAgainstTheBackWallFacingTheStore) {
    const glm::vec3 delivered(-1.9f, 0.0f, 2.6f);  // beside the delivery point
    Start({{1, {delivered, 90.0f}}});
    ShelvingUnit* shelf = nullptr;
    for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>()) {
        const glm::vec3 at = unit->GetTransform().Position();
        if (std::abs(at.x - delivered.x) < 0.5f && std::abs(at.z - delivered.z) < 0.5f)
            shelf = unit;
    }
    ASSERT_NE(shelf, nullptr);
    const engine::Ref<ShelvingUnit> piece(shelf);
    AutoPlayer autoPlayer(game.Scene(), *script,
                          testing_support::HeadlessGame::defaultFrameSeconds);
    const PlayerController* player = game.Scene().FindObjectOfType<PlayerController>();
    for (int frame = 0; frame < 60 * 50 && autoPlayer.Failure().empty() &&
                        (piece->GetTransform().Position().z < 8.5f || piece->IsMoving() ||
                         player->CurrentState() != PlayerController::State::Free);
         ++frame) {
        autoPlayer.BeforeFrame();
        game.Step(1);
    }
    ASSERT_TRUE(piece);
    EXPECT_EQ(autoPlayer.Failure(), "");
    EXPECT_FALSE(piece->IsMoving());
    EXPECT_GT(piece->GetTransform().Position().z, 8.5f);
    EXPECT_EQ(piece->CurrentDirection(), Furniture::Direction::South);
    EXPECT_LT(piece->Front().z, piece->GetTransform().Position().z) << "faces into the store";
    EXPECT_TRUE(StoreManager::Instance()->IsRegistered(*piece));
}

// Hands walking the player to a spot and looking at a target, a frame at a time; the
// longest single step and whether it arrived near `spot`; eachStep sees every position.
struct WalkedThere {
    float longestStep = 0.0f;
    float missedBy = 0.0f;  // from the spot [m]
    int frames = 0;
};

WalkedThere WalkThere(testing_support::HeadlessGame& game, Hands& hands, PlayerController& player,
                      const glm::vec3& target, const glm::vec3& standFrom, const float distance,
                      const glm::vec3& spot,
                      const std::function<void(const glm::vec3&)>& eachStep = {}) {
    hands.StandAndLook(player, target, standFrom, distance);
    WalkedThere walked;
    glm::vec3 was = player.GetTransform().Position();
    for (; walked.frames < 60 * 20 && (hands.OnTheWay() || hands.PendingFrames() > 0);
         ++walked.frames) {
        if (hands.OnTheWay())
            hands.Steer(player);
        else
            hands.FramePassed();
        game.Step(1);
        const glm::vec3 now = player.GetTransform().Position();
        walked.longestStep = std::max(walked.longestStep, glm::length(now - was));
        if (eachStep)
            eachStep(now);
        was = now;
    }
    glm::vec3 off = player.GetTransform().Position() - spot;
    off.y = 0.0f;
    walked.missedBy = glm::length(off);
    return walked;
}

// Walking, the hands take the player across the shop with the movement key and the mouse,
// round the shelves on the navigation surface's path, a step a frame, and look at the
// target on arrival.
TEST_F(AutoPlayerDays, WalkingHandsGoRoundTheShelvesAndLookAtTheTarget) {
    Start();
    PlayerController& player = *game.Scene().FindObjectOfType<PlayerController>();
    game.Step(80);  // the store stands and fades in
    Hands hands(*script, testing_support::HeadlessGame::defaultFrameSeconds);
    hands.SetWalking(true);
    player.GetTransform().SetPosition({-1.2f, 0.0f, 3.5f});  // in front of the wide shelf
    game.Step(2);
    const glm::vec3 target(-1.2f, 1.0f, 8.2f);  // behind it
    const glm::vec3 destination(-1.2f, 0.0f, 9.4f);
    float widest = 0.0f;  // from the straight line through the shelf [m]
    const WalkedThere walked = WalkThere(
        game, hands, player, target, {0.0f, 0.0f, 1.0f}, 1.2f, destination,
        [&](const glm::vec3& now) { widest = std::max(widest, std::abs(now.x - destination.x)); });
    EXPECT_FALSE(hands.OnTheWay());
    EXPECT_LT(walked.missedBy, 0.3f);
    EXPECT_LT(walked.longestStep, 0.3f) << "walked, not placed";
    EXPECT_GT(widest, 0.8f) << "went round the shelf";
    EXPECT_GT(walked.frames, 45) << "six metres and more at 7.5 m/s";
    // On arrival it faces the target and looks down at it.
    glm::vec3 forward = player.GetTransform().Forward();
    forward.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(forward), glm::vec3(0.0f, 0.0f, -1.0f)), 0.95f);
    EXPECT_GT(player.RotationX(), 10.0f);
}

// From behind the counter to the wide shelf and back, the whole way on foot: the hands are
// never left to place the player.
TEST_F(AutoPlayerDays, TheCounterToAShelfAndBackIsWalkedNotPlaced) {
    Start();
    PlayerController& player = *game.Scene().FindObjectOfType<PlayerController>();
    game.Step(80);
    Hands hands(*script, testing_support::HeadlessGame::defaultFrameSeconds);
    const glm::vec3 counterTop(4.4f, 0.9f, 2.6f);
    const glm::vec3 cashier(5.25f, 0.0f, 2.6f);  // where the one serving stands
    player.GetTransform().SetPosition(cashier);
    game.Step(2);
    const ShelvingUnit* wide = nullptr;
    for (const ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>())
        if (glm::length(unit->GetTransform().Position() - glm::vec3(-1.2f, 0.0f, 5.5f)) < 0.1f)
            wide = unit;
    ASSERT_NE(wide, nullptr);
    glm::vec3 front = wide->Front() - wide->GetTransform().Position();
    front.y = 0.0f;
    const glm::vec3 shelfSpot = wide->GetTransform().Position() + glm::normalize(front) * 1.2f;
    const WalkedThere there =
        WalkThere(game, hands, player, wide->GetTransform().Position() + glm::vec3(0, 1, 0), front,
                  1.2f, shelfSpot);
    const WalkedThere back =
        WalkThere(game, hands, player, counterTop, cashier - counterTop, 0.85f, cashier);
    EXPECT_EQ(hands.Placements(), 0);
    for (const WalkedThere& walk : {there, back}) {
        EXPECT_LT(walk.longestStep, 0.3f) << "walked, not placed";
        EXPECT_LT(walk.missedBy, 0.5f);
        EXPECT_GT(walk.frames, 40) << "six metres and more at 7.5 m/s";
    }
}

// Boxes lying about are not on the navigation surface: from a pocket they close on three
// sides, the walk finds its way out and round them on foot.
TEST_F(AutoPlayerDays, BoxesAroundThePlayerAreWalkedRound) {
    Start();
    PlayerController& player = *game.Scene().FindObjectOfType<PlayerController>();
    game.Step(80);
    Hands hands(*script, testing_support::HeadlessGame::defaultFrameSeconds);
    std::vector<Box*> boxes = game.Scene().FindObjectsOfType<Box>();
    ASSERT_GE(boxes.size(), 3u);
    const glm::vec3 pocket[] = {{-3.7f, 0.0f, 1.3f}, {-3.05f, 0.0f, 1.85f}, {-2.4f, 0.0f, 1.3f}};
    for (std::size_t i = 0; i < 3; ++i)
        boxes[i]->GetTransform().SetPosition(pocket[i]);
    player.GetTransform().SetPosition({-3.05f, 0.0f, 1.2f});
    game.Step(30);  // the boxes settle
    const glm::vec3 spot(-3.05f, 0.0f, 3.4f);
    const WalkedThere walked = WalkThere(game, hands, player, spot + glm::vec3(0.0f, 0.5f, 1.2f),
                                         {0.0f, 0.0f, -1.0f}, 1.2f, spot);
    EXPECT_EQ(hands.Placements(), 0);
    EXPECT_LT(walked.longestStep, 0.3f);
    EXPECT_LT(walked.missedBy, 0.5f);
}

}  // namespace
}  // namespace game
