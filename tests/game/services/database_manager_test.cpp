// The player statistics as the game keeps them, on each store: the sign-up record, the
// play-time minute, the rules before sign-up and on signing up again; and a database that
// refuses the connection or goes down costs the game a log line and nothing more.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "engine/online/memory_database.h"
#include "engine/online/postgres_database.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/services/device_id.h"
#include "game/services/stopwatch.h"
#include "tests/game/services/online_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::OnlineStore;
using testing_support::StoreKind;
using testing_support::StoreSite;

// Local date as day-month-year, the form the sign-up record is expected to hold. Ten characters
// and the terminator fit the buffer.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d-%m-%Y", &local);
    return text;
}

// The language is stored before the store starts; run then receives a store that is started and
// connected, but not signed up.
struct StatisticsCase {
    const char* name;
    const char* language;
    std::function<void(OnlineStore&)> run;
};

// The parameter picks the kind of database, so the same table of rules is held against each one.
class StatisticsTest : public ::testing::TestWithParam<StoreKind> {};

TEST_P(StatisticsTest, FollowTheRulesOnEveryStore) {
    StoreSite site(GetParam());
    QUORVANE_REQUIRE_STORE(site);
    const std::vector<StatisticsCase> cases = {
        {"sign-up writes the record in its key order and stores the upper-cased name", "Turkish",
         [](OnlineStore& store) {
             store.SignUpAndWait("ayşe", "istanbul");
             // Compares the whole JSON text, so the order of the keys and the spacing count as
             // well. The user name stays as typed, unlike the store name.
             EXPECT_EQ(store.Read().json,
                       R"({"username":"ayşe","watchedAdCount":0,"gameTime":0,"date":")" + Today() +
                           "\"}");
             EXPECT_EQ(engine::Settings::GetString("StoreName"), "İSTANBUL");
             EXPECT_EQ(store.data->Data().StoreName, "İSTANBUL");
             EXPECT_EQ(engine::Settings::GetInt("Login"), 1);
             EXPECT_FALSE(store.game.Scene().Find("SavePanel", true)->ActiveSelf());
         }},
        {"in English the name is upper-cased without a dotted capital", "English",
         [](OnlineStore& store) {
             store.SignUpAndWait("ayse", "istanbul");
             EXPECT_EQ(engine::Settings::GetString("StoreName"), "ISTANBUL");
         }},
        {"an empty user name writes nothing", "Turkish",
         [](OnlineStore& store) {
             store.SignUp("", "istanbul");
             // Gives a mistaken write twenty frames to arrive before the record is found missing.
             store.game.Step(20);
             EXPECT_FALSE(store.Read().exists);
             EXPECT_FALSE(engine::Settings::HasKey("Login"));
         }},
        {"gameTime 41 becomes 42 after a minute of play", "Turkish",
         [](OnlineStore& store) {
             store.SignUpAndWait();
             // Starting from 41 proves that the minute adds to the value in the database rather
             // than to a count kept in the game, which would be 0 after the sign-up.
             store.Write("gameTime", 41);
             // A minute from now on the clock of a stopwatch that starts now.
             store.game.Scene().Destroy(*store.game.Scene().Find("Stopwatch"));
             // The old stopwatch has already run during the sign-up, so its minute would end
             // before the 60 s measured here.
             store.game.Scene().CreateObject("Stopwatch").AddComponent<Stopwatch>();
             store.game.Step(1);
             // Cleared so that the wait below can't be met by a line from an earlier save.
             store.game.Log().Clear();
             // At 59 s the value must still be 41; one second more completes the minute and makes
             // it 42.
             store.game.Advance(59.0f);
             EXPECT_EQ(store.Read("gameTime").AsInt64(), 41);
             store.game.Advance(1.0f);
             ASSERT_TRUE(store.WaitForLog(LogLevel::Info, "gameTime kaydedildi."));
             EXPECT_EQ(store.Read("gameTime").AsInt64(), 42);
         }},
        {"signing up again resets the counters", "Turkish",
         [](OnlineStore& store) {
             store.SignUpAndWait();
             // The second increment is sent without waiting for the first. Both have to count, so
             // a read and write that overlapped and left 1 would fail the wait for 2.
             DatabaseManager::Instance()->IncreaseFirebaseInfo("watchedAdCount", 1);
             DatabaseManager::Instance()->IncreaseFirebaseInfo("watchedAdCount", 1);
             ASSERT_TRUE(
                 store.WaitFor([&] { return store.Read("watchedAdCount").AsInt64() == 2; }));
             // Same device, same record: the second sign-up overwrites the 2 with 0.
             store.SignUpAndWait();
             EXPECT_EQ(store.Read("watchedAdCount").AsInt64(), 0);
             EXPECT_EQ(store.Read("gameTime").AsInt64(), 0);
         }},
        {"before sign-up an increment changes nothing", "Turkish",
         [](OnlineStore& store) {
             DatabaseManager::Instance()->IncreaseFirebaseInfo("watchedAdCount", 1);
             // Going past a minute lets the stopwatch try its own increment too, so both sources
             // are covered before the record is found missing.
             store.game.Advance(61.0f);
             store.game.Step(20);
             EXPECT_FALSE(store.Read().exists);
             EXPECT_FALSE(store.game.Log().Any(LogLevel::Error));
         }},
    };
    int device = 0;
    for (const StatisticsCase& statistics : cases) {
        SCOPED_TRACE(statistics.name);
        OnlineStore store;
        engine::Settings::SetString("Language", statistics.language);
        // All cases of one kind share a site, so each takes a device id of its own, device-1 to
        // device-6, and can't find a record left by another.
        store.Start(site.Open(store.queue.Poster()), "device-" + std::to_string(++device));
        ASSERT_TRUE(DatabaseManager::Instance()->IsConnected());
        statistics.run(store);
        // Settings are global. A Login left behind would break the next case that expects a player
        // who hasn't signed up.
        engine::Settings::DeleteAll();
    }
}

