// The designer's content as it ships in assets/: it must load without a single complaint
// and make a playable store. Any failure here is a content fault to fix before release.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "game/core/catalog_loader.h"
#include "game/core/game_config.h"
#include "lib/text/utf8.h"

namespace game {
namespace {

using engine::LogLevel;

class ContentTest : public ::testing::Test {
protected:
    // The content is loaded once for the whole suite and then only read by the tests, so their
    // order does not matter.
    static void SetUpTestSuite() {
        engine::Log::SetEcho(false);
        engine::Resources::SetRoot({});  // the shipped assets
        // The configuration is a shared instance. Dropping it after the root is set keeps one
        // built from another test's folder from being used here.
        GameConfig::ResetInstance();
        // The capture opens before the first loader and is read after the configuration, so what
        // any of them logs is collected.
        engine::LogCapture capture;
        // The order follows the links between records: products look up boxes, and licences look
        // up products.
        boxes = std::make_unique<BoxTemplateMap>(CatalogLoader::LoadBoxTemplates());
        products = std::make_unique<ProductList>(CatalogLoader::LoadProducts(*boxes));
        licenses = std::make_unique<LicenseList>(CatalogLoader::LoadLicenses(*products));
        furniture = std::make_unique<FurnitureList>(CatalogLoader::LoadFurniture());
        config = GameConfig::Instance();
        // The capture is local to this function, so its entries are copied out for the first test
        // to report.
        complaints = capture.Entries();
        engine::Log::SetEcho(true);
    }
    // Static members would otherwise live until the program ends. Dropping the configuration as
    // well makes later tests build their own.
    static void TearDownTestSuite() {
        boxes.reset();
        products.reset();
        licenses.reset();
        furniture.reset();
        GameConfig::ResetInstance();
    }

