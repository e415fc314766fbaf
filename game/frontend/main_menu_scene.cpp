/*
 * Registers a builder that assembles the whole menu scene in code each time it is run. The builder
 * makes sure the language and audio managers exist, puts up the store front, sets dusk light over
 * it, adds the camera and traffic, and then creates the MainMenu component. Buttons, settings
 * window and fader are built around that component and linked to it through its public fields,
 * which its OnStart and input handling read. The saved game's line is computed from the save file,
 * both here for the layout and again by MainMenu when the language changes.
 */
#include "game/frontend/main_menu_scene.h"

#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/content/sound_bank.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_system.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/menu_camera.h"
#include "game/frontend/screen_fader.h"
#include "game/frontend/settings_window.h"
#include "game/frontend/settings_window_layout.h"
#include "game/localisation/language_control.h"
#include "game/localisation/language_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/online_services.h"
#include "game/services/street_traffic.h"
#include "game/services/ui_language_manager.h"
#include "lib/text/format.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Transform;
using engine::UiStyle;

// The sun just above the horizon behind the viewer's right shoulder: an orange sky, long
// light, the signs and street lamps already lit.
constexpr float duskSunElevation = 4.0f;
constexpr float duskSunHeading = -60.0f;
const glm::vec4 duskFog{0.55f, 0.42f, 0.42f, 1.0f};

constexpr float columnWidth = 560.0f;
// Leaves 50 free on either side of a button in the column: (560 - 460) / 2.
constexpr float buttonWidth = 460.0f;

// Needs the finished store front, because the glowing materials and lamps it switches on come from
// there. Null materials and lamps that no longer exist are skipped.
void Dusk(engine::Scene& scene, const StoreScene& store) {
    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    auto& sun = sunObject.AddComponent<engine::Light>(engine::LightType::Directional);
    // An empty mask selects no layer for this light; it is still handed to RenderSettings below as
    // the scene's sun.
    sun.SetCullingMask(0);
    sun.SetColor({1.0f, 0.72f, 0.48f, 1.0f});
    sunObject.GetTransform().SetEulerAngles({duskSunElevation, duskSunHeading, 0.0f});
    engine::RenderSettings::SetSun(&sun);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(duskFog);
    // Linear fog grows evenly between the two distances: none up to 25, half at 82.5, full from
    // 140.
    engine::RenderSettings::SetFogStartDistance(25.0f);
    engine::RenderSettings::SetFogEndDistance(140.0f);
    for (const engine::MaterialPtr& material : store.nightGlowMaterials) {
        if (material)
            material->EnableKeyword(engine::Material::EmissionKeyword);
    }
    for (const StoreScene::ObjectRef& lamp : store.nightLights) {
        if (engine::SceneObject* light = lamp.Get())
            light->SetActive(true);
    }
}