// Runs the whole table three times, once for each store.
INSTANTIATE_TEST_SUITE_P(Stores, StatisticsTest,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite,
                                           StoreKind::Postgres),
                         testing_support::StoreName);

TEST(StatisticsFailureTest, RefusedConnectionCostsOneLogLineAndTheGameGoesOn) {
    OnlineStore store;
    // A PostgreSQL host that starts with a slash names a socket directory. This one doesn't exist,
    // so the connection fails at once and without a network.
    store.Start(engine::OpenPostgresDatabase(
        "host=/nonexistent/quorvane-no-server dbname=stats user=game password=hunter2",
        store.queue.Poster()));
    const auto& entries = store.game.Log().Entries();
    int errors = 0;
    for (const engine::LogEntry& entry : entries) {
        if (entry.level != LogLevel::Error)
            continue;
        ++errors;
        // The line names the host and the database to help find the trouble, but the password from
        // the same connection string must not reach the log.
        EXPECT_TRUE(
            entry.text.starts_with("Could not resolve all database dependencies: UnavailableOther "
                                   "(PostgreSQL host=/nonexistent/quorvane-no-server dbname=stats"))
            << entry.text;
        EXPECT_EQ(entry.text.find("hunter2"), std::string::npos);
    }
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(DatabaseManager::Instance()->IsConnected());

    store.game.Log().Clear();
    DatabaseManager::Instance()->IncreaseFirebaseInfo("watchedAdCount", 1);
    // Covers two full minutes of the stopwatch after the direct increment. With no connection none
    // of these may log an error, so the cost stays at the one line from the start.
    store.game.Advance(130.0f);
    EXPECT_FALSE(store.game.Log().Any(LogLevel::Error));
    store.SignUp("ayşe", "istanbul");
    EXPECT_TRUE(store.game.Log().Contains(LogLevel::Info, "Kayıt başarısız!"));
    // A failed sign-up must not mark the player as signed up.
    EXPECT_FALSE(engine::Settings::HasKey("Login"));
    EXPECT_TRUE(store.game.Scene().Find("SavePanel", true) != nullptr);
}

TEST(StatisticsFailureTest, ServerThatGoesDownCostsALogLinePerIncrement) {
    // Needs a real server that can be stopped in the middle of a game, hence this one kind.
    StoreSite site(StoreKind::Postgres);
    QUORVANE_REQUIRE_STORE(site);
    OnlineStore store;
    store.Start(site.Open(store.queue.Poster()));
    // Has to finish while the server is still up; before sign-up an increment does nothing and
    // there would be no complaint to count.
    store.SignUpAndWait();
    // Its minute would send an increment of its own and could add a second complaint.
    store.game.Scene().Destroy(*store.game.Scene().Find("Stopwatch"));
    site.Cluster()->Stop();
    store.game.Step(1);
    store.game.Log().Clear();
    DatabaseManager::Instance()->IncreaseFirebaseInfo("watchedAdCount", 1);
    ASSERT_TRUE(store.WaitForLog(LogLevel::Error, "Veri çekilemedi"));
    // The first complaint has arrived by now; ten more frames give a second one the chance to show
    // itself.
    store.game.Step(10);
    // The house ads load on their own clock and may log meanwhile; only the database's
    // complaints count here.
    std::string lines;
    int complaints = 0;
    for (const engine::LogEntry& entry : store.game.Log().Entries()) {
        lines += entry.text + "\n";
        // Warnings count as well as errors. The collected lines are printed if the number is
        // wrong.
        if (entry.level != LogLevel::Info)
            ++complaints;
    }
    EXPECT_EQ(complaints, 1) << lines;
}

