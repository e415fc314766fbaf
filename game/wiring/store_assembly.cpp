/*
 * Builds a playable store each time its scene is loaded. InstallStoreGame registers a callback
 * that owns the options and refers to the library, sounds and online services; on a load it runs
 * AssembleStore, which makes the pieces in order of need and records them in Built. StoreServices
 * is created early and empty, and ProvideServices fills it once the store manager has been
 * attempted, since two of its links come from there. MissingLinks then decides whether the load
 * goes on to the data manager and the online services or ends with an error and an inactive
 * player.
 */
#include "game/wiring/store_assembly.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/frontend/store_front_end.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_tracker_layout.h"
#include "game/ordering/pc_monitor.h"
#include "game/player/delivery_point.h"
#include "game/player/player_controller.h"
#include "game/player/saved_store.h"
#include "game/player/store_objects.h"
#include "game/player/store_services.h"
#include "game/pricing/price_customizer.h"
#include "game/services/audio_manager.h"
#include "game/services/online_services.h"
#include "game/store/light_emitter.h"
#include "game/store/skip_dialog.h"
#include "game/store/store_manager.h"
#include "game/store/summary_screen.h"
#include "game/store/time_manager.h"
#include "game/store/virtual_keyboard.h"
#include "game/ui/hud_layout.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_day.h"
#include "game/wiring/store_look.h"

namespace game {
namespace {

// What one load of the store is assembled from.
struct Assembly {
    TemplateLibrary& library;
    const SoundBank& sounds;
    OnlineServices& online;
    StoreGameOptions options;

