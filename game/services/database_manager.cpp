/*
 * Keeps this device's sign-up record and single statistics in a realtime database through
 * asynchronous calls. OnCreate claims the one instance, OnStart checks the stored switch and the
 * database, and Connect fills in the root reference and user id once the database reports that it
 * is available. Configure must therefore come before OnStart. Save writes the whole record, while
 * the two FirebaseInfo methods each address one value in it; all three send nothing until
 * connected is true.
 */
#include "game/services/database_manager.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"
#include "game/services/panel_manager.h"
#include "game/services/store_name.h"
#include "game/services/user.h"

namespace game {
namespace {

// A Ref rather than a plain pointer, so Instance() gives null once the manager is destroyed,
// without any clean-up in this class.
engine::Ref<DatabaseManager> databaseManager;

std::string StatusName(const engine::DependencyStatus::Code code) {
    switch (code) {
        case engine::DependencyStatus::Available:
            return "Available";
        case engine::DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case engine::DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached by a code outside the named values, since the switch has no default.
    return "Unknown";
}

// Today on this computer's clock, "dd-MM-yyyy".
std::string LocalDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // tm_mon counts from 0 and tm_year from 1900, hence the corrections: a tm_mon of 0 prints "01"
    // and a tm_year of 100 prints "2000". The result is ten characters, which fit the buffer with
    // their terminator.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return text;
}

// Read from the settings on each call; a missing entry counts as 1, which is on.
bool StatisticsOn() {
    return engine::Settings::GetInt(DatabaseManager::StatisticsSetting, 1) != 0;
}

void HideSavePanel() {
    if (PanelManager* panels = PanelManager::Instance())
        panels->ChangePanelVisibility("SavePanel", false);
}

}  // namespace

DatabaseManager* DatabaseManager::Instance() {
    return databaseManager.Get();
}

void DatabaseManager::Configure(std::shared_ptr<engine::RealtimeDatabase> store,
                                std::string deviceId) {
    database = std::move(store);
    // Kept apart from userId, which is filled only on connection, so UserId() stays empty until
    // then.
    configuredId = std::move(deviceId);
}

void DatabaseManager::SetInputs(engine::InputField* username, engine::InputField* storeName) {
    // Stored as Refs, so fields that have since been destroyed read as null in Save.
    usernameInput = username;
    storeNameInput = storeName;
}

void DatabaseManager::OnCreate() {
    if (databaseManager && databaseManager.Get() != this) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    databaseManager = this;
    GetScene().KeepAcrossLoads(GetSceneObject());
}

void DatabaseManager::OnStart() {
    // Keeps a duplicate from connecting, should it still be started after OnCreate asked for its
    // destruction.
    if (databaseManager.Get() != this)
        return;
    // Tested before the database, so with statistics off a missing one is not reported as an
    // error.
    if (!StatisticsOn()) {
        engine::Log::Info("İstatistikler kapalı; hiçbir veri gönderilmiyor.");
        return;
    }
    if (!database) {
        engine::Log::Error(
            "Could not resolve all database dependencies: no statistics database was given.");
        return;
    }
    Connect();
}

void DatabaseManager::Connect() {
    database->CheckDependenciesAsync(
        [self = engine::Ref<DatabaseManager>(this)](const engine::DependencyStatus& status) {
            DatabaseManager* manager = self.Get();
            if (!manager)
                return;
            if (status.code != engine::DependencyStatus::Available) {
                engine::Log::Error("Could not resolve all database dependencies: " +
                                   StatusName(status.code) + " (" + status.message + ")");
                return;
            }
            engine::Log::Info("Veritabanı bağlantısı kuruldu: " + manager->database->Describe());
            // The reference and the id are set before connected, because the other methods take
            // that flag to mean both are ready.
            manager->databaseReference = manager->database->RootReference();
            manager->userId = manager->configuredId;
            manager->connected = true;
        });
}

// Builds the path to one value, for example users/<id>/gameTime. It is meaningful only once
// connected is true.
engine::DatabaseReference DatabaseManager::Statistic(const std::string_view statName) const {
    return databaseReference.Child("users").Child(userId).Child(statName);
}

void DatabaseManager::Save() {
    // A missing field counts as empty text, so without a user name field Save does nothing.
    const std::string name = usernameInput ? usernameInput->GetText() : std::string();
    const std::string store = storeNameInput ? storeNameInput->GetText() : std::string();
    if (name.empty())
        return;
    const std::string date = LocalDate();
    // Done before the checks below, so the store's name is kept even when the record cannot be
    // written.
    StoreTypedStoreName(store);

    if (!StatisticsOn()) {
        engine::Settings::SetInt("Login", 1);
        HideSavePanel();
        return;
    }
    // "Login" is not stored and the panel stays open, so the player can press the button again
    // later.
    if (!connected) {
        engine::Log::Info("Kayıt başarısız!");
        return;
    }
    const User user(name, 0, 0, date);
    // This writes to users/<id> as a whole, not to one value below it, so signing up again sends
    // the two zeros again.
    databaseReference.Child("users").Child(userId).SetRawJsonValueAsync(
        user.ToJson(),
        [self = engine::Ref<DatabaseManager>(this)](const engine::DatabaseResult& written) {
            if (!written.ok) {
                engine::Log::Info("Kayıt başarısız!");
                return;
            }
            engine::Log::Info("Kayıt başarılı");
            engine::Settings::SetInt("Login", 1);
            HideSavePanel();
        });
}

void DatabaseManager::IncreaseFirebaseInfo(const std::string_view statName,
                                           const std::int32_t incrementValue) {
    if (!connected)
        return;
    // The name is copied into the callback, because the text behind a string_view may be gone by
    // the time the answer arrives.
    Statistic(statName).IncrementAsync(
        incrementValue, [name = std::string(statName)](const engine::IncrementResult& result) {
            if (!result.ok) {
                engine::Log::Error("Veri çekilemedi");
                return;
            }
            // No record yet, so nothing was added; this is expected before sign-up and is not
            // logged as an error.
            if (!result.exists)
                return;
            engine::Log::Info(name + " kaydedildi.");
        });
}

void DatabaseManager::UpdateFirebaseInfo(const std::string_view statName,
                                         const std::int32_t newValue) {
    if (!connected)
        return;
    // Unlike the increment, this sets the value without looking at whether a record exists, and
    // the callback only logs the outcome.
    Statistic(statName).SetValueAsync(
        std::int64_t{newValue},
        [name = std::string(statName)](const engine::DatabaseResult& written) {
            if (written.ok)
                engine::Log::Info(name + " kaydedildi.");
            else
                engine::Log::Error(name + " kaydedilemedi.");
        });
}

}  // namespace game
