/*
 * Builds the shared ad and statistics services and places the components that use them into a
 * scene. Both installers take the same OnlineServices, so a store or device id filled in by one
 * install is reused by later ones. Managers are created only when no live instance exists, whereas
 * panels and the stopwatch are created on each call, so an installer should run once per scene.
 */
#include "game/services/online_services.h"

#include "engine/online/house_ad_network.h"
#include "engine/online/realtime_database.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_panels.h"
#include "game/services/database_manager.h"
#include "game/services/database_store.h"
#include "game/services/device_id.h"
#include "game/services/house_ad_card.h"
#include "game/services/house_ad_promotion.h"
#include "game/services/sign_up_panel.h"
#include "game/services/stopwatch.h"

namespace game {

OnlineServices::OnlineServices(engine::MainThreadPoster poster)
    : mainThread(poster),
      adNetwork(std::make_shared<engine::HouseAdNetwork>(poster)),
      adCards(std::make_shared<HouseAdCards>()) {
    adNetwork->SetInventory(HouseAdCreatives());
    adNetwork->SetPresenter(adCards);
}

OnlineServices::~OnlineServices() = default;

namespace {

void EnsureDatabaseManager(engine::Scene& scene, OnlineServices& services) {
    if (DatabaseManager::Instance())
        return;
    // Values set beforehand are kept; whatever is opened or computed here is written back to
    // services, so a manager created later files under the same store and id.
    if (!services.statistics)
        services.statistics = OpenStatisticsStore(services.mainThread);
    if (services.deviceId.empty())
        services.deviceId = DeviceUniqueIdentifier(engine::Folders::DataFolder());
    scene.CreateObject("DatabaseManager")
        .AddComponent<DatabaseManager>()
        .Configure(services.statistics, services.deviceId);
}

}  // namespace

void InstallFirstRun(engine::Scene& scene, OnlineServices& services) {
    // The manager comes first because CreateFirstRunPanels hands its input fields to whichever
    // manager is alive at that moment.
    EnsureDatabaseManager(scene, services);
    CreateFirstRunPanels(scene);
}

void InstallOnlineServices(engine::Scene& scene, OnlineServices& services) {
    if (!AdManager::Instance())
        scene.CreateObject("AdManager").AddComponent<AdManager>().Configure(services.adNetwork);
    EnsureDatabaseManager(scene, services);
    CreateAdPanels(scene);
    CreateFirstRunPanels(scene);
    scene.CreateObject("Stopwatch").AddComponent<Stopwatch>();
}

}  // namespace game
