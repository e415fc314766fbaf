// Furniture: every catalog piece is a template of its name; pieces of a product section
// carry shelves whose rooms take that section's products; cold cabinets have doors that
// open outwards.
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/content/furniture_templates.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

using testing::DesignerLibrary;
using Shape = FurnitureModel::Shape;

// The fixture gives each test a scene of its own, so pieces built by one test are not there in the
// next. Within a test the pieces pile up in that scene, which is why the checks start from the
// piece just made and not from the scene.
class FurnitureTemplatesTest : public ::testing::Test {
protected:
    engine::SceneObject& Make(const FurnitureRecord& record) {
        const engine::Template* recipe = DesignerLibrary().Furniture(record.FurnitureID());
        EXPECT_NE(recipe, nullptr) << record.Name();
        return scene.Instantiate(*recipe);
    }
    // Looks at direct children only, so a shelf's own children, such as its price tag, are not
    // searched. The rfind with start 0 can match only at the front of the name, which makes it a
    // prefix test. Shelves come back in child order, and the stacking check relies on that order.
    static std::vector<engine::SceneObject*> Shelves(const engine::SceneObject& piece) {
        std::vector<engine::SceneObject*> shelves;
        for (const engine::Transform* child : piece.GetTransform().Children()) {
            if (child->GetSceneObject().Name().rfind("Shelf ", 0) == 0)
                shelves.push_back(&child->GetSceneObject());
        }
        return shelves;
    }
    // The shelf's box in world space. The centre goes through the shelf's transform but the size
    // does not, so the result holds for shelves that are neither turned nor scaled. Bounds takes
    // half the size: a room 0.4 high on a shelf at y = 1.0 has its centre at 1.2 and spans 1.0 to
    // 1.4. The shelf must have a BoxCollider.
    static engine::Bounds RoomOf(const engine::SceneObject& shelf) {
        const auto* volume = shelf.GetComponent<engine::BoxCollider>();
        const glm::vec3 center = shelf.GetTransform().TransformPoint(volume->Center());
        return {center, volume->Size() * 0.5f};
    }
    engine::Scene scene;
};

TEST_F(FurnitureTemplatesTest, EveryRecordIsATemplateOfItsNameCoveredByOneColliderOfItsSize) {
    const auto& records = DesignerLibrary().Catalog().furniture;
    // With an empty catalog the loop below would pass without checking anything.
    ASSERT_FALSE(records.empty());
    for (const auto& record : records) {
        SCOPED_TRACE(record->Name());
        engine::SceneObject& piece = Make(*record);
        const glm::vec3 size = record->Model().size;
        EXPECT_EQ(piece.Name(), record->Name());
        EXPECT_EQ(piece.Layer(), DesignerLibrary().Layers().interactable);
        ASSERT_NE(piece.GetComponent<engine::MeshRenderer>(), nullptr) << "the body to swap";
        const auto* collider = piece.GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->Size(), size);
        // The piece's origin lies at the middle of its base, so a piece 2.0 high has its
        // collider's centre at y = 1.0.
        EXPECT_EQ(collider->Center(), glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        // What the player sees of the closed piece stays inside its collider.
        const engine::Bounds shown = testing::RenderedBounds(piece);
        // Compares all three axes at once, with 0.005 of slack. For a piece 1.2 wide nothing may
        // show beyond x = -0.605 here, or x = 0.605 in the check of the far corner.
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(
            shown.Min(), glm::vec3(-size.x, 0, -size.z) * 0.5f - glm::vec3(0.005f))));
        EXPECT_TRUE(glm::all(glm::lessThanEqual(
            shown.Max(), glm::vec3(size.x * 0.5f, size.y, size.z * 0.5f) + glm::vec3(0.005f))));
    }
}

