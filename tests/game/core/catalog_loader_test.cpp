// Loading the designer's catalog: good records come in sorted as the game expects, bad
// ones are left out with errors that name the file and the field.
#include "game/core/catalog_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/log.h"
#include "tests/game/core/asset_folder.h"

namespace game {
namespace {

using engine::LogLevel;

// Both texts must stand in the same entry, and the entry must be an error. A file named in one
// message and a field in another do not count, nor does a warning.
bool AnyErrorMentions(const engine::LogCapture& capture, const std::string& a,
                      const std::string& b) {
    return std::any_of(
        capture.Entries().begin(), capture.Entries().end(), [&](const engine::LogEntry& e) {
            return e.level == LogLevel::Error && e.text.find(a) != std::string::npos &&
                   e.text.find(b) != std::string::npos;
        });
}

// The parts are pasted in without escaping, so a name or box must not hold quotes or backslashes.
// The extra text lands just before the closing brace and has to bring its own leading comma.
std::string ProductJson(const int id, const std::string& name, const std::string& box = "SmallBox",
                        const std::string& extra = "") {
    return R"({"productId": )" + std::to_string(id) + R"(, "name": ")" + name +
           R"(", "category": "HouseholdItems", "section": "Shelf", "priceInCents": 240, "box": ")" +
           box + R"(", "model": {"shape": "Bottle", "size": [0.1, 0.2, 0.1], "body": "#FF0000"})" +
           extra + "}";
}

class CatalogLoaderTest : public ::testing::Test {
protected:
    // The tests provoke errors on purpose, so echoing is off while they run. SmallBox is written
    // here because ProductJson refers to it by default, and a product whose box is unknown is left
    // out.
    void SetUp() override {
        engine::Log::SetEcho(false);
        assets.Write("Boxes/SmallBox.json",
                     R"({"colliderSize": [0.41, 0.31, 0.31], "color": "#C9A06B"})");
    }
    // The echo setting is shared by the whole test program, so it is put back for the tests that
    // follow.
    void TearDown() override { engine::Log::SetEcho(true); }

    // The folder is made with the fixture, before SetUp, and removed after TearDown. Each test
    // therefore starts from empty assets plus the one box.
    testing::AssetFolder assets;
};

TEST_F(CatalogLoaderTest, ReadsEveryFieldOfAProduct) {
    assets.Write(
        "Products/Soap.json",
        R"({"productId": 7, "name": "Dish Soap", "icon": "Icons/DishSoap", "category": "HouseholdItems",
                     "section": "Shelf", "priceInCents": 189, "orderTime": 9, "box": "SmallBox",
                     "model": {"shape": "Bottle", "size": [0.08, 0.24, 0.05],
                               "body": "#43A047", "label": "#FFFFFF", "cap": [1, 1, 0]}})");
    // Boxes are loaded first because products find their box by name in this map. Loading products
    // against an empty map would leave this one out.
    const BoxTemplateMap boxes = CatalogLoader::LoadBoxTemplates();
    const ProductList products = CatalogLoader::LoadProducts(boxes);
    ASSERT_EQ(products.size(), 1u);
    const Product& soap = *products[0];
    EXPECT_EQ(soap.ProductID(), 7);
    EXPECT_EQ(soap.Name(), "Dish Soap");
    EXPECT_EQ(soap.Icon(), "Icons/DishSoap");
    EXPECT_EQ(soap.ProductCategory(), Product::Category::HouseholdItems);
    EXPECT_EQ(soap.Section(), Section::Shelf);
    EXPECT_EQ(soap.Price(), *money::Decimal::Parse("1.89"));
    EXPECT_EQ(soap.OrderTime(), 9);
    ASSERT_TRUE(soap.Model());
    EXPECT_EQ(soap.Model()->shape, ProductModel::Shape::Bottle);
    // The cap is given as three numbers rather than a hex string. A colour without a fourth number
    // gets alpha 1, so [1, 1, 0] becomes (1, 1, 0, 1).
    EXPECT_EQ(soap.Model()->capColor, glm::vec4(1, 1, 0, 1));
    // The pointers themselves are compared: the product shares the template held in the map and
    // does not make its own copy.
    ASSERT_EQ(soap.Box(), boxes.at("SmallBox"));
    EXPECT_EQ(soap.Box()->name, "SmallBox");
    // Size() is the collider size rounded down to tenths, so 0.41 x 0.31 x 0.31 becomes 0.4 x 0.3
    // x 0.3.
    EXPECT_EQ(soap.Box()->Size(), glm::vec3(0.4f, 0.3f, 0.3f));
    // Bottles along each axis: 0.4 / 0.08 = 5, 0.3 / 0.24 = 1 after dropping the fraction, and 0.3
    // / 0.05 = 6, so 30 in all.
    EXPECT_EQ(soap.GetBoxQuantity(), 5 * 1 * 6);
}

