// The icon cache: the pictures of one catalog come back from the user's cache folder as
// they were kept; a file of another catalog, or one that is cut short, is not taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "game/content/icon_cache.h"
#include "game/content/product_icons.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"
#include "tests/game/content/template_test_support.h"
#include "tests/support/headless_game.h"

namespace game::icon_cache_tests {
namespace {

using testing::DesignerLibrary;

// A picture for every icon of the library, each pixel telling its id.
std::vector<CachedIcon> Pictures(const TemplateLibrary& library) {
    std::vector<CachedIcon> pictures;
    const auto picture = [](const bool furniture, const std::int32_t id) {
        CachedIcon icon{furniture, id,
                        engine::Image(ProductIcons::iconSize, ProductIcons::iconSize)};
        for (int y = 0; y < icon.image.height; ++y)
            for (int x = 0; x < icon.image.width; ++x)
                icon.image.Set(x, y,
                               {static_cast<std::uint8_t>(id), furniture ? 200 : 100, 7, 255});
        return icon;
    };
    for (const auto& product : library.Catalog().products)
        pictures.push_back(picture(false, product->ProductID()));
    for (const auto& piece : library.Catalog().furniture)
        pictures.push_back(picture(true, piece->FurnitureID()));
    return pictures;
}

TEST(IconCache, KeptPicturesComeBackForTheSameCatalog) {
    testing_support::HeadlessGame game;
    const TemplateLibrary& library = DesignerLibrary();
    ProductIcons icons(library);
    const std::filesystem::path path = IconCachePath(icons.Digest());
    EXPECT_EQ(path.parent_path().parent_path(), game.DataFolder().parent_path() / "cache");
    ASSERT_TRUE(WriteIconCache(path, Pictures(library)));

    auto cached = ReadIconCache(path);
    ASSERT_TRUE(cached);
    ASSERT_TRUE(icons.Restore(std::move(*cached)));
    EXPECT_TRUE(icons.Drawn());
    const std::int32_t product = library.Catalog().products.front()->ProductID();
    const std::int32_t piece = library.Catalog().furniture.front()->FurnitureID();
    EXPECT_EQ(icons.Icon(product)->Pixels().At(3, 5), glm::u8vec4(product, 100, 7, 255));
    EXPECT_EQ(icons.FurnitureIcon(piece)->Pixels().At(3, 5), glm::u8vec4(piece, 200, 7, 255));
    EXPECT_EQ(icons.DrawnPictures().size(), icons.Count());
}

TEST(IconCache, AnotherCatalogsOrADamagedFileIsNotTaken) {
    testing_support::HeadlessGame game;
    const TemplateLibrary& library = DesignerLibrary();
    std::vector<CachedIcon> pictures = Pictures(library);

    // A catalog with one piece less is another catalog.
    std::vector<CachedIcon> fewer(pictures.begin(), pictures.end() - 1);
    ProductIcons icons(library);
    EXPECT_FALSE(icons.Restore(fewer));

    const std::filesystem::path path = IconCachePath(icons.Digest());
    ASSERT_TRUE(WriteIconCache(path, pictures));
    const std::uintmax_t size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, size - 10);
    EXPECT_FALSE(ReadIconCache(path));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not icons";
    EXPECT_FALSE(ReadIconCache(path));
    EXPECT_FALSE(ReadIconCache(path.parent_path() / "missing.icons"));
    EXPECT_FALSE(icons.Drawn());

    // Keeping a new catalog's pictures removes the old one's.
    const std::filesystem::path old = path.parent_path() / "old.icons";
    std::ofstream(old) << "old";
    ASSERT_TRUE(WriteIconCache(path, pictures));
    EXPECT_FALSE(std::filesystem::exists(old));
}

}  // namespace
}  // namespace game::icon_cache_tests
