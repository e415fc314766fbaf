#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Settings::Load(file);
    }
    void TearDown() override { Log::SetEcho(true); }

    testing::TempFolder folder;
    std::filesystem::path file = folder.Path() / "settings.json";
};

TEST_F(SettingsTest, ValuesSurviveARestartWithTheirTypes) {
    Settings::SetString("Language", "English");
    Settings::SetInt("Login", 1);
    Settings::SetFloat("BGM Volume", 0.8f);
    Settings::SetFloat("SFX Volume", 1.0f);

    Settings::Load(file);
    EXPECT_EQ(Settings::GetString("Language", "Turkish"), "English");
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("BGM Volume", 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("SFX Volume", 0.5f), 1.0f);
    EXPECT_TRUE(Settings::HasKey("Login"));
}

TEST_F(SettingsTest, DefaultsForMissingKeysAndForAnotherType) {
    Settings::SetInt("ReceivePayment", 3);
    EXPECT_EQ(Settings::GetString("Language", "Turkish"), "Turkish");
    EXPECT_FLOAT_EQ(Settings::GetFloat("ReceivePayment", 0.25f), 0.25f);
    EXPECT_EQ(Settings::GetString("ReceivePayment", "x"), "x");
    Settings::DeleteKey("ReceivePayment");
    EXPECT_FALSE(Settings::HasKey("ReceivePayment"));
    Settings::Load(file);
    EXPECT_FALSE(Settings::HasKey("ReceivePayment"));
}

TEST_F(SettingsTest, InterruptedWriteLeavesTheOldFile) {
    Settings::SetString("StoreName", "KÖŞE BAKKAL");
    // A crash mid-write leaves a partial temporary file beside the real one.
    std::ofstream(file.string() + ".tmp") << "{\"StoreName\": \"HA";
    Settings::Load(file);
    EXPECT_EQ(Settings::GetString("StoreName"), "KÖŞE BAKKAL");

    // A write that cannot finish is reported and changes nothing on disk.
    std::filesystem::remove(file.string() + ".tmp");
    std::filesystem::create_directory(file.string() + ".tmp");
    LogCapture capture;
    Settings::SetString("StoreName", "NEW");
    EXPECT_TRUE(capture.Any(LogLevel::Error));
    Settings::Load(file);
    EXPECT_EQ(Settings::GetString("StoreName"), "KÖŞE BAKKAL");
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndDefaultsApply) {
    std::ofstream(file) << "not json";
    LogCapture capture;
    Settings::Load(file);
    EXPECT_EQ(Settings::GetInt("Login", -1), -1);
    EXPECT_TRUE(capture.Any(LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
}

}  // namespace
}  // namespace engine