// The files carry the ids 3, 1, 3 in name order. The sort has to move b.json to the front and must
// be stable, so that a.json stays ahead of c.json.
TEST_F(CatalogLoaderTest, ProductsAreSortedByIdKeepingFileOrderAmongEqualIds) {
    assets.Write("Products/a.json", ProductJson(3, "Third"));
    assets.Write("Products/b.json", ProductJson(1, "First"));
    assets.Write("Products/c.json", ProductJson(3, "Third again"));
    engine::LogCapture capture;
    const ProductList products = CatalogLoader::LoadProducts(CatalogLoader::LoadBoxTemplates());
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0]->Name(), "First");
    EXPECT_EQ(products[1]->Name(), "Third");
    EXPECT_EQ(products[2]->Name(), "Third again");
    // A repeated id is reported as an error, yet both products stay in the list, unlike the
    // records with bad fields below.
    EXPECT_TRUE(AnyErrorMentions(capture, "id 3", "used twice"));
}

// The first text is the whole content of the product file. The second is what the error must
// contain, which may be longer than a field's name.
struct BadProductCase {
    std::string json;
    std::string field;
};

// GoogleTest finds this overload by the argument's type and uses it to label a failing case, so
// the output shows the field instead of raw bytes.
void PrintTo(const BadProductCase& c, std::ostream* out) {
    *out << c.field;
}

// The base fixture is already a test class, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second Test base.
class BadProductTest : public CatalogLoaderTest,
                       public ::testing::WithParamInterface<BadProductCase> {};

TEST_P(BadProductTest, IsLeftOutWithAnErrorNamingFileAndField) {
    // A good product lies beside the bad one to show that one faulty file does not stop the rest
    // from loading.
    assets.Write("Products/Good.json", ProductJson(1, "Good"));
    assets.Write("Products/Bad.json", GetParam().json);
    engine::LogCapture capture;
    const ProductList products = CatalogLoader::LoadProducts(CatalogLoader::LoadBoxTemplates());
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]->Name(), "Good");
    EXPECT_TRUE(AnyErrorMentions(capture, "Bad.json", GetParam().field));
}

// Several of these records also lack a model, and the error must still name the listed field. The
// last case is valid JSON of the wrong kind, an array where a record is expected, so it has no
// field to name.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadProductTest,
    ::testing::Values(
        BadProductCase{ProductJson(2, "Bad", "HugeBox"), "box: no box template named \"HugeBox\""},
        BadProductCase{R"({"productId": 2, "name": "Bad", "category": "Toys", "section": "Shelf",
                          "priceInCents": 1, "box": "SmallBox"})",
                       "category"},
        BadProductCase{
            R"({"productId": 2, "name": "Bad", "category": "HouseholdItems", "section": "Aisle",
                          "priceInCents": 1, "box": "SmallBox"})",
            "section"},
        BadProductCase{R"({"productId": "two", "name": "Bad", "category": "HouseholdItems",
                          "section": "Shelf", "priceInCents": 1, "box": "SmallBox"})",
                       "productId"},
        BadProductCase{
            R"({"productId": 2, "name": "Bad", "category": "HouseholdItems", "section": "Shelf",
                          "priceInCents": -5, "box": "SmallBox"})",
            "priceInCents"},
        BadProductCase{
            R"({"productId": 2, "name": "Bad", "category": "HouseholdItems", "section": "Shelf",
                          "priceInCents": 5, "box": "SmallBox",
                          "model": {"shape": "Bottle", "size": [0.1, 0, 0.1]}})",
            "model: size"},
        BadProductCase{
            R"({"productId": 2, "name": "Bad", "category": "HouseholdItems", "section": "Shelf",
                          "priceInCents": 5, "box": "SmallBox", "model": {"shape": "Pyramid", "size": [1, 1, 1]}})",
            "model: shape"},
        BadProductCase{R"([1, 2, 3])", "expected an object"}));