    static inline std::unique_ptr<BoxTemplateMap> boxes;
    static inline std::unique_ptr<ProductList> products;
    static inline std::unique_ptr<LicenseList> licenses;
    static inline std::unique_ptr<FurnitureList> furniture;
    // This pointer is borrowed from GameConfig and holds good until the instance is reset in
    // TearDownTestSuite.
    static inline const GameConfig* config = nullptr;
    static inline std::vector<engine::LogEntry> complaints;
};

TEST_F(ContentTest, LoadsWithoutAnError) {
    // Entries are not filtered by level, so a warning fails the content just as an error does.
    // Each one is reported, so one run shows the full list.
    for (const engine::LogEntry& entry : complaints)
        ADD_FAILURE() << entry.text;
    ASSERT_NE(config, nullptr);
}

TEST_F(ContentTest, EveryProductHasAModelAndABoxOfFourToTwentyFourItems) {
    EXPECT_GE(products->size(), 36u);
    std::set<std::int32_t> ids;
    for (const auto& product : *products) {
        SCOPED_TRACE(product->Name());
        // Inserting into the set reports false in second when the id is already there.
        EXPECT_TRUE(ids.insert(product->ProductID()).second)
            << "duplicate id " << product->ProductID();
        // This has to stop the test, because the next line reads through the model. The same goes
        // for the box check below.
        ASSERT_TRUE(product->Model());
        EXPECT_TRUE(product->Model()->HasMesh());
        ASSERT_TRUE(product->Box());
        // The lower bound also catches the special answers 0, where nothing fits, and -1, where
        // there is no box.
        EXPECT_GE(product->GetBoxQuantity(), 4);
        EXPECT_LE(product->GetBoxQuantity(), 24);
        EXPECT_NE(product->Section(), Section::General);
        EXPECT_GT(product->PriceInCents(), 0);
        EXPECT_FALSE(product->Name().empty());
    }
}

TEST_F(ContentTest, ProductsCoverEveryCategoryAndEveryProductSection) {
    std::set<Product::Category> categories;
    std::set<Section> sections;
    for (const auto& product : *products) {
        categories.insert(product->ProductCategory());
        sections.insert(product->Section());
    }
    EXPECT_EQ(categories.size(), 6u);
    // The sets must match exactly, so a section without products fails, and so does a product
    // placed in General.
    EXPECT_EQ(sections, (std::set<Section>{Section::Shelf, Section::Fridge, Section::Freezer,
                                           Section::Rack}));
}

TEST_F(ContentTest, EveryProductBelongsToExactlyOneLicence) {
    std::map<std::int32_t, int> owners;
    int owned = 0;
    for (const auto& license : *licenses) {
        if (license->IsOwnedByDefault())
            ++owned;
        for (const auto& product : license->Products())
            ++owners[product->ProductID()];
    }
    EXPECT_EQ(owned, 1);
    for (const auto& product : *products) {
        // Looking up an id that no licence lists adds it with a count of 0. Products without a
        // licence and products in two of them therefore both fail.
        EXPECT_EQ(owners[product->ProductID()], 1) << product->Name();
    }
}

TEST_F(ContentTest, LicencesToBuyCostMoreAndNeedHigherLevelsOneAfterAnother) {
    // The check must stop the test on an empty list: front() would have nothing to return, and
    // size() - 1 would wrap round to a huge number.
    ASSERT_FALSE(licenses->empty());
    EXPECT_TRUE(licenses->front()->IsOwnedByDefault());
    EXPECT_GE(licenses->front()->Products().size(), 6u);
    EXPECT_LE(licenses->front()->Products().size(), 10u);
    const std::size_t toBuy = licenses->size() - 1;
    EXPECT_GE(toBuy, 6u);
    EXPECT_LE(toBuy, 8u);
    // Entry 0 is the licence owned from the start, so the first pair compared is entries 1 and 2.
    // Levels and prices must rise strictly, and equal ones fail.
    for (std::size_t i = 2; i < licenses->size(); ++i) {
        EXPECT_GT((*licenses)[i]->Level(), (*licenses)[i - 1]->Level()) << (*licenses)[i]->Name();
        EXPECT_GT((*licenses)[i]->Price(), (*licenses)[i - 1]->Price()) << (*licenses)[i]->Name();
    }
}

TEST_F(ContentTest, FurnitureOffersAUnitForEverySectionAndDecorativePieces) {
    std::set<std::int32_t> ids;
    std::set<Section> sections;
    for (const auto& piece : *furniture) {
        SCOPED_TRACE(piece->Name());
        EXPECT_TRUE(ids.insert(piece->FurnitureID()).second);
        EXPECT_GT(piece->PriceInCents(), 0);
        EXPECT_GT(piece->OrderTime(), 0);
        sections.insert(piece->Section());
        // A unit that holds products has shelves; a decorative piece has none.
        EXPECT_EQ(piece->Section() == Section::General, piece->Model().shelves == 0);
    }
    EXPECT_EQ(sections, (std::set<Section>{Section::General, Section::Shelf, Section::Fridge,
                                           Section::Freezer, Section::Rack}));
}

TEST_F(ContentTest, TheConfigurationOpensByDayAndEveryCustomerHasSomethingToSay) {
    ASSERT_NE(config, nullptr);
    const TimeRange& open = config->OpenTime();
    // Noon is minute 720 and must be inside, while three at night is minute 180 and must be
    // outside. The exact hours stay free for the designer to change.
    EXPECT_TRUE(open.IsWithinRange(TimeRange::ToMinutes(12, 0)));
    EXPECT_FALSE(open.IsWithinRange(TimeRange::ToMinutes(3, 0)));
    // A result above 0 rules out both an empty mask, which gives 0, and one with layer zero alone,
    // which gives -1.
    for (const LayerMask layer :
         {config->InteractableLayer(), config->CheckoutItemLayer(), config->PaymentLayer(),
          config->GroundLayer(), config->ShelfLayer(), config->HeldObjectLayer(),
          config->PlayerLayer()}) {
        EXPECT_GT(LayerMaskExtensions::ToSingleLayer(layer), 0);
    }
    for (const Dialogue* set : {&config->NotFoundDialogue(), &config->NotFoundDialogueTurkish()}) {
        EXPECT_GE(set->Lines().size(), 10u);
    }
    for (const Dialogue* set :
         {&config->OverpricedDialogue(), &config->OverPricedDialogueTurkish()}) {
        EXPECT_GE(set->Lines().size(), 10u);
        for (const auto& line : set->Lines()) {
            // The placeholder is looked for in this exact spelling, so a line with different
            // letters or braces fails.
            EXPECT_NE(line.Text.find("{product}"), std::string::npos) << line.Text;
        }
    }
}

TEST_F(ContentTest, EveryLabelOfTheTableIsTranslatedOnce) {
    const auto table = engine::Resources::LoadText("DravellineLanguage(Sayfa1)", {".csv", ".txt"});
    ASSERT_TRUE(table);
    ASSERT_TRUE(text::IsValidUtf8(*table));
    std::set<std::string> keys;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < table->size()) {
        // The last line may lack a line break. The search then returns npos, and the minimum turns
        // that into the end of the table.
        const std::size_t end = std::min(table->find('\n', start), table->size());
        const std::string line = table->substr(start, end - start);
        // Stepping past the break ends the loop when the file closes with one, so no empty last
        // line is examined.
        start = end + 1;
        // The counter goes up after the comparison, so the header is seen as 0 and the messages
        // below count lines from 1. The header must match to the character, and a carriage return
        // at its end would fail it.
        if (lineNumber++ == 0) {
            EXPECT_EQ(line, "Key;Turkish;English");
            continue;
        }
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Empty fields are kept: "a;;b" gives three, with the middle one caught as missing text
        // below. There is no quoting, so a semicolon inside a translation splits it and fails the
        // count.
        for (std::size_t semicolon; (semicolon = line.find(';', from)) != std::string::npos;
             from = semicolon + 1) {
            fields.push_back(line.substr(from, semicolon - from));
        }
        // What follows the last semicolon is a field too, so three fields mean exactly two
        // semicolons. A blank line gives one field and stops the test.
        fields.push_back(line.substr(from));
        ASSERT_EQ(fields.size(), 3u) << "line " << lineNumber << ": " << line;
        EXPECT_TRUE(keys.insert(fields[0]).second) << "duplicate key " << fields[0];
        EXPECT_FALSE(text::Trim(fields[1]).empty()) << fields[0] << " has no Turkish text";
        EXPECT_FALSE(text::Trim(fields[2]).empty()) << fields[0] << " has no English text";
    }
    EXPECT_GE(keys.size(), 40u);
}

}  // namespace
}  // namespace game
