// Product icons drawn by the real GL backend (Xvfb and Mesa in CI): a sheet of every
// product's and every piece of furniture's picture is kept in the build folder's
// screenshots/, next to the sheet of the headless stand-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/platform/time.h"
#include "engine/render/gl_backend.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/content/product_icons.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"
#include "tests/game/content/template_test_support.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"

namespace game {
namespace {

using testing::DesignerLibrary;

// The icons side by side on a mid grey, in rows of ten.
engine::Image Sheet(const std::vector<engine::TexturePtr>& icons) {
    constexpr int columns = 10;
    // Eight pixels more than an icon, which leaves a margin of four on each side.
    constexpr int cell = ProductIcons::iconSize + 8;
    // Rounds up so that a last, partly filled row still gets its space: 23 icons give (23 + 9) /
    // 10 = 3 rows.
    const int rows = (int(icons.size()) + columns - 1) / columns;
    engine::Image sheet(columns * cell, std::max(rows, 1) * cell);
    // The ground has to be laid first, because the icons are blended over the pixels already
    // there.
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.Set(x, y, {150, 150, 155, 255});
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const engine::Image& icon = icons[i]->Pixels();
        // Icon 23 lands in column 3 of row 2, both counted from 0.
        const int left = int(i % columns) * cell + 4;
        const int top = int(i / columns) * cell + 4;
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                const glm::vec4 over(icon.At(x, y));
                const glm::vec4 under(sheet.At(left + x, top + y));
                const float a = over.a / 255.0f;
                // Plain alpha blending: a value of 200 at half alpha over 150 gives 175. The
                // result is always opaque, so the sheet looks the same on any viewer's background.
                sheet.Set(left + x, top + y,
                          glm::u8vec4(glm::vec3(over) * a + glm::vec3(under) * (1.0f - a), 255));
            }
        }
    }
    return sheet;
}

// Products first, then furniture, each in catalog order. Two sheets made from this list therefore
// show the same item in the same place and can be compared by eye.
std::vector<engine::TexturePtr> AllIcons(const ProductIcons& icons) {
    std::vector<engine::TexturePtr> all;
    for (const auto& product : DesignerLibrary().Catalog().products)
        all.push_back(icons.Icon(product->ProductID()));
    for (const auto& record : DesignerLibrary().Catalog().furniture)
        all.push_back(icons.FurnitureIcon(record->FurnitureID()));
    return all;
}

void Keep(const std::string& name, const engine::Image& image) {
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    EXPECT_TRUE(
        engine::WritePng(std::string(QUORVANE_SCREENSHOT_DIR) + "/" + name + ".png", image));
}

TEST(ProductIconsDisplay, TheRendererDrawsEveryIconLitOnAClearBackground) {
    engine::WindowSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.hidden = true;
    engine::WindowOpenResult opened = testing_support::OpenTestWindow(settings);
    ASSERT_TRUE(opened.window) << opened.message;
    // Time and render settings are shared by the whole process, so they are reset to keep earlier
    // tests from changing the pictures.
    engine::Time::Reset();
    engine::RenderSettings::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    // The lambda refers to the opened window, which is declared before the backend and the
    // renderer and so outlives both.
    testing_support::PictureBackendResult created =
        testing_support::CreatePictureBackend([&] { return opened.window->DrawableSize(); });
    ASSERT_TRUE(created.backend) << created.error;
    engine::Renderer renderer(loop, std::move(created.backend));

    const ProductIcons icons = ProductIcons::Draw(DesignerLibrary(), renderer, scene);
    EXPECT_TRUE(icons.Drawn());
    std::printf("%zu icons drawn in %.0f ms\n", icons.Count(), icons.BuildSeconds() * 1000.0);
    const std::vector<engine::TexturePtr> all = AllIcons(icons);
    for (const engine::TexturePtr& icon : all) {
        ASSERT_NE(icon, nullptr);
        const engine::Image& image = icon->Pixels();
        EXPECT_EQ(image.At(0, 0).a, 0) << "clear corners";
        int covered = 0;
        int brightness = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const glm::u8vec4 pixel = image.At(x, y);
                // Only fully opaque pixels count, which keeps soft edges out of the average.
                if (pixel.a < 255)
                    continue;
                ++covered;
                brightness += pixel.r + pixel.g + pixel.b;
            }
        }
        // At least a thirtieth of the picture must be solid: of 9000 pixels, more than 300.
        EXPECT_GT(covered, image.width * image.height / 30) << "the model shows";
        // Brightness adds up three channels, so 120 means an average of 40 out of 255 per channel.
        // The max avoids dividing by zero when nothing was covered, since the EXPECT above does
        // not stop the test.
        EXPECT_GT(brightness / std::max(covered, 1), 120) << "lit, not black";
    }
    Keep("product_icons", Sheet(all));
    Keep("product_icons_sketched", Sheet(AllIcons(ProductIcons(DesignerLibrary()))));
    // The scene is counted only after a frame has run, because that is when the objects used for
    // drawing have to be gone.
    loop.RunFrame(0.02f);
    EXPECT_EQ(scene.ObjectCount(), 0u) << "the studio is gone after the frame";

    // A few a frame: what was handed out stays; the drawn picture comes on asking again.
    ProductIcons later(DesignerLibrary());
    const std::int32_t first = DesignerLibrary().Catalog().products.front()->ProductID();
    const engine::TexturePtr standIn = later.Icon(first);
    // Draws at most four pictures and returns how many are left: 40 icons would leave 36. The
    // first product must be among those four for the next checks to hold.
    EXPECT_EQ(later.DrawPending(renderer, scene, 4), later.Count() - 4);
    EXPECT_FALSE(later.Drawn());
    EXPECT_NE(later.Icon(first), standIn);
    // Drawing in portions must give the same pixels as drawing everything at once.
    EXPECT_EQ(later.Icon(first)->Pixels().pixels, icons.Icon(first)->Pixels().pixels);
    EXPECT_EQ(later.DrawPending(renderer, scene, 1000), 0u);
    EXPECT_TRUE(later.Drawn());
}

}  // namespace
}  // namespace game
