// The packaging the game prints for itself: one atlas, a cell of its own for every product,
// and item meshes that read their print from their own product's cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/text/font_locator.h"
#include "game/content/item_meshes.h"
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

// A cell away from the plain point, so that printed vertices tell themselves apart.
const LabelCell testCell{{0.25f, 0.5f}, {0.75f, 0.75f}};
const glm::vec2 plainPoint{0.01f, 0.01f};

bool InCell(const glm::vec2 uv) {
    return uv.x >= testCell.min.x && uv.x <= testCell.max.x && uv.y >= testCell.min.y &&
           uv.y <= testCell.max.y;
}

ProductModel ModelOf(const ProductModel::Shape shape, const glm::vec3 size) {
    ProductModel model;
    model.shape = shape;
    model.size = size;
    return model;
}

// Tubs in fridges and freezers, bags standing in a chest freezer and flat packs lying in it
// are mostly seen from above: their top shows one whole design, not a band colour.
TEST(LabelAtlasTest, PacksSeenFromAboveShowAWholeDesignOnTheirTop) {
    struct Pack {
        const char* name;
        ProductModel model;
    };
    const Pack packs[] = {
        {"ice cream tub", ModelOf(ProductModel::Shape::Tub, {0.15f, 0.12f, 0.15f})},
        {"yogurt pot", ModelOf(ProductModel::Shape::Tub, {0.11f, 0.09f, 0.11f})},
        {"bag of peas", ModelOf(ProductModel::Shape::Bag, {0.16f, 0.22f, 0.05f})},
        {"pizza", ModelOf(ProductModel::Shape::Box, {0.28f, 0.04f, 0.28f})},
    };
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.name);
        const engine::MeshPtr mesh = MakeItemMesh(pack.model, {testCell, plainPoint});
        ASSERT_TRUE(mesh);
        EXPECT_NEAR(mesh->LocalBounds().Max().y, pack.model.size.y, 1e-5f) << "stays its size";
        float top = 0.0f;
        for (const engine::Vertex& vertex : mesh->Vertices())
            top = std::max(top, vertex.position.y);
        glm::vec2 low(1.0f);
        glm::vec2 high(0.0f);
        for (const engine::Vertex& vertex : mesh->Vertices()) {
            if (vertex.normal.y < 0.9f || vertex.position.y < top - 1e-5f || !InCell(vertex.uv))
                continue;
            low = glm::min(low, vertex.uv);
            high = glm::max(high, vertex.uv);
        }
        // The cell's first design, all of it: half the cell's width, its full height.
        EXPECT_NEAR(low.x, testCell.min.x, 1e-4f);
        EXPECT_NEAR(high.x, testCell.At({0.5f, 0.0f}).x, 1e-4f);
        EXPECT_NEAR(low.y, testCell.min.y, 1e-4f);
        EXPECT_NEAR(high.y, testCell.max.y, 1e-4f);
    }
}

// A name squeezed to a third of its width does not read: on a face much taller than wide
// the design turns and runs up the pack; on a wide face it stays level.
TEST(LabelAtlasTest, OnATallNarrowFaceTheDesignRunsUpThePack) {
    struct Pack {
        const char* name;
        glm::vec3 size;
        bool turned;
    };
    const Pack packs[] = {
        {"spaghetti", {0.08f, 0.26f, 0.04f}, true},
        {"corn flakes", {0.19f, 0.28f, 0.07f}, false},
        {"tea", {0.13f, 0.08f, 0.07f}, false},
    };
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.name);
        const engine::MeshPtr mesh =
            MakeItemMesh(ModelOf(ProductModel::Shape::Box, pack.size), {testCell, plainPoint});
        ASSERT_TRUE(mesh);
        // The front's printed corners on its left edge, top and bottom.
        const engine::Vertex* upper = nullptr;
        const engine::Vertex* lower = nullptr;
        for (const engine::Vertex& vertex : mesh->Vertices()) {
            if (vertex.normal.z > -0.9f || !InCell(vertex.uv) ||
                vertex.position.x > -pack.size.x * 0.5f + 1e-5f)
                continue;
            if (!upper || vertex.position.y > upper->position.y)
                upper = &vertex;
            if (!lower || vertex.position.y < lower->position.y)
                lower = &vertex;
        }
        ASSERT_TRUE(upper && lower);
        const glm::vec2 step = upper->uv - lower->uv;
        if (pack.turned) {
            EXPECT_GT(step.x, 0.2f) << "the design's width runs up the face";
            EXPECT_NEAR(step.y, 0.0f, 1e-5f);
        } else {
            EXPECT_NEAR(step.x, 0.0f, 1e-5f);
            EXPECT_LT(step.y, -0.2f) << "the design's top is at the top";
        }
    }
}

// A round label shows each design where it faces the viewer, the front and the back, and
// the band's ground at the sides, where a name would only be foreshortened out of sight; a
// narrow can turns its design to run up it.
TEST(LabelAtlasTest, RoundLabelsShowTheirDesignFacingTheViewerAndTurnItOnNarrowCans) {
    struct Pack {
        const char* name;
        ProductModel::Shape shape;
        glm::vec3 size;
        bool turned;
    };
    const Pack packs[] = {
        {"soup can", ProductModel::Shape::Can, {0.075f, 0.11f, 0.075f}, false},
        {"cola bottle", ProductModel::Shape::Bottle, {0.09f, 0.3f, 0.09f}, false},
        {"deodorant", ProductModel::Shape::Can, {0.05f, 0.16f, 0.05f}, true},
    };
    const glm::vec2 ground = testCell.At({0.01f, 0.5f});
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.name);
        const engine::MeshPtr mesh =
            MakeItemMesh(ModelOf(pack.shape, pack.size), {testCell, plainPoint});
        ASSERT_TRUE(mesh);
        for (const float facing : {1.0f, -1.0f}) {
            SCOPED_TRACE(facing > 0.0f ? "front" : "back");
            // The printed corners straight ahead of a viewer on this side, top and bottom.
            const engine::Vertex* upper = nullptr;
            const engine::Vertex* lower = nullptr;
            int sides = 0;
            for (const engine::Vertex& vertex : mesh->Vertices()) {
                if (!InCell(vertex.uv))
                    continue;
                if (std::abs(vertex.normal.x) > 0.99f) {
                    EXPECT_EQ(vertex.uv, ground) << "a side of the label";
                    ++sides;
                }
                if (vertex.normal.z * facing < 0.99f)
                    continue;
                if (!upper || vertex.position.y > upper->position.y)
                    upper = &vertex;
                if (!lower || vertex.position.y < lower->position.y)
                    lower = &vertex;
            }
            EXPECT_GT(sides, 0);
            ASSERT_TRUE(upper && lower);
            const glm::vec2 middle = testCell.At({0.25f, 0.5f});
            const glm::vec2 step = upper->uv - lower->uv;
            if (pack.turned) {
                EXPECT_NEAR(upper->uv.y, middle.y, 1e-4f) << "the middle of the design's height";
                EXPECT_GT(step.x, 0.2f);
            } else {
                EXPECT_NEAR(upper->uv.x, middle.x, 1e-4f) << "the middle of the design's width";
                EXPECT_LT(step.y, -0.2f);
            }
        }
    }
}

}  // namespace
}  // namespace game
