// The developer's tools: giving every text one font and writing an asset out as UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene.h"
#include "engine/text/font_locator.h"
#include "engine/ui/text.h"
#include "game/core/dev_mode.h"
#include "game/services/encoding_converter.h"
#include "game/services/set_fonts.h"
#include "tests/game/core/asset_folder.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

// Runs the font replacer and the CSV converter in a headless scene and judges them by return
// values, log messages and files under the data folder. The fixture switches developer mode on for
// each test, and one test switches it off again to see the tools refuse. The decoder is also
// tested alone, as a plain function from raw bytes to UTF-8 text. The converter's own fixture adds
// an asset folder, where a test puts its input table before asking for a conversion.
class DevToolsTest : public ::testing::Test {
protected:
    DevToolsTest() { DevMode::SetEnabled(true); }
    // The mode is static state that outlives the fixture, so it is put back for later tests in the
    // same process. This body runs before the game member is destroyed.
    ~DevToolsTest() override { DevMode::SetEnabled(false); }

    testing_support::HeadlessGame game;
};

TEST_F(DevToolsTest, EveryTextShownOrHiddenGetsTheNewFont) {
    engine::SceneObject& hidden = game.Scene().CreateObject("Hidden");
    engine::Text& first = game.Scene().CreateObject("First").AddComponent<engine::Text>();
    engine::Text& second = hidden.AddComponent<engine::Text>();
    // Hidden only after its text is attached; the count of 2 below shows that the search reaches
    // inactive objects as well.
    hidden.SetActive(false);
    SetFonts& tool = game.Scene().CreateObject("Tool").AddComponent<SetFonts>();
    engine::FontLoadResult bold = engine::LoadDejaVuSans(engine::FontWeight::Bold);
    // Stops here if loading failed, because a tool without a font takes the error path that
    // NoFontIsAnError covers.
    ASSERT_TRUE(bold) << bold.error;
    tool.newFont = bold.font;

    EXPECT_EQ(tool.ReplaceAllFontsInScene(), 2);
    EXPECT_EQ(first.GetFont(), bold.font);
    EXPECT_EQ(second.GetFont(), bold.font);
    EXPECT_TRUE(
        game.Log().Contains(engine::LogLevel::Info, "2 metin bileşeninin yazı tipi değiştirildi."));
}

TEST_F(DevToolsTest, NoFontIsAnError) {
    SetFonts& tool = game.Scene().CreateObject("Tool").AddComponent<SetFonts>();
    EXPECT_EQ(tool.ReplaceAllFontsInScene(), 0);
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Error, "Yeni font atanmadı!"));
}

TEST_F(DevToolsTest, ToolsRefuseToRunDuringPlay) {
    DevMode::SetEnabled(false);
    engine::Text& text = game.Scene().CreateObject("Text").AddComponent<engine::Text>();
    SetFonts& fonts = game.Scene().CreateObject("Fonts").AddComponent<SetFonts>();
    // A usable font is assigned, so the 0 below comes from the mode being off and not from a
    // missing font.
    fonts.newFont = engine::LoadDejaVuSans(engine::FontWeight::Bold).font;
    EXPECT_EQ(fonts.ReplaceAllFontsInScene(), 0);
    EXPECT_EQ(text.GetFont(), nullptr);

    EncodingConverter& converter =
        game.Scene().CreateObject("Converter").AddComponent<EncodingConverter>();
    EXPECT_FALSE(converter.ConvertFileEncoding("DravellineLanguage(Sayfa1)", "Out"));
    EXPECT_FALSE(std::filesystem::exists(engine::Folders::DataFolder() / "Resources"));
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string text;
};

class DecodeTextAssetTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(DecodeTextAssetTest, GivesUtf8) {
    EXPECT_EQ(DecodeTextAsset(GetParam().bytes), GetParam().text);
}

// The UTF-16 cases pass an explicit length because their zero bytes would end a plain C string
// early. After the FF FE mark the low byte comes first, so 5F 01 is 0x015F, "ş"; after FE FF the
// same letter is 01 5F. A surrogate pair becomes one four-byte character, while half a pair or a
// stray FF becomes the replacement character EF BF BD. The last case splits its literal because
// "b" is a hex digit and would be read as part of \xFF.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTextAssetTest,
    ::testing::Values(
        EncodingCase{"Utf8", "Key;Türkçe", "Key;Türkçe"},
        EncodingCase{"Utf8WithMark", "\xEF\xBB\xBFKey;ş", "Key;ş"},
        EncodingCase{"Utf16Little", std::string("\xFF\xFEK\0;\0\x5F\x01", 8), "K;ş"},
        EncodingCase{"Utf16Big", std::string("\xFE\xFF\0K\0;\x01\x5F", 8), "K;ş"},
        EncodingCase{"Utf16Pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        EncodingCase{"Utf16LoneSurrogate", std::string("\xFF\xFE\x3D\xD8", 4), "\xEF\xBF\xBD"},
        EncodingCase{"IllFormedUtf8",
                     "a\xFF"
                     "b",
                     "a\xEF\xBF\xBD"
                     "b"}),
    [](const auto& info) { return std::string(info.param.name); });

class EncodingConverterTest : public DevToolsTest {
protected:
    EncodingConverter& AddConverter() {
        return game.Scene().CreateObject("Converter").AddComponent<EncodingConverter>();
    }
    std::filesystem::path Output(const std::string& name) const {
        return engine::Folders::DataFolder() / "Resources" / (name + ".csv");
    }

    testing::AssetFolder assets;
};

TEST_F(EncodingConverterTest, StartWritesTheTableAsUtf8UnderResources) {
    assets.Write("DravellineLanguage(Sayfa1).csv", std::string("\xFF\xFEK\0;\0\x5F\x01", 8));
    AddConverter();
    // The first frame starts the component, which converts its default asset, so the table must be
    // in place by now.
    game.Step(1);

    const std::filesystem::path written = Output("DravellineLanguage_utf8");
    EXPECT_EQ(engine::ReadWholeFile(written), "K;ş");
    EXPECT_TRUE(game.Log().Contains(
        engine::LogLevel::Info,
        "Dosya başarıyla " + written.string() + " olarak UTF-8 formatında kaydedildi."));
}

TEST_F(EncodingConverterTest, MissingAssetIsReported) {
    EXPECT_FALSE(AddConverter().ConvertFileEncoding("Missing", "Out"));
    EXPECT_TRUE(
        game.Log().Contains(engine::LogLevel::Error, "CSV dosyası Resources içinde bulunamadı."));
}

TEST_F(EncodingConverterTest, OutputNameCannotLeaveTheFolder) {
    // The input exists, so each refusal below is due to the output name alone.
    assets.Write("Table.csv", "Key;Text");
    EncodingConverter& converter = AddConverter();
    for (const char* name : {"../escaped", "a/b", "..", ""}) {
        EXPECT_FALSE(converter.ConvertFileEncoding("Table", name)) << name;
    }
    // From inside Resources, "../escaped" would land one level up, directly in the data folder.
    EXPECT_FALSE(std::filesystem::exists(engine::Folders::DataFolder() / "escaped.csv"));
    EXPECT_TRUE(game.Log().Any(engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
