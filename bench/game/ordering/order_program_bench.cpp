// The order program in the store as its assembly builds it, headless:
//  - BM_BuildEveryListing: what the store's start spends on the program — every product,
//    furniture, licence and expansion listing built, with the pictures of the products
//    and furniture made from their models (goal: at most 150 ms); /0 a new game's
//    licences, /1 every licence owned (all 48 products listed); the pictures sketched as
//    headless, or (FromCache) read from the user's cache folder as a windowed start with
//    pictures drawn at an earlier start does (goal: at most 30 ms);
//  - BM_FrameWithProgramOpen: one frame's layout and drawing lists of the HUD with the
//    program open on its product list, scrolled a little every frame (goal: at most 1 ms
//    of CPU).
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/online/main_thread_queue.h"
#include "engine/online/memory_database.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "game/content/icon_cache.h"
#include "game/content/product_icons.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"
#include "game/ordering/pc.h"
#include "game/ordering/pc_monitor.h"
#include "game/ordering/product_listing.h"
#include "game/player/player_controller.h"
#include "game/services/online_services.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "tests/support/headless_game.h"

namespace {

class Store {
public:
    Store() {
        engine::Screen::SetSize(1920, 1080);
        world.Attach(game.Loop());
        engine::Settings::SetString("Language", "English");
        engine::Settings::SetInt("Login", 1);
        online.statistics = engine::OpenMemoryDatabase(queue.Poster());
        game::StoreGameOptions options;
        options.controlMode = game::ControlMode::PC;
        game::InstallStoreGame(game.Scene(), library, sounds, online, std::move(options));
        game.Scene().LoadScene(game::storeSceneBuildIndex);
        game.Step(3);
        hud = game::UIManager::Instance();
    }
    ~Store() {
        game::ActionBlocking::SetSource({});
        game.Scene().Clear();
        world.Detach();
    }

    testing_support::HeadlessGame game{5};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::InputSystem> input = std::make_unique<engine::InputSystem>(
        game.Loop(), std::make_unique<engine::ScriptedInputBackend>());
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    engine::MainThreadQueue queue{game.Loop()};
    game::OnlineServices online{queue.Poster()};
    engine::EventSystem events;
    game::SoundBank sounds;
    game::TemplateLibrary library{game::TemplateCatalog::Load()};
    game::UIManager* hud = nullptr;
};

// A cache file with a picture for every icon of the catalog, as a drawing start leaves it.
void FillIconCache(const game::TemplateLibrary& library) {
    std::vector<game::CachedIcon> pictures;
    for (const auto& product : library.Catalog().products)
        pictures.push_back(
            {false, product->ProductID(),
             engine::Image(game::ProductIcons::iconSize, game::ProductIcons::iconSize)});
    for (const auto& piece : library.Catalog().furniture)
        pictures.push_back(
            {true, piece->FurnitureID(),
             engine::Image(game::ProductIcons::iconSize, game::ProductIcons::iconSize)});
    game::WriteIconCache(game::IconCachePath(game::ProductIcons(library).Digest()), pictures);
}

void BuildEveryListing(benchmark::State& state, const bool fromCache) {
    Store store;
    if (state.range(0) == 1)
        if (game::DataManager* data = game::DataManager::Instance())
            for (const auto& product : data->ProductDB())
                data->Data().LicensedProducts->insert(product->ProductID());
    if (fromCache)
        FillIconCache(store.library);
    engine::SceneObject* screen =
        store.hud->ScreenAs<engine::SceneObject>(game::UIManager::Screen::PCMonitor);
    engine::Transform* canvas = screen ? screen->GetTransform().Parent() : nullptr;
    std::size_t listings = 0;
    for (auto _ : state) {
        // A fresh panel and fresh pictures, as at a first start.
        engine::SceneObject& panel = store.game.Scene().CreateObject("Order Program", canvas);
        engine::RectTransform::Of(panel).Stretch();
        game::ProductIcons icons(store.library);
        if (fromCache) {
            auto cached = game::ReadIconCache(game::IconCachePath(icons.Digest()));
            if (!cached || !icons.Restore(std::move(*cached))) {
                state.SkipWithError("the icon cache was not read");
                return;
            }
        }
        game::PCMonitor& monitor = game::PCMonitor::Build(panel);
        game::PCMonitor::Links links;
        links.hud = *store.hud;
        links.icons = &icons;
        monitor.Wire(std::move(links));
        monitor.Start();
        listings = monitor.ProductListings().size() + monitor.FurnitureListings().size() +
                   monitor.LicenseListings().size();
        state.PauseTiming();
        store.game.Scene().Destroy(panel);
        store.game.Step(1);
        state.ResumeTiming();
    }
    state.counters["listings"] = static_cast<double>(listings);
}
void BM_BuildEveryListing(benchmark::State& state) {
    BuildEveryListing(state, false);
}
void BM_BuildEveryListingFromCache(benchmark::State& state) {
    BuildEveryListing(state, true);
}
BENCHMARK(BM_BuildEveryListing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildEveryListingFromCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithProgramOpen(benchmark::State& state) {
    Store store;
    game::PC* pc = game::PC::Instance();
    auto* program = store.hud->ScreenAs<game::PCMonitor>(game::UIManager::Screen::PCMonitor);
    if (!pc || !program) {
        state.SkipWithError("no order computer in the store");
        return;
    }
    program->Display({});
    store.game.Step(2);
    engine::ScrollList* list =
        program->Parts().lists[static_cast<std::size_t>(game::PCMonitor::Tab::Products)].Get();
    engine::UiDrawList drawn;
    float offset = 0.0f;
    for (auto _ : state) {
        offset = offset + 7.0f > list->MaxScroll() ? 0.0f : offset + 7.0f;
        list->SetScrollOffset(offset);
        engine::BuildUiDrawList(drawn);
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_FrameWithProgramOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
