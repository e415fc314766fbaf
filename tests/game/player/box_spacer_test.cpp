// Where restored boxes go: their saved place when it is free; otherwise the nearest free
// floor inside the store, then the next layer up; never inside another box.
#include "game/player/box_spacer.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

namespace game {
namespace {

const glm::vec3 size{0.5f, 0.4f, 0.4f};
const glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};
// 4 × 3 m of floor.
const engine::Bounds store{{0.0f, 1.5f, 0.0f}, {2.0f, 2.0f, 1.5f}};

bool Apart(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x >= size.x || d.y >= size.y || d.z >= size.z;
}

TEST(BoxSpacerTest, BoxesAtFreePlacesKeepThemExactly) {
    BoxSpacer placement(store);
    const glm::quat tilted = glm::angleAxis(0.3f, glm::vec3(0.0f, 1.0f, 0.0f));
    const struct {
        glm::vec3 at;
        glm::quat turn;
    } saved[] = {{{0.0f, 0.0f, 0.0f}, upright},
                 {{0.5f, 0.0f, 0.0f}, upright},  // side by side
                 {{0.0f, 0.4f, 0.0f}, upright},  // stacked
                 {{1.2f, 0.0f, 1.0f}, tilted},
                 {{9.0f, 3.0f, -7.0f}, tilted}};  // outside: kept
    for (const auto& box : saved) {
        const BoxSpacer::Placed placed = placement.Place(box.at, box.turn, size);
        EXPECT_FALSE(placed.moved);
        EXPECT_EQ(placed.position, box.at);
        EXPECT_EQ(placed.rotation, box.turn);
    }
}

TEST(BoxSpacerTest, BoxesSavedAtOnePointAreSetApartNearItOnTheFloorThenOnLayers) {
    BoxSpacer placement(store);
    const glm::vec3 point{1.0f, 0.0f, 0.5f};
    std::vector<glm::vec3> placed;
    for (int i = 0; i < 60; ++i) {
        const BoxSpacer::Placed box = placement.Place(point, upright, size);
        EXPECT_EQ(box.moved, i > 0);
        placed.push_back(box.position);
    }
    EXPECT_EQ(placed[0], point);
    // The next ones as near as the lattice allows: a step away.
    EXPECT_LT(glm::distance(placed[1], point), 0.8f);
    int onTheFloor = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const glm::vec3& at = placed[i];
        EXPECT_GE(at.x - size.x / 2, store.Min().x - 1e-4f) << i;
        EXPECT_LE(at.x + size.x / 2, store.Max().x + 1e-4f) << i;
        EXPECT_GE(at.z - size.z / 2, store.Min().z - 1e-4f) << i;
        EXPECT_LE(at.z + size.z / 2, store.Max().z + 1e-4f) << i;
        onTheFloor += at.y == 0.0f ? 1 : 0;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_TRUE(Apart(at, placed[j])) << i << " is inside " << j;
    }
    // 4 × 3 m holds some 25 of these boxes with room between them; the rest go a layer up.
    EXPECT_GE(onTheFloor, 20);
    EXPECT_LE(onTheFloor, 30);
    for (const glm::vec3& at : placed)
        EXPECT_TRUE(at.y == 0.0f || at.y >= size.y) << at.y;
}

// Boxes lie on and in shelves, so one saved inside a piece's bounds stays; boxes set apart
// keep out of the furniture.
TEST(BoxSpacerTest, BoxesSetApartKeepOutOfFurnitureThatBoxesSavedInItKeep) {
    BoxSpacer placement(store);
    const engine::Bounds shelf{{0.0f, 0.8f, 0.0f}, {1.0f, 0.8f, 0.5f}};
    placement.Block(shelf);
    const glm::vec3 onTheShelf{0.0f, 0.4f, 0.0f};
    EXPECT_FALSE(placement.Place(onTheShelf, upright, size).moved);
    for (int i = 0; i < 20; ++i) {
        const BoxSpacer::Placed box = placement.Place(onTheShelf, upright, size);
        ASSERT_TRUE(box.moved);
        const engine::Bounds at{box.position + glm::vec3(0.0f, size.y / 2, 0.0f), size * 0.5f};
        const glm::vec3 gapToShelf =
            glm::abs(at.center - shelf.center) - at.extents - shelf.extents;
        EXPECT_TRUE(gapToShelf.x >= -1e-4f || gapToShelf.y >= -1e-4f || gapToShelf.z >= -1e-4f)
            << i << " lies in the shelf";
    }
}

TEST(BoxSpacerTest, WithoutAStoreAreaBoxesAreSetApartAnywhereOnTheFloor) {
    BoxSpacer placement(std::nullopt);
    const glm::vec3 first = placement.Place({50.0f, 0.0f, 50.0f}, upright, size).position;
    const BoxSpacer::Placed second = placement.Place({50.0f, 0.0f, 50.0f}, upright, size);
    EXPECT_TRUE(second.moved);
    EXPECT_EQ(second.position.y, 0.0f);
    EXPECT_TRUE(Apart(first, second.position));
    EXPECT_LT(glm::distance(first, second.position), 0.8f);
}

}  // namespace
}  // namespace game
