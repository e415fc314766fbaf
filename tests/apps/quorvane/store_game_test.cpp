/*
 * Starts the store with its real managers in a temporary folder, plays half a second and looks at
 * the result. A PlayedStore loads everything in its constructor and quits, which saves, in its
 * destructor, so a second one on the same folder acts as a restart. Folders, settings, time, the
 * log echo and the managers behind Instance() are shared by the whole process; stores therefore
 * run one after another, and the folder is declared before the store so that it outlives it.
 */
#include "game/wiring/store_assembly.h"

#include <gtest/gtest.h>

#include <memory>

#include "apps/quorvane/game_runtime.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_image.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/player/box.h"
#include "game/ui/box_info.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/platform/temp_folder.h"

namespace game {
namespace {

// The game as a player starts it: the store built from the designer's layout, played for
// a moment, then quit (which saves).
struct PlayedStore {
    // The folders are set before Settings::Load so that the settings come from the temporary
    // folder, and the store is installed before LoadScene asks for its scene.
    explicit PlayedStore(const std::filesystem::path& folder) {
        engine::Folders::SetDataFolder(folder);
        engine::Folders::SetConfigFolder(folder / "config");
        engine::Settings::Load();
        engine::Time::Reset();
        // Nothing is scripted on this backend, so the thirty frames run without player input.
        runtime.AttachInput(std::make_unique<engine::ScriptedInputBackend>());
        InstallStoreGame(runtime.Scene(), library, runtime.Sounds(), runtime.Online());
        runtime.Scene().LoadScene(storeSceneBuildIndex);
        for (int i = 0; i < 30; ++i)
            runtime.Loop().RunFrame(1.0f / 60.0f);
    }
    // Quitting comes first because it saves, and the save has to land in the temporary folder
    // while that is still the data folder. The members are destroyed after this body has run.
    ~PlayedStore() {
        runtime.Loop().RequestQuit();
        engine::Folders::SetDataFolder({});
        engine::Folders::SetConfigFolder({});
    }
    std::size_t Boxes() { return runtime.Scene().FindObjectsOfType<Box>().size(); }

    // Declared before runtime, so it is built first and destroyed last, after the scene that was
    // set up with it.
    TemplateLibrary library{TemplateCatalog::Load()};
    GameRuntime runtime{RuntimeBackends{}};
};

TEST(StoreGameTest, OpensWithEveryManagerInPlace) {
    engine::testing::TempFolder folder;
    engine::Log::SetEcho(false);
    PlayedStore store(folder.Path());
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_TRUE(DataManager::Instance()->IsLoaded());
    EXPECT_NE(UIManager::Instance(), nullptr);
    EXPECT_GT(store.Boxes(), 0u);
    engine::Log::SetEcho(true);
}

TEST(StoreGameTest, StartingBoxesComeOnlyWithANewGame) {
    engine::testing::TempFolder folder;
    engine::Log::SetEcho(false);
    std::size_t firstRun = 0;
    {
        // This scope ends the first run, so its save is written before the restarts begin.
        PlayedStore store(folder.Path());
        firstRun = store.Boxes();
    }
    // The second restart loads what the first one saved, so boxes added by saving a restored game
    // would show up too.
    for (int restart = 0; restart < 2; ++restart) {
        PlayedStore store(folder.Path());
        EXPECT_EQ(store.Boxes(), firstRun) << "after restart " << restart + 1;
    }
    engine::Log::SetEcho(true);
}

TEST(StoreGameTest, TheBoxPanelShowsTheIconOfTheFocusedBoxsProduct) {
    engine::testing::TempFolder folder;
    engine::Log::SetEcho(false);
    PlayedStore store(folder.Path());
    // Any box with a product and something in it will do; the loop keeps the last one it finds.
    Box* stocked = nullptr;
    for (Box* box : store.runtime.Scene().FindObjectsOfType<Box>())
        if (box->Product() && box->Quantity() > 0)
            stocked = box;
    ASSERT_NE(stocked, nullptr);
    // Focus is given directly instead of by aiming at the box, and the panel is read with no frame
    // in between.
    stocked->OnFocused();
    const BoxInfo& panel = *UIManager::Instance()->Parts().boxInfo;
    // The icon is reached by the names of the panel's children, so renaming either one means
    // changing this lookup.
    const engine::UiImage& icon = *panel.GetTransform()
                                       .Find("IconBack")
                                       ->Find("Icon")
                                       ->GetSceneObject()
                                       .GetComponent<engine::UiImage>();
    const engine::TexturePtr expected = store.library.Icons().Icon(stocked->Product()->ProductID());
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(icon.Sprite().texture, expected);
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace game
