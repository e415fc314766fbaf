// DatabaseManager: the player statistics — the sign-up record of this device under
// "users"/<device id> and its two counters, "gameTime" (minutes played) and
// "watchedAdCount". One manager lives for the whole run; a later duplicate destroys its
// object. It does nothing until its database reports it is available, and a database that
// is down costs the game a log line and nothing more: every call returns at once, the
// work runs on the database's own thread and its continuations on the main loop.
//
// Only the user name, the counters and the sign-up date are sent. The stored setting
// "Statistics" set to 0 turns statistics off: nothing is sent, and signing up only stores
// the store's name and "Login".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/online/realtime_database.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class InputField;
}

namespace game {

class DatabaseManager : public engine::Component {
public:
    // The live manager, or null.
    static DatabaseManager* Instance();

    // The store and the device's identifier, given when the scene is assembled, before it
    // starts. Without a store it stays unconnected (an error in the log at start).
    void Configure(std::shared_ptr<engine::RealtimeDatabase> database, std::string deviceId);
    // The sign-up panel's two fields (set in the scene).
    void SetInputs(engine::InputField* usernameInput, engine::InputField* storeNameInput);

    // --- lifecycle ---
    // Takes over as the instance and survives scene loads, unless one already lives.
    void OnCreate() override;
    // Checks the database; once it is available, statistics go to it.
    void OnStart() override;

    // --- operations ---
    // The sign-up button: stores the store's name (upper-cased by the language's rules) and
    // writes the record; "Login" is stored and "SavePanel" hidden once it is written. An
    // empty user name does nothing.
    void Save();
    // Adds incrementValue to the integer statistic statName of this device's record, in
    // one atomic step on the database. Before sign-up (no record) nothing changes; before
    // the database is available the increment is dropped.
    void IncreaseFirebaseInfo(std::string_view statName, std::int32_t incrementValue);
    // Sets the statistic statName to newValue.
    void UpdateFirebaseInfo(std::string_view statName, std::int32_t newValue);

    bool IsConnected() const { return connected; }
    const std::string& UserId() const { return userId; }

    // "Statistics": 0 turns statistics off [int, default 1].
    static constexpr std::string_view StatisticsSetting = "Statistics";

private:
    void Connect();
    engine::DatabaseReference Statistic(std::string_view statName) const;

    std::shared_ptr<engine::RealtimeDatabase> database;
    engine::DatabaseReference databaseReference;
    std::string userId;
    std::string configuredId;
    engine::Ref<engine::InputField> usernameInput;
    engine::Ref<engine::InputField> storeNameInput;
    bool connected = false;
};

}  // namespace game
