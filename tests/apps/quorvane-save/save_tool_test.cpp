// quorvane-save: dump prints every member as JSON, build takes that JSON back to an equal
// save, and every fault gets one line on standard error and its exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/quorvane-save/save_tool.h"
#include "game/core/save_system.h"
#include "tests/game/core/game_data_equality.h"
#include "tests/game/core/sample_game_states.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the save tool in the test's own process, with string streams for its input and output, and
// checks its status, messages and files. Each test has a temporary folder, made in SetUp and
// deleted in TearDown. The usual path is that Saved writes a GameData through SaveSystem, Tool
// dumps it as JSON, Put stores that text, spoiled or not, and Tool builds a save from it, which is
// then read back or compared byte by byte. BadJsonTest adds a table of inputs to the same fixture.
class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-save-tool-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable string, and
        // `folder` is taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    struct Run {
        int status;
        std::string out;
        std::string err;
    };

    // Arguments start at the command, without a program name. The streams are new for each call,
    // so nothing printed by one run shows up in the next.
    static Run Tool(const std::vector<std::string>& arguments, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunSaveTool(arguments, in, out, err);
        return {status, out.str(), err.str()};
    }

    std::string Path(const char* name) const { return (folder / name).string(); }

    // EXPECT rather than ASSERT, as ASSERT can only be used in a function returning void; after a
    // failed write the test goes on with the path.
    std::string Saved(const GameData& data, const char* name) const {
        const SaveResult saved = SaveSystem::WriteFile(data, Path(name));
        EXPECT_TRUE(saved.ok) << saved.message;
        return Path(name);
    }

    // Binary mode, so that the bytes compare exactly. A file that cannot be opened reads as an
    // empty string.
    static std::string Contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Replaces what the file held. The temporary stream closes at the end of the statement, so the
    // contents are on file before the tool opens it.
    static void Put(const std::string& path, const std::string& contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }

    fs::path folder;
};

// The edge cases without their shared box: JSON has no way to say "the same record".
GameData EdgeCasesUnshared() {
    // Entry 1 gets a copy of its record under a pointer of its own. A rebuilt save cannot share
    // records either, so the two can be compared as equal.
    GameData data = testing::EdgeCases();
    (*data.SavedBoxes)[1] = std::make_shared<BoxData>(*(*data.SavedBoxes)[1]);
    return data;
}

TEST_F(SaveToolTest, DumpThenBuildGivesBackAnEqualSave) {
    // A big store, the extreme values and a default GameData take the same round trip, reusing the
    // same file names on each pass.
    for (const GameData& original : {testing::LargeStore(), EdgeCasesUnshared(), GameData()}) {
        const std::string file = Saved(original, "in.dat");
        const Run dump = Tool({"dump", file});
        ASSERT_EQ(dump.status, 0) << dump.err;
        Put(Path("save.json"), dump.out);

        const Run build = Tool({"build", Path("save.json"), Path("out.dat")});
        ASSERT_EQ(build.status, 0) << build.err;
        EXPECT_TRUE(build.out.empty() && build.err.empty());
        const LoadResult loaded = SaveSystem::ReadFile(Path("out.dat"));
        ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
        testing::ExpectSameGameData(original, *loaded.data);
        // Dumping the rebuilt save must give the same text, which checks the round trip a second
        // time without relying on the comparison above.
        EXPECT_EQ(Tool({"dump", Path("out.dat")}).out, dump.out);
    }
}