// Across the road, at eye height over the far pavement, drifting along the shop's front.
void MenuCameraObject(engine::Scene& scene, const StoreScene& store) {
    // The layout is a flat plan, so its y is the world's z. For a shop floor from x = 0 to 12 the
    // middle is 6: the camera drifts from x = -4 to 2 and keeps looking at x = 0.5.
    const StoreLayout& layout = store.layout;
    const float z = layout.street.farPavement.Center().y;
    const float shopMiddle = (layout.shop.floor.min.x + layout.shop.floor.max.x) * 0.5f;
    engine::SceneObject& object = scene.CreateObject("Menu Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(50.0f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(300.0f);
    auto& drift = object.AddComponent<MenuCamera>();
    // The shop sits right of centre, leaving the left to the menu.
    drift.from = {shopMiddle - 10.0f, 2.0f, z};
    drift.to = {shopMiddle - 4.0f, 2.6f, z + 1.0f};
    drift.lookAt = {shopMiddle - 5.5f, 2.2f, layout.shop.floor.min.y + 2.0f};
    // One full round trip in seconds: MenuCamera reaches the far end after 35 and is back at the
    // start after 70.
    drift.period = 70.0f;
}

// The key serves as both object name and first text. The name matters to callers: BuildMenu finds
// the start button's label by it. Raycasts are off so that a press on the words reaches the button
// behind them.
Text& FixedLabel(Transform& parent, const std::string& key, const float size, const bool bold) {
    Text& label = engine::CreateText(parent, key, key, size);
    label.SetAlignment(TextAlignment::Center);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    label.SetWrap(false);
    label.SetAutoSize(true, UiStyle::captionSize);
    if (bold)
        label.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    label.GetSceneObject().AddComponent<UILanguageManager>();
    return label;
}

engine::Button& MenuButton(Transform& column, const std::string& name, const std::string& labelKey,
                           const float y, const float height, const glm::vec4& color) {
    engine::Button& button = engine::CreateButton(column, name, "");
    RectTransform::Of(button).Place({0.5f, 1.0f}, {buttonWidth, height}, {0.0f, y});
    if (auto* background = button.GetSceneObject().GetComponent<engine::UiImage>())
        background->SetColor(color);
    // The factory's own label has no language component, so it is removed and a FixedLabel takes
    // its place.
    if (Transform* label = button.GetTransform().Find("Label"))
        button.GetScene().Destroy(label->GetSceneObject());
    Text& text = FixedLabel(button.GetTransform(), labelKey, UiStyle::titleSize - 4.0f, true);
    RectTransform::Of(text).Stretch(16.0f, 0.0f, 16.0f, 0.0f);
    return button;
}

void BuildMenu(engine::Scene& scene, MainMenu& menu, const MainMenuOptions& options) {
    engine::Canvas& canvas = engine::CreateCanvas(scene, "Menu Canvas", 10);
    Transform& root = canvas.GetTransform();

    engine::UiImage& column =
        engine::CreateImage(root, "Menu Column", {0.03f, 0.04f, 0.07f, 0.72f});
    column.SetRaycastTarget(false);
    RectTransform& columnRect = RectTransform::Of(column);
    // Anchored to the left edge over the full height; with the pivot on its left side the column
    // spans x = 120 to 680.
    columnRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    columnRect.SetPivot({0.0f, 0.5f});
    columnRect.SetSizeDelta({columnWidth, 0.0f});
    columnRect.SetAnchoredPosition({120.0f, 0.0f});
    Transform& inside = column.GetTransform();

    Text& title = FixedLabel(inside, "MainMenuTitle", 76.0f, true);
    // Undoes two FixedLabel defaults for the title: it may wrap, and its auto-size limit is 48
    // instead of the caption size.
    title.SetWrap(true);
    title.SetAutoSize(true, 48.0f);
    RectTransform::Of(title).Place({0.5f, 1.0f}, {columnWidth - 60.0f, 220.0f}, {0.0f, -150.0f});
    engine::UiImage& rule = engine::CreateImage(inside, "Title Rule", UiStyle::accent);
    rule.SetRaycastTarget(false);
    RectTransform::Of(rule).Place({0.5f, 1.0f}, {160.0f, 6.0f}, {0.0f, -380.0f});

    // Read once for the layout: whether a save exists now decides the button's height and the
    // positions below it. A later language change replaces only the text.
    const std::string saved = SavedGameLine();
    engine::Button& start = MenuButton(inside, "StartButton", "StartButtonText", -470.0f,
                                       saved.empty() ? 100.0f : 130.0f, UiStyle::accent);
    if (!saved.empty()) {
        // Uneven insets move the label up and leave the button's lower part to the saved game's
        // line.
        if (Transform* label = start.GetTransform().Find("StartButtonText"))
            RectTransform::Of(label->GetSceneObject()).Stretch(16.0f, 50.0f, 16.0f, 8.0f);
        Text& line =
            engine::CreateText(start.GetTransform(), "SavedGame", saved, UiStyle::captionSize);
        line.SetAlignment(TextAlignment::Center);
        line.SetVerticalAlignment(Text::VerticalAlignment::Middle);
        line.SetRaycastTarget(false);
        line.SetWrap(false);
        line.SetAutoSize(true, 18.0f);
        line.SetColor({1.0f, 1.0f, 1.0f, 0.85f});
        RectTransform::Of(line).Place({0.5f, 0.0f}, {buttonWidth - 32.0f, 44.0f}, {0.0f, 12.0f});
        // Stays unset without a save, and MainMenu's language handler then has nothing to update.
        menu.savedGameText = &line;
    }
    // Keeps the gap below "start" at 30 for either height: 470 + 100 + 30 = 600, or 470 + 130 + 30
    // = 630 with a save.
    const float next = saved.empty() ? -600.0f : -630.0f;
    engine::Button& settings = MenuButton(inside, "SettingsButton", "SettingsButtonText", next,
                                          88.0f, UiStyle::panelRaised);
    engine::Button& quit = MenuButton(inside, "QuitButton", "QuitButtonText", next - 112.0f, 88.0f,
                                      UiStyle::panelRaised);

    // The listeners copy this Ref instead of capturing the menu by reference, so a press after the
    // menu is gone finds null and does nothing.
    const engine::Ref<MainMenu> self(&menu);
    start.OnClick().AddListener([self] {
        if (MainMenu* m = self.Get())
            m->StartGame();
    });
    settings.OnClick().AddListener([self] {
        if (MainMenu* m = self.Get())
            m->OpenSettings();
    });
    quit.OnClick().AddListener([self] {
        // QuitGame plays no sound itself, unlike StartGame, so the click is played here.
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySFX(AudioID::Click, false);
        if (MainMenu* m = self.Get())
            m->QuitGame();
    });

    // The settings over the menu, above its column.
    engine::Canvas& overlay = engine::CreateCanvas(scene, "Settings Canvas", 20);
    engine::SceneObject& panel = scene.CreateObject("SettingsWindow", &overlay.GetTransform());
    const GameConfig* config = GameConfig::Instance();
    // The caller's choice wins over the configuration's. With neither, mode is empty, which
    // compares unequal to Mobile, so the window is built as for a non-mobile control mode.
    const std::optional<ControlMode> mode =
        options.controlMode ? options.controlMode
                            : (config ? std::optional(config->ControlMode()) : std::nullopt);
    menu.settingsWindow =
        &BuildSettingsWindow(panel, mode == ControlMode::Mobile, options.frontEnd.display);
}

void BuildMainMenu(engine::Scene& scene, TemplateLibrary& library, const SoundBank& sounds,
                   const MainMenuOptions& options) {
    // Both managers outlive a scene change, so they are made only when none exists yet. They come
    // first because MainMenu looks them up in OnStart.
    if (LanguageManager::Instance() == nullptr)
        scene.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    if (AudioManager::Instance() == nullptr)
        scene.Instantiate(AudioManagerTemplate(sounds));

    const StoreLayoutResult layout = LoadStoreLayout();
    // Layout errors are only logged; the menu is still built from whatever layout came back.
    for (const std::string& error : layout.errors)
        engine::Log::Error(error);
    const StoreScene store = BuildStoreFront(scene, library, layout.layout);
    Dusk(scene, store);
    MenuCameraObject(scene, store);
    AttachStreetTraffic(store, library, sounds);

    engine::Input::SetCursorLocked(false);
    engine::Input::SetCursorVisible(true);

    // The music, startAtOnce, the settings window and the fader must all be set before OnStart
    // runs: with startAtOnce it calls StartGame straight away, which would skip the fade if
    // screenFader were still null.
    MainMenu& menu = scene.CreateObject("MainMenu").AddComponent<MainMenu>();
    menu.backgroundMusic = sounds.MenuMusic();
    menu.startAtOnce = options.startAtOnce;
    BuildMenu(scene, menu, options);
    menu.screenFader = &CreateScreenFader(scene);
    if (options.online)
        InstallFirstRun(scene, *options.online);
}

}  // namespace

// The builder is kept and run later, so it owns its copy of the options but holds library and
// sounds by reference.
void RegisterMainMenuScene(engine::Scene& scene, TemplateLibrary& library, const SoundBank& sounds,
                           MainMenuOptions options) {
    scene.RegisterBuild(mainMenuSceneBuildIndex,
                        [&library, &sounds, options = std::move(options)](engine::Scene& target) {
                            BuildMainMenu(target, library, sounds, options);
                        });
}

// Loads the save from disk on each call. A save without a store name gives the day alone, "Day 3";
// with the name "Corner" it gives "Corner · Day 3".
std::string SavedGameLine() {
    const LoadResult loaded =
        SaveSystem::LoadData(DataManager::SaveName, engine::Folders::DataFolder());
    if (loaded.status != LoadResult::Status::Loaded || !loaded.data)
        return {};
    const GameData& data = *loaded.data;
    const std::string name = data.StoreName.value_or("");
    const std::string day =
        text::Format("{0} {1}", LanguageControl::CheckLanguage("Gün", "Day"), data.TotalDays);
    return name.empty() ? day : name + "  \u00b7  " + day;
}

}  // namespace game
