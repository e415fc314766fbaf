// The packaging the game prints for itself: one atlas, a cell of its own for every product,
// and item meshes that read their print from their own product's cell.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/text/font_locator.h"
#include "game/content/label_atlas.h"
#include "game/core/product.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

// The pixels of a cell's left design, as bytes.
std::vector<std::uint8_t> DesignPixels(const LabelAtlas& atlas, const LabelCell& cell) {
    const engine::Image& image = atlas.Pixels();
    const int x0 = int(cell.min.x * float(image.width) + 0.5f);
    const int y0 = int(cell.min.y * float(image.height) + 0.5f);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < LabelAtlas::DesignHeight; ++y)
        for (int x = 0; x < LabelAtlas::DesignWidth; ++x) {
            const glm::u8vec4 p = image.At(x0 + x, y0 + y);
            bytes.insert(bytes.end(), {p.r, p.g, p.b});
        }
    return bytes;
}

TEST(LabelAtlasTest, EveryDesignHasItsOwnCellAndTheNameChangesItsPicture) {
    const glm::vec4 blue(0.2f, 0.4f, 0.8f, 1.0f);
    const glm::vec4 red(0.8f, 0.1f, 0.1f, 1.0f);
    const std::vector<LabelDesign> designs = {
        {"Whole Milk", blue, red}, {"Skimmed Milk", blue, red}, {"Whole Milk", red, blue}};
    for (const bool withFont : {true, false}) {
        SCOPED_TRACE(withFont ? "with the font" : "without a font");
        const std::shared_ptr<engine::Font> font =
            withFont ? engine::GameFont(engine::FontWeight::Bold) : nullptr;
        if (withFont && !font)
            GTEST_SKIP() << "the game's font is not installed";
        const LabelAtlas atlas = LabelAtlas::Draw(designs, font.get());
        std::vector<std::vector<std::uint8_t>> pictures;
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const LabelCell cell = atlas.Cell(i);
            ASSERT_TRUE(cell.Valid());
            EXPECT_GE(cell.min.x, 0.0f);
            EXPECT_LE(cell.max.y, 1.0f);
            pictures.push_back(DesignPixels(atlas, cell));
        }
        EXPECT_FALSE(atlas.Cell(designs.size()).Valid());
        // Same colours, another name: only the print tells them apart.
        if (withFont)
            EXPECT_NE(pictures[0], pictures[1]);
        EXPECT_NE(pictures[0], pictures[2]);
        const engine::Image& image = atlas.Pixels();
        const glm::vec2 plain = atlas.PlainUv();
        EXPECT_EQ(image.At(int(plain.x * float(image.width)), int(plain.y * float(image.height))),
                  glm::u8vec4(255));
    }
}

TEST(LabelAtlasTest, EveryProductsItemsPrintFromACellNoOtherProductUses) {
    engine::Scene scene;
    const TemplateLibrary& library = testing::DesignerLibrary();
    ASSERT_TRUE(library.Materials().labels->MainTexture());
    std::vector<std::pair<glm::vec2, glm::vec2>> cells;
    for (const auto& product : library.Catalog().products) {
        SCOPED_TRACE(product->Name());
        const engine::MeshPtr mesh = library.ItemMesh(product->ProductID());
        ASSERT_TRUE(mesh);
        const engine::SceneObject& item =
            scene.Instantiate(*library.ItemModel(product->ProductID()));
        EXPECT_EQ(item.GetComponent<engine::MeshRenderer>()->SharedMaterial(),
                  library.Materials().labels);
        glm::vec2 low(2.0f);
        glm::vec2 high(-1.0f);
        const glm::vec2 plain = mesh->Vertices().front().uv;
        for (const engine::Vertex& vertex : mesh->Vertices()) {
            if (vertex.uv == plain)
                continue;
            low = glm::min(low, vertex.uv);
            high = glm::max(high, vertex.uv);
        }
        ASSERT_LT(low.x, high.x) << "printed";
        for (const auto& [otherLow, otherHigh] : cells) {
            const bool apart = high.x <= otherLow.x || otherHigh.x <= low.x ||
                               high.y <= otherLow.y || otherHigh.y <= low.y;
            EXPECT_TRUE(apart) << "shares print with another product";
        }
        cells.emplace_back(low, high);
    }
}

}  // namespace
}  // namespace game
