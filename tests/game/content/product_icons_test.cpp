// Product icons headless: every product and piece of furniture has a stand-in picture in
// its own colours, drawn where a real renderer would draw it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "game/content/icon_studio.h"
#include "game/content/product_icons.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

using testing::DesignerLibrary;

// The share of an icon's pixels the model covers [0..1].
float Coverage(const engine::Texture& icon) {
    const engine::Image& image = icon.Pixels();
    int covered = 0;
    // Counts the pixels whose alpha is above 128, since a true comparison adds 1. Faint edge
    // pixels at or below that count as background.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            covered += image.At(x, y).a > 128;
    return float(covered) / float(image.width * image.height);
}

// The ASSERT leaves only this helper, not the test that called it, so a caller goes on after a
// null icon and has to check the pointer itself before reading pixels.
void ExpectAPicture(const engine::TexturePtr& icon) {
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), ProductIcons::iconSize);
    EXPECT_EQ(icon->Height(), ProductIcons::iconSize);
    EXPECT_GT(Coverage(*icon), 0.08f) << "the model shows";
    EXPECT_LT(Coverage(*icon), 0.9f) << "on a clear background";
    // The corner pixel has to be fully transparent, which the coverage limit alone would not show:
    // a model could fill 80 % of the icon and still touch the corner.
    EXPECT_EQ(icon->Pixels().At(0, 0).a, 0);
}

TEST(ProductIcons, EveryProductAndPieceOfFurnitureHasAPictureOfItsOwn) {
    const ProductIcons& icons = DesignerLibrary().Icons();
    EXPECT_FALSE(icons.Drawn());
    // Holds whole pixel buffers, so icons that are alike byte for byte fall together into one
    // entry.
    std::set<std::vector<std::uint8_t>> looks;
    const auto& products = DesignerLibrary().Catalog().products;
    ASSERT_FALSE(products.empty());
    for (const auto& product : products) {
        SCOPED_TRACE(product->Name());
        const engine::TexturePtr icon = icons.Icon(product->ProductID());
        ExpectAPicture(icon);
        if (icon)
            looks.insert(icon->Pixels().pixels);
    }
    // Lets a few products share a look. The product is multiplied before the integer division: 10
    // products give 30 / 4 = 7, so at least 8 different pictures are needed.
    EXPECT_GT(looks.size(), products.size() * 3 / 4) << "products tell apart";
    for (const auto& record : DesignerLibrary().Catalog().furniture) {
        SCOPED_TRACE(record->Name());
        ExpectAPicture(icons.FurnitureIcon(record->FurnitureID()));
    }
    // An id that no record has gives null instead of a fallback picture.
    EXPECT_EQ(icons.Icon(-5), nullptr);
    EXPECT_EQ(icons.FurnitureIcon(-5), nullptr);
}

TEST(ProductIcons, WithARendererThatDrawsNothingTheStandInsStay) {
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::Renderer renderer(loop, std::make_unique<engine::NullBackend>());
    // An instance of its own, so that DrawPending works on these icons and not on the ones the
    // other test reads from the shared library.
    ProductIcons icons(DesignerLibrary());
    EXPECT_EQ(icons.DrawPending(renderer, scene, 3), 0u) << "nothing left to wait for";
    EXPECT_FALSE(icons.Drawn());
    ExpectAPicture(icons.Icon(DesignerLibrary().Catalog().products.front()->ProductID()));
    EXPECT_EQ(scene.ObjectCount(), 0u) << "no studio where nothing draws";
    // The two ways to make a picture differ here: DrawIcon needs a backend that draws and gives an
    // empty image without one, while SketchIcon still returns an image of the size asked for.
    EXPECT_TRUE(DrawIcon(renderer, scene, {}, 64).IsEmpty());
    EXPECT_EQ(SketchIcon({}, 64).width, 64) << "an empty model, a clear picture";
}

}  // namespace
}  // namespace game
