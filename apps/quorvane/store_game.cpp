#include "apps/quorvane/store_game.h"

#include <utility>

#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "game/content/sound_bank.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/data_manager_links.h"
#include "game/frontend/store_front_end.h"
#include "game/player/store_objects.h"
#include "game/services/audio_manager.h"
#include "game/services/online_services.h"
#include "game/store/light_emitter.h"
#include "game/store/time_manager.h"
#include "game/ui/hud_layout.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The designer's values of the store's clock: nights from 20:00 to 06:00, a light haze by
// day and a deep blue one at night; ten game minutes a real second make a day of 2.4 hours.
TimeManager::Setup ClockSetup(const StoreScene& store) {
    TimeManager::Setup clock;
    clock.timeScale = 10.0f;
    clock.nightTime = {20, 0, 6, 0};
    clock.emissiveMaterials = store.nightGlowMaterials;
    clock.dayFogColor = {0.72f, 0.82f, 0.92f, 1.0f};
    clock.nightFogColor = {0.08f, 0.10f, 0.16f, 1.0f};
    return clock;
}

void Fog() {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogStartDistance(25.0f);
    engine::RenderSettings::SetFogEndDistance(140.0f);
}

// The layout's starting boxes are a new game's gift. A saved game brings its own boxes
// back, so they go when it is restored: kept, they would come again at every start, free
// stock each time.
std::vector<engine::Ref<engine::SceneObject>>& StartingBoxes() {
    static std::vector<engine::Ref<engine::SceneObject>> boxes;
    return boxes;
}

void LeaveStartingBoxesToNewGames() {
    DataManagerLinks links = DataManager::Links();
    links.restoreSavedStore = [restore = links.restoreSavedStore](DataManager& data) {
        for (const auto& start : StartingBoxes()) {
            if (engine::SceneObject* box = start.Get())
                engine::Scene::Current().Destroy(*box);
        }
        if (restore)
            restore(data);
    };
    DataManager::SetLinks(std::move(links));
}

void AttachManagers(const StoreScene& store, const TemplateLibrary& library,
                    const SoundBank& sounds, OnlineServices& online,
                    const std::optional<ControlMode> controlMode, const FrontEndSetup& frontEnd) {
    engine::Scene& scene = engine::Scene::Current();
    Fog();
    if (!AudioManager::Instance())
        scene.Instantiate(AudioManagerTemplate(sounds));

    HudOptions hud;
    hud.controlMode = controlMode;
    hud.productIcon = [&library](const std::int32_t productId) {
        return engine::UiSprite{library.Icons().Icon(productId)};
    };
    hud.buildScreen = SettingsScreenBuilder(frontEnd, controlMode);
    CreateHud(scene, std::move(hud));
    AttachStoreFrontEnd(store, library, sounds);

    engine::SceneObject& clock = scene.CreateObject("TimeManager");
    clock.AddComponent<TimeManager>().Configure(ClockSetup(store));
    std::vector<engine::Ref<engine::SceneObject>> lamps(store.nightLights.begin(),
                                                        store.nightLights.end());
    clock.AddComponent<LightEmitter>().SetLightObjects(std::move(lamps));

    // Last: it loads the saved store while it is created, into the scene that now stands.
    UIManager::LinkDataManager();
    TimeManager::LinkDataManager();
    StartingBoxes().clear();
    for (const StoreScene::StartingBox& start : store.startingBoxes)
        StartingBoxes().push_back(start.box);
    scene.CreateObject("DataManager").AddComponent<DataManager>();
    // After the data manager: the ad cards promote its catalog.
    InstallOnlineServices(scene, online);
}

}  // namespace

void InstallStoreGame(engine::Scene& scene, TemplateLibrary& library, const SoundBank& sounds,
                      OnlineServices& online, const std::optional<ControlMode> controlMode,
                      const FrontEndSetup frontEnd) {
    InstallStoreObjects(library);
    LeaveStartingBoxesToNewGames();
    library.Hooks().OnStore(
        [&library, &sounds, &online, controlMode, frontEnd](const StoreScene& store) {
            AttachManagers(store, library, sounds, online, controlMode, frontEnd);
        });
    RegisterStoreScene(scene, library);
}

}  // namespace game