    // An empty leaveOut differs from every link, so all of them are given. With leaveOut set to
    // Clock, Gives(Clock) is false and the other links are still given.
    bool Gives(const StoreLink link) const { return options.leaveOut != link; }
};

// The store's parts that the data manager and the check need, as they stand up.
struct Built {
    // These pointers own nothing; the components belong to their scene objects. By the time of the
    // check audio, player and storeManager may still be null, while the other fields have been
    // set.
    UIManager* hud = nullptr;
    AudioManager* audio = nullptr;
    StoreServices* services = nullptr;
    TimeManager* clock = nullptr;
    SavedStore* savedStore = nullptr;
    PlayerController* player = nullptr;
    StoreManager* storeManager = nullptr;
    MissionManager* missions = nullptr;
};

void MakeSoundsAndHud(engine::Scene& scene, const Assembly& assembly, Built& built) {
    ApplyStoreFog();
    // A later load finds the manager that is already there and reuses it; instantiating another
    // each time would leave several side by side.
    if (!AudioManager::Instance())
        scene.Instantiate(AudioManagerTemplate(assembly.sounds));
    // Read back through Instance(), so a new manager and a kept one take the same path. The result
    // can be null, which is why later steps test built.audio before using it.
    built.audio = AudioManager::Instance();
    HudOptions hud;
    hud.controlMode = assembly.options.controlMode;
    // The callback holds a reference to the library, so it may be called only while the library
    // lives; InstallStoreGame makes that the caller's duty.
    hud.productIcon = [&library = assembly.library](const std::int32_t productId) {
        return engine::UiSprite{library.Icons().Icon(productId)};
    };
    // The settings window, the store-name keyboard and the end of the day are the store's
    // own screens.
    hud.buildScreen =
        [settings = SettingsScreenBuilder(assembly.options.frontEnd, assembly.options.controlMode)](
            const UIManager::Screen screen, engine::SceneObject& panel) {
            if (screen == UIManager::Screen::VirtualKeyboard) {
                VirtualKeyboard::Build(panel);
                return true;
            }
            if (screen == UIManager::Screen::PriceCustomizer) {
                PriceCustomizer::Build(panel);
                return true;
            }
            if (screen == UIManager::Screen::SummaryScreen) {
                SummaryScreen::Build(panel);
                return true;
            }
            if (screen == UIManager::Screen::SkipDialog) {
                SkipDialog::Build(panel);
                return true;
            }
            if (screen == UIManager::Screen::PCMonitor) {
                PCMonitor::Build(panel);
                return true;
            }
            // Screens not named above go to the front end's settings builder. When that builder is
            // empty the answer is false, meaning that nothing was built on the panel.
            return settings && settings(screen, panel);
        };
    built.hud = &CreateHud(scene, std::move(hud));
    built.services = &scene.CreateObject("StoreServices").AddComponent<StoreServices>();
}

// The chain of missions, with its tracker on the HUD in the controls the HUD lays out.
void MakeMissions(engine::Scene& scene, const Assembly& assembly, Built& built) {
    MissionManager::Links links;
    links.messages = *built.hud;
    if (built.audio)
        links.sounds = *built.audio;
    built.missions =
        &scene.CreateObject("MissionManager").AddComponent<MissionManager>(std::move(links));
    const GameConfig* config = GameConfig::Instance();
    // The HUD cannot be asked yet, because IsMobileControl() is settled only in its OnStart. The
    // mode is therefore worked out by the same rule: the option first, then the configuration,
    // then Mobile.
    const ControlMode mode =
        assembly.options.controlMode.value_or(config ? config->ControlMode() : ControlMode::Mobile);
    BuildMissionTracker(*built.hud, *built.missions, mode);
}

StoreScene BuildLayout(engine::Scene& scene, const Assembly& assembly) {
    // A layout given in the options is built directly and the load from disk or package is
    // skipped, so no load errors can be logged.
    if (assembly.options.layout)
        return BuildStoreScene(scene, assembly.library, *assembly.options.layout);
    const StoreLayoutResult result = LoadStoreLayout();
    // Errors do not end the load here: they are logged, and the store is built from whatever
    // layout the result holds.
    for (const std::string& error : result.errors)
        engine::Log::Error(error);
    return BuildStoreScene(scene, assembly.library, result.layout);
}

void MakeClock(engine::Scene& scene, const StoreScene& store, const std::optional<float> scale,
               Built& built) {
    engine::SceneObject& object = scene.CreateObject("TimeManager");
    built.clock = &object.AddComponent<TimeManager>();
    // The scene supplies the clock's settings and the option replaces only the time scale; a scale
    // of 60 makes one real second a game hour. The saved time is taken much later, in
    // MakeDataManager.
    TimeManager::Setup setup = StoreClockSetup(store);
    if (scale)
        setup.timeScale = *scale;
    built.clock->Configure(setup);
    std::vector<engine::Ref<engine::SceneObject>> lamps(store.nightLights.begin(),
                                                        store.nightLights.end());
    object.AddComponent<LightEmitter>().SetLightObjects(std::move(lamps));
}

void MakeSavedStore(engine::Scene& scene, const StoreScene& store, TemplateLibrary& library,
                    Built& built) {
    std::vector<engine::Ref<engine::SceneObject>> startingBoxes;
    for (const StoreScene::StartingBox& start : store.startingBoxes)
        startingBoxes.push_back(start.box);
    // These callbacks outlive this call, so they must not refer to store, which is a local of
    // AssembleStore. The bounds and the delivery point's Ref are copied, and only the library is
    // held by reference.
    StoreTemplates templates{
        [&library](std::int32_t id) { return library.Furniture(id); },
        [&library](std::string_view name) { return library.Box(name); },
        [area = store.storeBounds] { return std::optional<engine::Bounds>(area); },
        [point = store.deliveryPoint]() -> std::optional<glm::vec3> {
            // The position is read on each call and not stored, so a moved delivery point is
            // followed and a vanished one gives no position.
            if (const engine::SceneObject* at = point.Get())
                return at->GetTransform().Position();
            return std::nullopt;
        }};
    built.savedStore =
        &scene.CreateObject("SavedStore")
             .AddComponent<SavedStore>(std::move(templates), std::move(startingBoxes));
}

// A link that is left out or has no source simply stays empty in links, where the start-up check
// can find it. Call this after MakeStoreManager, or navigation and shoppingPlaces would never be
// set.
void ProvideServices(const StoreScene& store, const Assembly& assembly, const Built& built) {
    StoreServices::Links links;
    if (assembly.Gives(StoreLink::Hud))
        links.hud = *built.hud;
    if (assembly.Gives(StoreLink::Sounds) && built.audio)
        links.sounds = *built.audio;
    if (assembly.Gives(StoreLink::ItemModels))
        links.itemModels = engine::InterfaceRef<IItemModels>::Unguarded(assembly.library);
    // The component is added only when the link is given, so leaving the link out also leaves the
    // layout's object without a DeliveryPoint.
    if (engine::SceneObject* point = store.deliveryPoint.Get();
        point && assembly.Gives(StoreLink::DeliveryPoint))
        links.deliveryPoint = point->AddComponent<DeliveryPoint>();
    // The panel exists because MakeSoundsAndHud built it together with the HUD. The customizer is
    // wired before its link is published, so no user of the services can reach it without its HUD
    // and icons.
    if (PriceCustomizer* customizer =
            built.hud->ScreenAs<PriceCustomizer>(UIManager::Screen::PriceCustomizer);
        customizer && assembly.Gives(StoreLink::PriceCustomizer)) {
        PriceCustomizer::Links wiring;
        wiring.hud = *built.hud;
        if (built.audio)
            wiring.sounds = *built.audio;
        wiring.productIcon = [&library = assembly.library](const std::int32_t productId) {
            return engine::UiSprite{library.Icons().Icon(productId)};
        };
        customizer->Wire(std::move(wiring));
        links.priceCustomizer = *customizer;
    }
    if (StoreManager* manager = built.storeManager) {
        links.navigation = *manager;
        links.shoppingPlaces = *manager;
    }
    built.services->Provide(std::move(links));
}

void GiveFootsteps(const Assembly& assembly, PlayerController& player) {
    // Leaving early gives the player no clips from here, and MissingLinks looks at exactly that
    // list.
    if (!assembly.Gives(StoreLink::Footsteps))
        return;
    engine::AudioSource source = engine::AudioSystem::CreateSource();
    // Without a running audio system the source keeps its default output. With one, it goes to the
    // SFX group, or to the master group when the mixer has no group of that name.
    if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
        const engine::AudioMixer& mixer = audio->Mixer();
        source.SetOutput(mixer.FindGroup("SFX").value_or(mixer.Master()));
    }
    player.SetFootsteps(assembly.sounds.Footsteps(), std::move(source));
}

// The services report their own gaps, and the links that do not pass through StoreServices are
// added here. The clock and the saved store are always built, so they count as missing only when
// the options leave them out.
std::vector<std::string> MissingLinks(const Assembly& assembly, const Built& built) {
    std::vector<std::string> missing = built.services->Missing();
    if (!assembly.Gives(StoreLink::Clock))
        missing.emplace_back("the clock");
    if (!assembly.Gives(StoreLink::SavedStore))
        missing.emplace_back("the saved store");
    if (!built.storeManager)
        missing.emplace_back("the store manager");
    // The player is tested first because the clips are read through its pointer. An empty sound
    // bank is reported in the same way as footsteps that were left out.
    if (!built.player)
        missing.emplace_back("the player");
    else if (built.player->footstepClips.empty())
        missing.emplace_back("the footstep sounds");
    return missing;
}

// Puts the separator before each name but the first: "the clock" and "the player" give "the clock,
// the player", and no names give an empty text.
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

void MakeDataManager(engine::Scene& scene, const Assembly& assembly, const Built& built) {
    DataManagerServices services;
    services.savedStore = *built.savedStore;
    services.clock = *built.clock;
    services.messages = *built.hud;
    if (built.audio)
        services.sounds = *built.audio;
    if (!assembly.Gives(StoreLink::Clock))
        services.clock = {};
    if (!assembly.Gives(StoreLink::SavedStore))
        services.savedStore = {};
    // It loads the saved store while it is created, into the scene that now stands.
    scene.CreateObject("DataManager").AddComponent<DataManager>(std::move(services));
    // Before anything starts, so that the HUD's clock reads the saved time from its first frame.
    built.clock->TakeSavedTime();
}

void AssembleStore(engine::Scene& scene, const Assembly& assembly) {
    Built built;
    MakeSoundsAndHud(scene, assembly, built);
    // Needs the HUD for its messages and tracker, and must come before MakeStoreManager, which
    // dereferences built.missions.
    MakeMissions(scene, assembly, built);
    const StoreScene store = BuildLayout(scene, assembly);
    AttachStoreFrontEnd(store, assembly.library, assembly.sounds);
    engine::SceneObject* body = store.player.body.Get();
    built.player = body ? body->GetComponent<PlayerController>() : nullptr;
    // The option is passed on as it stands, so a chosen mode reaches the player as well as the HUD
    // and the mission tracker.
    if (built.player)
        built.player->controlMode = assembly.options.controlMode;
    MakeClock(scene, store, assembly.options.clockScale, built);
    MakeSavedStore(scene, store, assembly.library, built);
    // May return null when the layout has no manager object. The steps below allow for that, and
    // the check then names the missing manager.
    built.storeManager = MakeStoreManager(store, assembly.library, assembly.sounds, *built.hud,
                                          built.audio, *built.missions);
    ProvideServices(store, assembly, built);
    // Fixtures and the order computer take the manager by reference, so they are skipped without
    // one. They also come after ProvideServices, so the services they are wired to are already
    // filled.
    if (built.storeManager) {
        MakeFixtures(store, *built.services, *built.storeManager, *built.hud, built.audio);
        MakeOrderComputer(store, assembly.library, *built.hud, built.audio, *built.storeManager,
                          *built.missions);
    }
    // Must run before MissingLinks, which would otherwise find no clips and stop the load.
    if (built.player)
        GiveFootsteps(assembly, *built.player);

    const std::vector<std::string> missing = MissingLinks(assembly, built);
    if (!missing.empty()) {
        engine::Log::Error("The store cannot start: nothing provides " + Listed(missing));
        // Nothing plays in a store whose pieces would fail silently.
        if (body)
            body->SetActive(false);
        // The scene stays loaded with what was built so far, but without a data manager no saved
        // game is read.
        return;
    }
    MakeDataManager(scene, assembly, built);
    // After the data manager: the ad cards promote its catalog.
    InstallOnlineServices(scene, assembly.online);
}

}  // namespace

void InstallStoreGame(engine::Scene& scene, TemplateLibrary& library, const SoundBank& sounds,
                      OnlineServices& online, StoreGameOptions options) {
    // Done once at installation and not on each load, since the library is shared by all loads.
    InstallStoreObjects(library);
    // The callback owns its Assembly, with the options moved in. AssembleStore sees it as const,
    // so a reload starts from the same options as the first load.
    scene.RegisterBuild(storeSceneBuildIndex,
                        [assembly = Assembly{library, sounds, online, std::move(options)}](
                            engine::Scene& target) { AssembleStore(target, assembly); });
}

}  // namespace game