TEST_F(FurnitureTemplatesTest,
       ShelvesAreNamedBottomUpOnTheShelfLayerWithTriggerRoomsInsideThePiece) {
    for (const auto& record : DesignerLibrary().Catalog().furniture) {
        SCOPED_TRACE(record->Name());
        engine::SceneObject& piece = Make(*record);
        const std::vector<engine::SceneObject*> shelves = Shelves(piece);
        // A General piece must have no shelves at all, whatever shelf count its model gives.
        const bool holdsProducts = record->Section() != Section::General;
        ASSERT_EQ(shelves.size(), holdsProducts ? std::size_t(record->Model().shelves) : 0u);
        const glm::vec3 size = record->Model().size;
        const engine::Bounds whole = engine::Bounds::FromMinMax(
            {-size.x * 0.5f, 0.0f, -size.z * 0.5f}, {size.x * 0.5f, size.y, size.z * 0.5f});
        for (std::size_t i = 0; i < shelves.size(); ++i) {
            const engine::SceneObject& shelf = *shelves[i];
            // Ties the child order to the names: index i must be the shelf that ShelfName gives
            // for i, so i - 1 below is the one before it in the naming.
            EXPECT_EQ(shelf.Name(), ShelfName(i));
            EXPECT_EQ(shelf.Layer(), DesignerLibrary().Layers().shelf);
            const auto* volume = shelf.GetComponent<engine::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->IsTrigger());
            // The room's origin is its bottom centre, where the item grid starts.
            EXPECT_EQ(volume->Center(), glm::vec3(0.0f, volume->Size().y * 0.5f, 0.0f));
            const engine::Bounds room = RoomOf(shelf);
            EXPECT_TRUE(whole.Contains(room.Min()) && whole.Contains(room.Max()));
            // The first shelf has none before it to compare with, and freezers are exempt from the
            // stacking rule. Elsewhere a room may start where the previous one ends but not lower;
            // 1e-4 absorbs float rounding.
            if (i > 0 && record->Model().shape != Shape::Freezer) {
                EXPECT_GE(room.Min().y, RoomOf(*shelves[i - 1]).Max().y - 1e-4f) << "stacked";
            }
            const engine::Transform* tag = shelf.GetTransform().Find("Price Tag");
            ASSERT_NE(tag, nullptr);
            // The front of a piece is +z, so the tag must not sit behind the front plane of the
            // room it belongs to.
            EXPECT_GE(tag->Position().z, room.Max().z - 1e-4f) << "on the front";
        }
    }
}

TEST_F(FurnitureTemplatesTest, EveryShelfOfASectionTakesEveryProductOfThatSection) {
    for (const auto& record : DesignerLibrary().Catalog().furniture) {
        if (record->Section() == Section::General)
            continue;
        engine::SceneObject& piece = Make(*record);
        for (const engine::SceneObject* shelf : Shelves(piece)) {
            const glm::vec3 room = shelf->GetComponent<engine::BoxCollider>()->Size();
            for (const auto& product : DesignerLibrary().Catalog().products) {
                if (product->Section() != record->Section())
                    continue;
                // The fit is a count along each axis, and one zero means that not a single item
                // fits: 5 by 2 by 0 is an empty shelf. The message names the product, piece and
                // shelf, because one test covers every pairing.
                const FitCount fit = product->FitOnContainer(room);
                EXPECT_TRUE(fit.x > 0 && fit.y > 0 && fit.z > 0)
                    << product->Name() << " on " << record->Name() << " " << shelf->Name();
            }
        }
    }
}

