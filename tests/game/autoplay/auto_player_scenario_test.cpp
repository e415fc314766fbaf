// The automatic player over two seeded headless days of the designer's store, through the
// scripted input alone: it shelves the starting boxes, opens, serves, ends each day at the
// summary and skips the night. The store's clock runs fast (ten game minutes a second).
#include <gtest/gtest.h>

#include <cstdio>

#include "game/autoplay/auto_player.h"
#include "game/autoplay/day_line.h"
#include "game/content/store_layout.h"
#include "game/core/data_manager.h"
#include "game/core/game_data.h"
#include "game/player/box.h"
#include "game/player/shelf.h"
#include "tests/support/store_harness.h"

namespace game {
namespace {

class AutoPlayerDays : public testing_support::StoreHarness {
protected:
    AutoPlayerDays() : StoreHarness(7) {}

    void Start() {
        StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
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
    std::int32_t InBoxes() {
        std::int32_t items = 0;
        for (const Box* box : game.Scene().FindObjectsOfType<Box>())
            items += box->Quantity();
        return items;
    }
};

TEST_F(AutoPlayerDays, TwoDaysAreShelvedServedSummarisedAndAddUpToTheCent) {
    Start();
    const std::int32_t boxedAtStart = InBoxes();
    ASSERT_GT(boxedAtStart, 0);
    AutoPlayer autoPlayer(game.Scene(), *script,
                          testing_support::HeadlessGame::defaultFrameSeconds);
    std::int32_t shelvedMost = 0;
    // Two days of 84 s and their nights skipped; three days' time is plenty.
    for (int frame = 0;
         frame < 3 * 144 * 50 && autoPlayer.DaysEnded() < 2 && autoPlayer.Failure().empty();
         ++frame) {
        autoPlayer.BeforeFrame();
        game.Step(1);
        shelvedMost = std::max(shelvedMost, OnShelves());
    }
    for (const DayLine& line : autoPlayer.Days())
        std::printf("%s\n", FormatDayLine(line).c_str());
    EXPECT_EQ(autoPlayer.Failure(), "");
    ASSERT_EQ(autoPlayer.DaysEnded(), 2);
    ASSERT_EQ(autoPlayer.Days().size(), 2u);
    EXPECT_GT(shelvedMost, 0) << "the boxes went onto the shelves";
    EXPECT_LT(InBoxes(), boxedAtStart);
    const DayLine& first = autoPlayer.Days()[0];
    const DayLine& second = autoPlayer.Days()[1];
    EXPECT_EQ(second.day, first.day + 1);
    EXPECT_GT(first.itemsSold + second.itemsSold, 0);
    EXPECT_GT(first.revenue + second.revenue, money::Decimal());
    // The balance is the opening balance plus each day's revenue minus its spending.
    const money::Decimal opening = first.balance - first.revenue + first.spending;
    EXPECT_EQ(second.balance,
              opening + first.revenue + second.revenue - first.spending - second.spending);
    EXPECT_EQ(DataManager::Instance()->PlayerMoney(), second.balance);
}

}  // namespace
}  // namespace game