TEST_F(SaveToolTest, DumpPrintsEveryMemberWithMoneyAsExactTextAndNullAsNull) {
    const Run dump = Tool({"dump", Saved(testing::EdgeCases(), "edge.dat")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // ordered_json keeps the members as printed; plain json would sort them by key, and the check
    // of the first key would say nothing about the dump's order.
    const auto json = nlohmann::ordered_json::parse(dump.out);
    EXPECT_EQ(json.size(), 15u);
    EXPECT_EQ(json.begin().key(), "StoreName");
    EXPECT_EQ(json["StoreName"], "Çağrı Market İş");
    // Money is text because a JSON reader that uses doubles would round these 29 digits. Text also
    // keeps the last zero of "-2.50" below.
    EXPECT_EQ(json["PlayerMoney"], "79228162514264337593543950335");
    EXPECT_EQ(json["UnpaidProductsValue"], "-2.50");
    EXPECT_EQ(json["PendingOrdersValue"], "0.0000000000000000000000000001");
    EXPECT_TRUE(json["CurrentMission"].is_null());
    EXPECT_EQ(json["CurrentSummary"]["PreviousBalance"], "7.9228162514264337593543950335");
    EXPECT_TRUE(json["SavedFurnitures"][0]["SavedShelves"].is_null());
    EXPECT_TRUE(json["SavedFurnitures"][2].is_null());
    // JSON has no number for NaN, so the dump writes it as text.
    EXPECT_EQ(json["SavedFurnitures"][0]["Location"]["Y"], "NaN");
    EXPECT_TRUE(json["SavedFurnitures"][3]["SavedShelves"].is_array());
    EXPECT_TRUE(json["LicensedProducts"].is_array());
}

TEST_F(SaveToolTest, BuildReadsStandardInput) {
    const std::string json = Tool({"dump", Saved(testing::LargeStore(), "in.dat")}).out;
    // "-" stands for standard input. Comparing raw bytes with in.dat also requires the tool to
    // write exactly what SaveSystem wrote for the same data.
    const Run build = Tool({"build", "-", Path("out.dat")}, json);
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(Contents(Path("out.dat")), Contents(Path("in.dat")));
}

// One row of the table. The row keeps only a pointer to `text`, so the characters must live until
// the test has run.
struct BadInput {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> spoil;  // null: the text below as it is
    const char* text;
};

class BadJsonTest : public SaveToolTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadJsonTest, IsRefusedWithOneLineAndStatusOneLeavingTheFileAlone) {
    std::string text = GetParam().text;
    if (GetParam().spoil) {
        // Starts from a good dump, so that the one change made by `spoil` is the only reason for a
        // refusal.
        auto json = nlohmann::ordered_json::parse(
            Tool({"dump", Saved(testing::LargeStore(), "in.dat")}).out);
        GetParam().spoil(json);
        text = json.dump();
    }
    Put(Path("bad.json"), text);
    // Known contents, so that the last check can tell an untouched file from one emptied or partly
    // written.
    Put(Path("out.dat"), "previous");
    const Run build = Tool({"build", Path("bad.json"), Path("out.dat")});
    EXPECT_EQ(build.status, 1);
    EXPECT_TRUE(build.err.starts_with("quorvane-save: ")) << build.err;
    // One line even when the input has a line break of its own, as NotJson has.
    EXPECT_EQ(std::count(build.err.begin(), build.err.end(), '\n'), 1) << build.err;
    EXPECT_EQ(Contents(Path("out.dat")), "previous");
}

using Json = nlohmann::ordered_json;

// A hundred thousand arrays inside each other under "StoreName": no save nests so deep.
const char* DeeplyNested() {
    // Static, because the table row keeps the bare pointer after this function returns.
    static const std::string text =
        "{\"StoreName\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    return text.c_str();
}

// More than the game reads back: the writer must refuse what the reader would.
void ManyBoxes(Json& j) {
    // A copy, not a reference: push_back may move the array's elements, and a reference to the
    // first would then dangle.
    const Json box = j["SavedBoxes"][0];
    for (int i = 0; i < 70000; ++i)
        j["SavedBoxes"].push_back(box);
}

void ManyLicences(Json& j) {
    // Ids run from 1000 to 1100999, so the added ones do not repeat each other.
    for (int i = 0; i < 1100000; ++i)
        j["LicensedProducts"].push_back(1000 + i);
}

void HugeStoreName(Json& j) {
    // 70 × 2^20 = 73,400,320 characters in one string.
    j["StoreName"] = std::string(70u << 20, 'A');
}

// The last argument turns `name` into the end of the test's name, so names must be unique and made
// of letters, digits or underscores. LevelBeyondInt32 is one above the int32 maximum of
// 2147483647, and 1e39 is above a float's largest value, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadJsonTest,
    ::testing::Values(
        BadInput{"NotJson", nullptr, "{\"StoreName\": \n\"unterminated"},
        BadInput{"NotAnObject", nullptr, "[1, 2]"}, BadInput{"Empty", nullptr, ""},
        BadInput{"MemberMissing", [](Json& j) { j.erase("TotalDays"); }, ""},
        BadInput{"UnknownMember", [](Json& j) { j["Cheats"] = true; }, ""},
        BadInput{"MoneyAsANumber", [](Json& j) { j["PlayerMoney"] = 12.5; }, ""},
        BadInput{"MoneyNotDecimal", [](Json& j) { j["PlayerMoney"] = "12,5.0x"; }, ""},
        BadInput{"LevelBeyondInt32", [](Json& j) { j["CurrentLevel"] = 2147483648LL; }, ""},
        BadInput{"LevelAsFraction", [](Json& j) { j["CurrentLevel"] = 1.5; }, ""},
        BadInput{"FloatBeyondSingle", [](Json& j) { j["SavedBoxes"][3]["Location"]["X"] = 1e39; },
                 ""},
        BadInput{"ShelfQuantityAsText",
                 [](Json& j) { j["SavedFurnitures"][0]["SavedShelves"][1]["Quantity"] = "3"; }, ""},
        BadInput{"PriceAsBoolean", [](Json& j) { j["CustomPrices"][0]["PriceInCents"] = true; },
                 ""},
        BadInput{"LicenceNotANumber", [](Json& j) { j["LicensedProducts"][0] = nullptr; }, ""},
        BadInput{"BoxNotAnObject", [](Json& j) { j["SavedBoxes"][0] = 7; }, ""},
        BadInput{"NestedDeeperThanASave", nullptr, DeeplyNested()},
        BadInput{"MoreBoxesThanTheGameReads", ManyBoxes, ""},
        BadInput{"MoreLicencesThanTheGameReads", ManyLicences, ""},
        BadInput{"StoreNameLargerThanASave", HugeStoreName, ""}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST_F(SaveToolTest, AFaultNamesWhereItIs) {
    auto json =
        nlohmann::ordered_json::parse(Tool({"dump", Saved(testing::LargeStore(), "in.dat")}).out);
    // A fault deep inside nested lists, so that the message has to carry both indices and the
    // member's name.
    json["SavedFurnitures"][7]["SavedShelves"][2]["ProductID"] = "x";
    Put(Path("bad.json"), json.dump());
    const Run build = Tool({"build", Path("bad.json"), Path("out.dat")});
    EXPECT_NE(build.err.find("SavedFurnitures[7].SavedShelves[2].ProductID"), std::string::npos)
        << build.err;
    // No out.dat was there before, so a refused build must not create one.
    EXPECT_FALSE(fs::exists(Path("out.dat")));
}

TEST_F(SaveToolTest, ADamagedOrMissingSaveIsOneLineAndStatusOne) {
    const std::string good = Contents(Saved(testing::LargeStore(), "good.dat"));
    // Three ways to fail: a save cut in half, a file that is no save, and no file at all.
    Put(Path("cut.dat"), good.substr(0, good.size() / 2));
    Put(Path("text.dat"), "hello");
    for (const char* name : {"cut.dat", "text.dat", "missing.dat"}) {
        const Run dump = Tool({"dump", Path(name)});
        EXPECT_EQ(dump.status, 1) << name;
        EXPECT_TRUE(dump.out.empty()) << name;
        EXPECT_TRUE(dump.err.starts_with("quorvane-save: ")) << dump.err;
        EXPECT_EQ(std::count(dump.err.begin(), dump.err.end(), '\n'), 1) << dump.err;
    }
}

TEST_F(SaveToolTest, UsageErrorsExitWithTwo) {
    // No command, too few or too many arguments, and an unknown command. Status 2 keeps these
    // apart from bad data, which gives 1.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"dump"},
                                               {"dump", "a", "b"},
                                               {"build", "a"},
                                               {"build", "a", "b", "c"},
                                               {"show", "a"}}) {
        const Run run = Tool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    // Asking for help is no error.
    EXPECT_EQ(Tool({"--help"}).status, 0);
}

}  // namespace
}  // namespace game