TEST_F(CatalogLoaderTest, ABoxIsNamedAfterItsFile) {
    // Two numbers stand where three are needed, so this box is refused and the one from SetUp
    // remains alone in the map.
    assets.Write("Boxes/Broken.json", R"({"colliderSize": [0.4, 0.3]})");
    engine::LogCapture capture;
    const BoxTemplateMap boxes = CatalogLoader::LoadBoxTemplates();
    ASSERT_EQ(boxes.size(), 1u);
    // The file's text holds no name, so the key can come only from the file name without its
    // extension.
    EXPECT_EQ(boxes.begin()->first, "SmallBox");
    // The collider keeps the exact measurements. The rounding to tenths belongs to Size() and does
    // not alter this field.
    EXPECT_EQ(boxes.begin()->second->colliderSize, glm::vec3(0.41f, 0.31f, 0.31f));
    EXPECT_TRUE(AnyErrorMentions(capture, "Broken.json", "colliderSize"));
}

TEST_F(CatalogLoaderTest, LicencesKeepFileOrderAndLoseOnlyAMissingProduct) {
    assets.Write("Products/a.json", ProductJson(1, "Soap"));
    assets.Write("Products/b.json", ProductJson(2, "Sponge"));
    // The later licence is written first, so the order expected below has to come from the file
    // names and not from the order of writing.
    assets.Write("Licenses/02_Later.json",
                 R"({"name": "Home Care", "price": 500, "level": 3, "products": [2, 99]})");
    assets.Write(
        "Licenses/01_Start.json",
        R"({"name": "Basics", "price": 0, "level": 1, "isOwnedByDefault": true, "products": [1]})");
    engine::LogCapture capture;
    const ProductList products = CatalogLoader::LoadProducts(CatalogLoader::LoadBoxTemplates());
    const LicenseList licenses = CatalogLoader::LoadLicenses(products);
    ASSERT_EQ(licenses.size(), 2u);
    EXPECT_EQ(licenses[0]->Name(), "Basics");
    EXPECT_TRUE(licenses[0]->IsOwnedByDefault());
    EXPECT_EQ(licenses[1]->Name(), "Home Care");
    EXPECT_EQ(licenses[1]->Price(), 500);
    EXPECT_EQ(licenses[1]->Level(), 3);
    EXPECT_FALSE(licenses[1]->IsOwnedByDefault());
    // Id 99 matches no product and is dropped with an error, while id 2 and the licence itself
    // stay.
    ASSERT_EQ(licenses[1]->Products().size(), 1u);
    EXPECT_EQ(licenses[1]->Products()[0]->Name(), "Sponge");
    EXPECT_TRUE(AnyErrorMentions(capture, "02_Later.json", "no product with id 99"));
}

TEST_F(CatalogLoaderTest, FurnitureIsSortedByIdWithItsModel) {
    // By file name the plant with id 9 would come first. Only a sort by id puts the freezer with
    // id 4 ahead of it.
    assets.Write(
        "Furnitures/b.json",
        R"({"furnitureId": 4, "name": "Chest Freezer", "priceInCents": 70000, "orderTime": 20,
                     "section": "Freezer", "model": {"shape": "Freezer", "size": [1.6, 0.9, 0.8], "shelves": 2}})");
    assets.Write(
        "Furnitures/a.json",
        R"({"furnitureId": 9, "name": "Potted Plant", "priceInCents": 4000, "section": "General",
                     "model": {"shape": "Plant", "size": [0.5, 1.2, 0.5]}})");
    // Forty shelves are out of range, so the whole piece is refused. Had it been let in, its id 5
    // would have placed it between the other two.
    assets.Write("Furnitures/c.json",
                 R"({"furnitureId": 5, "name": "Bad", "priceInCents": 1, "section": "Shelf",
                     "model": {"shape": "Shelving", "size": [1, 1, 1], "shelves": 40}})");
    engine::LogCapture capture;
    const FurnitureList furniture = CatalogLoader::LoadFurniture();
    ASSERT_EQ(furniture.size(), 2u);
    EXPECT_EQ(furniture[0]->Name(), "Chest Freezer");
    // Prices are written in cents and read back in whole money units: 70000 cents are 700.
    EXPECT_EQ(furniture[0]->Price(), money::Decimal(700));
    EXPECT_EQ(furniture[0]->Section(), Section::Freezer);
    EXPECT_EQ(furniture[0]->Model().shelves, 2);
    EXPECT_EQ(furniture[1]->FurnitureID(), 9);
    // The plant's file gives neither an order time nor a shelf count. The defaults are 5 and 0,
    // and both checks rest on them.
    EXPECT_EQ(furniture[1]->OrderTime(), 5);
    EXPECT_EQ(furniture[1]->Model().shelves, 0);
    EXPECT_TRUE(AnyErrorMentions(capture, "c.json", "model: shelves"));
}

}  // namespace
}  // namespace game
