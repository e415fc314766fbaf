// Behaviours attach through the library's hooks: each hook of a kind runs once per built
// object, in the order added, with the parts it needs, before any component is created.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/content/furniture_meshes.h"
#include "game/content/template_library.h"
#include "game/core/box_template.h"
#include "game/core/furniture_record.h"

namespace game {
namespace {

// Counts, when it is created, the children its object has by then.
class TreeWitness : public engine::Component {
public:
    // The pointer is borrowed: the counter must outlive the component's creation.
    explicit TreeWitness(int* seen) : seen(seen) {}
    void OnCreate() override { *seen = GetTransform().ChildCount(); }

private:
    int* seen;
};

// Builds the smallest catalog the hook tests need, in memory and without loading the designer's
// data. It has one box and one shelving unit with three shelves, and no products, which the test
// for missing names relies on.
TemplateCatalog SmallCatalog() {
    TemplateCatalog catalog;
    auto box = std::make_shared<BoxTemplate>();
    box->name = "TestBox";
    box->colliderSize = {0.41f, 0.31f, 0.31f};
    // The map key has to equal the template's own name, as the tests look the box up by it.
    catalog.boxes.emplace(box->name, box);
    FurnitureRecord::Fields shelf;
    shelf.furnitureId = 7;
    shelf.name = "Test Shelf";
    shelf.section = Section::Shelf;
    shelf.model.shape = FurnitureModel::Shape::Shelving;
    shelf.model.size = {1.0f, 1.6f, 0.5f};
    shelf.model.shelves = 3;
    catalog.furniture.push_back(std::make_shared<FurnitureRecord>(shelf));
    catalog.layers.interactable = 6;
    catalog.layers.shelf = 10;
    return catalog;
}

// Each test gets a fresh library, so hooks added in one test cannot run in another.
class TemplateHooksTest : public ::testing::Test {
protected:
    engine::Scene scene;
    TemplateLibrary library{SmallCatalog()};
};

TEST_F(TemplateHooksTest, BoxHooksAddedAfterTheTemplatesRunInOrderOncePerBoxWithItsLids) {
    std::vector<std::string> calls;
    library.Hooks().OnBox([&](engine::SceneObject& root, const BoxParts& parts) {
        calls.push_back("first " + root.Name());
        // A failed ASSERT returns from this lambda only, not from the test. It keeps the lines
        // below from dereferencing a null lid, and the test goes on to the comparison of calls.
        ASSERT_TRUE(parts.lidFront && parts.lidBack && parts.lidLeft && parts.lidRight);
        EXPECT_EQ(parts.lidFront->GetSceneObject().Name(), "Lid Front");
        EXPECT_EQ(parts.lidBack->GetSceneObject().Name(), "Lid Back");
        EXPECT_EQ(parts.lidLeft->GetSceneObject().Name(), "Lid Left");
        EXPECT_EQ(parts.lidRight->GetSceneObject().Name(), "Lid Right");
        EXPECT_EQ(parts.collider, root.GetComponent<engine::BoxCollider>());
        EXPECT_EQ(parts.record->name, "TestBox");
    });
    library.Hooks().OnBox([&](engine::SceneObject& root, const BoxParts&) {
        calls.push_back("second " + root.Name());
    });
    scene.Instantiate(*library.Box("TestBox"));
    scene.Instantiate(*library.Box("TestBox"));
    // The calls alternate because both hooks finish with one box before the next is built.
    // Grouping by hook would give first, first, second, second.
    EXPECT_EQ(calls, (std::vector<std::string>{"first TestBox", "second TestBox", "first TestBox",
                                               "second TestBox"}));
}

TEST_F(TemplateHooksTest, ABehaviourAddedByAHookIsCreatedOnlyOnceTheWholeTreeIsBuilt) {
    int childrenSeen = -1;
    library.Hooks().OnBox([&](engine::SceneObject& root, const BoxParts&) {
        root.AddComponent<TreeWitness>(&childrenSeen);
    });
    scene.Instantiate(*library.Box("TestBox"));
    // Four lids, four labels and one shadow make 9. A value of -1 would mean that the component
    // was never created, and a smaller count that it was created while children were still being
    // added.
    EXPECT_EQ(childrenSeen, 9) << "four lids, four labels and the contact shadow";
}

TEST_F(TemplateHooksTest, FurnitureHooksGetTheShelvesBottomUpWithTheirRoomsAndTags) {
    int calls = 0;
    library.Hooks().OnFurniture([&](engine::SceneObject& root, const FurnitureParts& parts) {
        ++calls;
        EXPECT_EQ(parts.record->FurnitureID(), 7);
        EXPECT_EQ(parts.collider, root.GetComponent<engine::BoxCollider>());
        EXPECT_NE(parts.mainRenderer, nullptr);
        EXPECT_NE(parts.movingMaterial, nullptr);
        // Moving parts need a material distinct from the body's, even on this unit, which has no
        // door.
        EXPECT_NE(parts.movingMaterial, parts.mainRenderer->SharedMaterial());
        EXPECT_EQ(parts.doorLeft, nullptr);
        ASSERT_EQ(parts.shelves.size(), 3u);
        // Starts below zero so that a lowest shelf at height 0 still passes. The comparison is
        // strict, so two shelves at the same height fail.
        float lastHeight = -1.0f;
        for (std::size_t i = 0; i < parts.shelves.size(); ++i) {
            const ShelfParts& shelf = parts.shelves[i];
            EXPECT_EQ(shelf.shelf->Name(), "Shelf " + std::to_string(i + 1));
            EXPECT_EQ(shelf.volume, shelf.shelf->GetComponent<engine::BoxCollider>());
            // The tag must be a direct child of its shelf; one nested deeper would have another
            // parent and fail.
            EXPECT_EQ(&shelf.priceTag->Parent()->GetSceneObject(), shelf.shelf);
            EXPECT_GT(shelf.shelf->GetTransform().LocalPosition().y, lastHeight);
            lastHeight = shelf.shelf->GetTransform().LocalPosition().y;
        }
    });
    scene.Instantiate(*library.Furniture(7));
    EXPECT_EQ(calls, 1);
}

// Text reads from its -z side; the tag faces out along +z.
TEST_F(TemplateHooksTest, PriceTagLabelsFaceOutAndTheirTextFitsThePlate) {
    std::vector<ShelfParts> shelves;
    library.Hooks().OnFurniture([&](engine::SceneObject&, const FurnitureParts& parts) {
        // The parts are copied out because the hook's argument is only relied on during the call.
        // The objects they point to live on in the scene, so the labels can be examined
        // afterwards.
        shelves.insert(shelves.end(), parts.shelves.begin(), parts.shelves.end());
    });
    scene.Instantiate(*library.Furniture(7));
    ASSERT_FALSE(shelves.empty());
    for (const ShelfParts& shelf : shelves) {
        ASSERT_NE(shelf.priceTagText, nullptr);
        engine::WorldText& label = *shelf.priceTagText;
        EXPECT_EQ(label.GetTransform().Parent(), shelf.priceTag);
        // Opposite directions give a dot product of -1. The limit of -0.99 allows a tilt of about
        // 8 degrees.
        EXPECT_LT(glm::dot(label.GetTransform().Forward(), shelf.priceTag->Forward()), -0.99f);
        // The samples run from the placeholder without values to a long text with two-digit counts
        // and a three-digit price, which is the hardest to fit.
        for (const char* text : {"[-/-] $--.--", "[7/16] $2.49", "[48/48] $129.99"}) {
            label.SetText(text);
            EXPECT_LE(label.Size().x, priceTagWidth - 0.01f) << text;
            EXPECT_LE(label.Size().y, priceTagHeight) << text;
            // Fitting the plate could be had by shrinking the text without end, so the size it is
            // shown at has a lower limit.
            EXPECT_GE(label.ShownFontSize(), 0.01f) << text << ": still readable";
        }
    }
}

TEST_F(TemplateHooksTest, TheTrashCanHookGetsTheLidWithItsTrigger) {
    int calls = 0;
    library.Hooks().OnTrashCan([&](engine::SceneObject& root, const TrashCanParts& parts) {
        ++calls;
        ASSERT_NE(parts.lid, nullptr);
        // Compared by address, so the hook must get the very lid that hangs under the root and not
        // another object of that name.
        EXPECT_EQ(&parts.lid->GetTransform(), root.GetTransform().Find("Lid"));
        ASSERT_NE(parts.lidTrigger, nullptr);
        EXPECT_TRUE(parts.lidTrigger->IsTrigger());
    });
    scene.Instantiate(library.TrashCan());
    EXPECT_EQ(calls, 1);
}

TEST_F(TemplateHooksTest, NamesTheCatalogLacksHaveNoTemplate) {
    EXPECT_EQ(library.Box("NoSuchBox"), nullptr);
    EXPECT_EQ(library.Furniture(99), nullptr);
    // The small catalog adds no products, so even a low id such as 1 has no model.
    EXPECT_EQ(library.ItemModel(1), nullptr);
}

}  // namespace
}  // namespace game