TEST_F(FurnitureTemplatesTest, FridgeDoorsSwingOutToTheFrontAboutTheirOuterEdges) {
    // Counted so that a catalog without fridges fails at the end instead of passing with no door
    // checked.
    int fridges = 0;
    for (const auto& record : DesignerLibrary().Catalog().furniture) {
        if (record->Model().shape != Shape::Fridge)
            continue;
        ++fridges;
        SCOPED_TRACE(record->Name());
        engine::SceneObject& piece = Make(*record);
        const glm::vec3 size = record->Model().size;
        engine::Transform* left = piece.GetTransform().Find("Door Left");
        ASSERT_NE(left, nullptr);
        engine::Transform* right = piece.GetTransform().Find("Door Right");
        // The right door must be there exactly when the width reaches 1.2, and must be missing
        // below it. The left door is required at any width.
        EXPECT_EQ(right != nullptr, size.x >= 1.2f) << "two doors on wide fridges";
        // The left door hangs at the +x edge and reaches towards -x; a yaw of 90 turns -x into +z,
        // out to the front. The right door is its mirror image and needs -90. On a narrow fridge
        // the right entry is null and is skipped.
        for (auto [door, yaw] : {std::pair{left, 90.0f}, std::pair{right, -90.0f}}) {
            if (!door)
                continue;
            const engine::Bounds closed = testing::RenderedBounds(door->GetSceneObject());
            // For a fridge 0.6 deep the front is at z = 0.3: the closed door may reach back to
            // 0.25 at most, and once open it must extend past 0.6.
            EXPECT_GE(closed.Min().z, size.z * 0.5f - 0.05f) << "closes the front";
            door->SetLocalEulerAngles({0.0f, yaw, 0.0f});
            const engine::Bounds open = testing::RenderedBounds(door->GetSceneObject());
            EXPECT_GE(open.Min().z, size.z * 0.5f - 0.05f) << "swung out, not in";
            EXPECT_GT(open.Max().z, size.z * 0.5f + 0.3f);
            // It turns about the edge on its own side.
            EXPECT_GT(open.center.x * (yaw > 0 ? 1.0f : -1.0f), size.x * 0.5f - 0.1f);
        }
    }
    EXPECT_GT(fridges, 0);
}

TEST_F(FurnitureTemplatesTest, FreezerLidsSlideOverEachOtherToUncoverTheirOwnHalf) {
    for (const auto& record : DesignerLibrary().Catalog().furniture) {
        if (record->Model().shape != Shape::Freezer)
            continue;
        SCOPED_TRACE(record->Name());
        engine::SceneObject& piece = Make(*record);
        const float halfWidth = record->Model().size.x * 0.5f;
        // The slide distance comes from the same layout function that gives the open offset for
        // the model, so the test follows a changed layout without a number of its own.
        const float offset = LayOutFurniture(record->Model()).openOffset;
        engine::Transform* left = piece.GetTransform().Find("Door Left");
        engine::Transform* right = piece.GetTransform().Find("Door Right");
        ASSERT_TRUE(left && right);
        // Both lids have local x = 0 when closed, although they cover different halves. Their
        // sideways place is therefore in what they render, not in the transform, and a slide is a
        // plain offset from zero.
        EXPECT_EQ(left->LocalPosition().x, 0.0f) << "closed at x = 0";
        EXPECT_EQ(right->LocalPosition().x, 0.0f);
        EXPECT_GT(testing::RenderedBounds(left->GetSceneObject()).center.x, 0.0f) << "left is +x";

        // The left lid slides towards -x by the offset. It must clear its own half, up to 0.03
        // past the middle, without sticking out beyond the far side of the freezer.
        left->SetLocalPosition(left->LocalPosition() + glm::vec3(-offset, 0, 0));
        const engine::Bounds leftOpen = testing::RenderedBounds(left->GetSceneObject());
        EXPECT_LE(leftOpen.Max().x, 0.03f);
        EXPECT_GE(leftOpen.Min().x, -halfWidth);
        // Closes the left lid again before the right one moves. The height comparison at the end
        // uses the bounds already taken while each lid was open.
        left->SetLocalPosition(left->LocalPosition() + glm::vec3(offset, 0, 0));

        right->SetLocalPosition(right->LocalPosition() + glm::vec3(offset, 0, 0));
        const engine::Bounds rightOpen = testing::RenderedBounds(right->GetSceneObject());
        EXPECT_GE(rightOpen.Min().x, -0.03f);
        EXPECT_LE(rightOpen.Max().x, halfWidth);
        // The lids run on rails of their own, one above the other.
        EXPECT_TRUE(leftOpen.Min().y >= rightOpen.Max().y - 1e-4f ||
                    rightOpen.Min().y >= leftOpen.Max().y - 1e-4f);
    }
}

}  // namespace
}  // namespace game
