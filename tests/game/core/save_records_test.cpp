// The save records: emptiness, the exact float conversions, and the empty state.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/core/game_data.h"

namespace game {
namespace {

// The four cases cover every zero and non-zero pairing of the two numbers; {7, 3} is the one
// pairing that counts as holding something.
struct EmptinessCase {
    std::int32_t productId;
    std::int32_t quantity;
    bool empty;
};

class EmptinessTest : public ::testing::TestWithParam<EmptinessCase> {};

TEST_P(EmptinessTest, ShelvesAndBoxesAreEmptyWithoutProductOrWithoutItems) {
    const EmptinessCase& c = GetParam();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((ShelfData{c.productId, c.quantity}.IsEmpty()), c.empty);
    BoxData box;
    box.ProductID = c.productId;
    box.Quantity = c.quantity;
    EXPECT_EQ(box.IsEmpty(), c.empty);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptinessTest,
                         ::testing::Values(EmptinessCase{0, 0, true},  // never assigned
                                           EmptinessCase{7, 0, true},  // knows its product
                                           EmptinessCase{0, 3, true},  // items but no product
                                           EmptinessCase{7, 3, false}));

TEST(LocationTest, GivesBackExactlyTheComponentsItWasMadeFrom) {
    // Three extremes of float: a zero with a sign, a value so small that it is stored as the
    // smallest subnormal, and the largest finite value.
    const glm::vec3 position(-0.0f, 1e-45f, 3.4028235e38f);
    const glm::vec3 back = Location(position).ToVector3();
    // The bits are compared because -0.0f == 0.0f holds, so a lost sign would pass a comparison by
    // value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.x), std::bit_cast<std::uint32_t>(position.x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.y), std::bit_cast<std::uint32_t>(position.y));
    EXPECT_EQ(back.z, position.z);
}

TEST(OrientationTest, GivesBackExactlyTheComponentsItWasMadeFromWithoutNormalising) {
    glm::quat rotation;
    rotation.x = 0.1f;
    rotation.y = -0.2f;
    rotation.z = 0.3f;
    rotation.w = 2.0f;  // not a unit quaternion: still copied as it is
    // Normalising would show up clearly: the squares add up to 0.01 + 0.04 + 0.09 + 4 = 4.14, so w
    // would become about 0.98 instead of 2.
    const Orientation saved(rotation);
    EXPECT_EQ(saved.X, 0.1f);
    EXPECT_EQ(saved.W, 2.0f);
    const glm::quat back = saved.ToQuaternion();
    EXPECT_EQ(back.x, rotation.x);
    EXPECT_EQ(back.y, rotation.y);
    EXPECT_EQ(back.z, rotation.z);
    EXPECT_EQ(back.w, rotation.w);
}

TEST(GameDataTest, StartsEmptyWithEveryReferenceNullAndEveryNumberZero) {
    // No braces here, so the zeros and nulls checked below must come from GameData's own
    // initialisation.
    const GameData data;
    EXPECT_FALSE(data.StoreName.has_value());
    EXPECT_TRUE(data.PlayerMoney.IsZero());
    EXPECT_EQ(data.CurrentLevel, 0);
    EXPECT_EQ(data.TotalDays, 0);
    EXPECT_FALSE(data.SavedFurnitures.has_value());
    EXPECT_FALSE(data.SavedBoxes.has_value());
    EXPECT_FALSE(data.CustomPrices.has_value());
    EXPECT_FALSE(data.LicensedProducts.has_value());
    EXPECT_EQ(data.CurrentSummary, nullptr);
    EXPECT_EQ(data.CurrentMission, nullptr);
}

}  // namespace
}  // namespace game
