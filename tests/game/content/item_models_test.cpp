// Every product's item model shows exactly the size the shelves and boxes lay it out by.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/core/product.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

using testing::DesignerLibrary;

TEST(ItemModelsTest, EveryProductHasAnItemModelStandingOnItsBaseWithBoundsOfItsSize) {
    engine::Scene scene;
    const TemplateLibrary& library = DesignerLibrary();
    ASSERT_FALSE(library.Catalog().products.empty());
    for (const auto& product : library.Catalog().products) {
        SCOPED_TRACE(product->Name());
        const engine::Template* model = library.ItemModel(product->ProductID());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Name(), product->Name());

        // Placed away from the origin, so the bounds match only if the model follows its position
        // and has its origin at the middle of its base. An item of size 0.1 by 0.2 by 0.1 must
        // span x 1.95 to 2.05, y 1.0 to 1.2 and z -3.05 to -2.95.
        engine::SceneObject& item = scene.Instantiate(*model, {2.0f, 1.0f, -3.0f});
        const glm::vec3 size = product->Size();
        const glm::vec3 base(2.0f, 1.0f, -3.0f);
        EXPECT_TRUE(testing::SameBox(testing::RenderedBounds(item),
                                     base + glm::vec3(-size.x, 0.0f, -size.z) * 0.5f,
                                     base + glm::vec3(size.x * 0.5f, size.y, size.z * 0.5f)))
            << "bounds " << testing::RenderedBounds(item).Size().x << " x "
            << testing::RenderedBounds(item).Size().y << " x "
            << testing::RenderedBounds(item).Size().z;
    }
}

TEST(ItemModelsTest, ItemsOfOneProductShareOneMeshAndEveryItemTheSameMaterial) {
    engine::Scene scene;
    const TemplateLibrary& library = DesignerLibrary();
    const auto& products = library.Catalog().products;
    // Two different products are needed below; the ASSERT stops the test before products[1] is
    // read from a shorter list.
    ASSERT_GE(products.size(), 2u);
    const engine::Template& milk = *library.ItemModel(products[0]->ProductID());
    const engine::Template& other = *library.ItemModel(products[1]->ProductID());
    // The first two items come from one template and the third from another. The checks compare
    // pointers, so an equal copy of a mesh or material would not pass as shared.
    const auto* first = scene.Instantiate(milk).GetComponent<engine::MeshRenderer>();
    const auto* second = scene.Instantiate(milk).GetComponent<engine::MeshRenderer>();
    const auto* third = scene.Instantiate(other).GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->SharedMesh(), second->SharedMesh());
    EXPECT_NE(first->SharedMesh(), third->SharedMesh());
    // With one material for different products, whatever sets their looks apart has to come from
    // the mesh.
    EXPECT_EQ(first->SharedMaterial(), third->SharedMaterial());
}

// An id that is not in the catalog gives null, which callers can test for.
TEST(ItemModelsTest, AnUnknownProductHasNoItemModel) {
    EXPECT_EQ(DesignerLibrary().ItemModel(987654), nullptr);
}

}  // namespace
}  // namespace game