TEST(StatisticsSettingTest, StatisticsOffSendsNothing) {
    OnlineStore store;
    engine::Settings::SetInt("Statistics", 0);
    // The nodes are held outside the database, so a second database opened on them below sees
    // whatever the game wrote.
    const std::shared_ptr<engine::MemoryNodes> nodes = engine::CreateMemoryNodes();
    store.Start(engine::OpenMemoryDatabase(store.queue.Poster(), nodes));
    EXPECT_TRUE(store.game.Log().Contains(LogLevel::Info,
                                          "İstatistikler kapalı; hiçbir veri gönderilmiyor."));
    store.SignUp("ayşe", "istanbul");
    // Past the first minute, so the sign-up and the play time have both had their chance to send
    // something.
    store.game.Advance(61.0f);
    // Signing up still works locally: the settings are stored and the panel closes, just without a
    // record.
    EXPECT_EQ(engine::Settings::GetInt("Login"), 1);
    EXPECT_EQ(engine::Settings::GetString("StoreName"), "İSTANBUL");
    EXPECT_FALSE(store.game.Scene().Find("SavePanel", true)->ActiveSelf());

    {
        const std::shared_ptr<engine::RealtimeDatabase> reader =
            engine::OpenMemoryDatabase(store.queue.Poster(), nodes);
        // The answer comes through the queue in a later frame, so it is kept in an optional and
        // waited for. Reading the root would show a record under any key.
        std::optional<engine::DataSnapshot> all;
        reader->RootReference().GetValueAsync([&](engine::DataSnapshot s) { all = s; });
        ASSERT_TRUE(store.WaitFor([&] { return all.has_value(); }));
        EXPECT_FALSE(all->exists) << all->json;
    }
}

TEST(FirstRunTest, LanguagePanelThenSignUpPanelInTheLanguagePicked) {
    OnlineStore store;
    store.Start(engine::OpenMemoryDatabase(store.queue.Poster()));
    store.game.Step(2);
    engine::SceneObject* language = store.game.Scene().Find("LanguagePanel", true);
    engine::SceneObject* save = store.game.Scene().Find("SavePanel", true);
    ASSERT_TRUE(language && save);
    // With no Login stored this is a first run, and the sign-up panel stays hidden until a
    // language is picked.
    EXPECT_TRUE(language->ActiveSelf());
    EXPECT_FALSE(save->ActiveSelf());

    store.game.Scene().Find("English", true)->GetComponent<engine::Button>()->Press();
    store.game.Step(1);
    EXPECT_EQ(engine::Settings::GetString("Language"), "English");
    EXPECT_FALSE(language->ActiveSelf());
    EXPECT_TRUE(save->ActiveSelf());
    const SignUpPanel* panel = save->GetComponent<SignUpPanel>();
    // The panel existed before the language was chosen, so its texts must follow the choice rather
    // than the language at the start.
    EXPECT_EQ(panel->GetParts().title->GetText(), "Welcome to your store!");
    EXPECT_EQ(panel->GetParts()
                  .saveButton->GetSceneObject()
                  .GetComponentInChildren<engine::Text>()
                  ->GetText(),
              "SIGN UP");
}

TEST(FirstRunTest, LaterRunsGoStraightToTheGame) {
    OnlineStore store;
    // Stored before the start, because that is when the first-run panels are decided.
    engine::Settings::SetInt("Login", 1);
    store.Start(engine::OpenMemoryDatabase(store.queue.Poster()));
    store.game.Step(2);
    EXPECT_FALSE(store.game.Scene().Find("LanguagePanel", true)->ActiveSelf());
    EXPECT_FALSE(store.game.Scene().Find("SavePanel", true)->ActiveSelf());
}

TEST(ManagersTest, LaterDuplicatesDestroyThemselves) {
    OnlineStore store;
    store.Start(engine::OpenMemoryDatabase(store.queue.Poster()));
    DatabaseManager* first = DatabaseManager::Instance();
    engine::SceneObject& second = store.game.Scene().CreateObject("DatabaseManager");
    second.AddComponent<DatabaseManager>();
    // The reference turns empty when its object is destroyed, so it can be checked afterwards
    // where a plain pointer would dangle.
    const engine::Ref<engine::SceneObject> duplicate(&second);
    store.game.Step(1);
    EXPECT_EQ(DatabaseManager::Instance(), first);
    EXPECT_FALSE(duplicate);
}

TEST(DeviceIdTest, IsASaltedHashStableAcrossRunsAndNeverTheMachineId) {
    testing_support::HeadlessGame game;
    const std::filesystem::path machineId = game.DataFolder() / "machine-id";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(machineId) << "0123456789abcdef0123456789abcdef\n";
    const std::string first = DeviceUniqueIdentifier(game.DataFolder() / "a", machineId);
    // 64 hexadecimal digits are 256 bits. The machine id is one run of 16 digits written twice, so
    // the search for that run below would find either half of it.
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(first.find("0123456789abcdef"), std::string::npos);
    // The same folder gives the same id again, because the salt belongs to the folder; folder b on
    // the same machine gets another.
    EXPECT_EQ(DeviceUniqueIdentifier(game.DataFolder() / "a", machineId), first);
    EXPECT_NE(DeviceUniqueIdentifier(game.DataFolder() / "b", machineId), first)
        << "another installation has its own salt";
    // Without a machine id there must still be an id, and it has to stay the same from run to run.
    const std::string withoutMachineId =
        DeviceUniqueIdentifier(game.DataFolder() / "c", "/nonexistent");
    EXPECT_EQ(DeviceUniqueIdentifier(game.DataFolder() / "c", "/nonexistent"), withoutMachineId);
}

}  // namespace
}  // namespace game
