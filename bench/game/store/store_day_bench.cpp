// One frame of the busy store's day, as its assembly builds it, headless: every expansion
// room bought, 40 customers walking, reaching and queueing, 3,000 items on the shelves,
// a cashier serving — simulation and animation (goal: at most 2 ms of CPU).
#include <algorithm>
#include <memory>
#include <vector>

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
#include "game/checkout/checkout_counter.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/customers/customer.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/services/online_services.h"
#include "game/store/store_manager.h"
#include "game/ui/action_blocking.h"
#include "game/wiring/store_assembly.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int customerTarget = 40;
constexpr int itemTarget = 3000;
constexpr float frameSeconds = 1.0f / 60.0f;

class BusyDay {
public:
    BusyDay() {
        engine::Screen::SetSize(1920, 1080);
        world.Attach(game.Loop());
        engine::Settings::SetString("Language", "English");
        online.statistics = engine::OpenMemoryDatabase(queue.Poster());
        game::StoreLayoutResult layout = game::LoadStoreLayout();
        // Room for forty at once: the back room takes the rest of the crowd.
        int capacity = 5;
        for (auto& room : layout.layout.expansions)
            capacity += room.additionalCustomers;
        if (!layout.layout.expansions.empty())
            layout.layout.expansions.back().additionalCustomers += customerTarget - capacity;
        game::StoreGameOptions options;
        options.layout = std::make_shared<const game::StoreLayout>(std::move(layout.layout));
        options.clockScale = 1.0f;
        game::InstallStoreGame(game.Scene(), library, sounds, online, std::move(options));
        game.Scene().LoadScene(game::storeSceneBuildIndex);
        game.Step(1);
        data = game::DataManager::Instance();
        data->Data().ExpansionLevel = static_cast<std::int32_t>(data->Data().ExpansionLevel + 2);
        game.Step(3);
        manager = game::StoreManager::Instance();
        counter = game.Scene().FindObjectOfType<game::CheckoutCounter>();
        Furnish();
        manager->UpdateNavMeshSurface();
        manager->ToggleOpenState(true);
        game.Step(2);
    }
    ~BusyDay() {
        game::ActionBlocking::SetSource({});
        game.Scene().Clear();
        world.Detach();
    }

    // Wide shelves in both rooms, filled until the store holds 3,000 items.
    void Furnish() {
        std::vector<glm::vec3> spots;
        // Aisles of 1.2 m between the rows, so that every unit has a free front.
        for (const float z : {10.6f, 12.4f, 14.2f})
            for (const float x : {-5.5f, -3.3f, -1.1f, 1.1f, 3.3f, 5.5f})
                spots.push_back({x, 0.0f, z});
        for (const float z : {1.2f, 3.0f, 4.8f, 6.6f, 8.4f})
            for (const float x : {-12.8f, -10.6f, -8.4f})
                spots.push_back({x, 0.0f, z});
        const engine::Template* wide = library.Furniture(2);
        int items = 0;
        for (game::Shelf* shelf : game.Scene().FindObjectsOfType<game::Shelf>())
            items += shelf->Quantity();
        const int perUnit = (itemTarget - items) / static_cast<int>(spots.size()) + 1;
        for (const glm::vec3& spot : spots) {
            engine::SceneObject& piece = game.Scene().Instantiate(*wide, spot);
            int inUnit = 0;
            for (const auto& shelf : piece.GetComponent<game::ShelvingUnit>()->Shelves()) {
                shelf->Initialize(data->GetProductById(2 + (items / 97) % 3));
                const int count =
                    std::min({shelf->Capacity(), itemTarget - items, perUnit - inUnit});
                inUnit += count;
                shelf->RestoreProducts(shelf->Product(), count);
                items += count;
            }
        }
        stocked = items;
    }
    // Keeps the crowd at forty and the line moving.
    void Tend() {
        if (counter && counter->CurrentState() == game::CheckoutCounter::State::Scanning) {
            if (game::Customer* customer = counter->CurrentCustomer())
                customer->Inventory().clear();
            counter->SetCurrentState(game::CheckoutCounter::State::Standby);
        }
        while (static_cast<int>(manager->Customers().size()) < customerTarget &&
               manager->TrySpawnCustomer())
            ;
    }

    testing_support::HeadlessGame game{99};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::InputSystem> input = std::make_unique<engine::InputSystem>(
        game.Loop(), std::make_unique<engine::ScriptedInputBackend>());
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    engine::MainThreadQueue queue{game.Loop()};
    game::OnlineServices online{queue.Poster()};
    engine::EventSystem events;
    game::SoundBank sounds;
    game::TemplateLibrary library{game::TemplateCatalog::Load()};
    game::DataManager* data = nullptr;
    game::StoreManager* manager = nullptr;
    game::CheckoutCounter* counter = nullptr;
    int stocked = 0;
};

void FrameOfTheBusyStoreDay(benchmark::State& state) {
    BusyDay busy;
    busy.Tend();
    // Into the store and among the shelves before the clock starts.
    for (int warm = 0; warm < 60 * 20; ++warm) {
        busy.Tend();
        busy.game.Step(1, frameSeconds);
    }
    for (auto _ : state) {
        state.PauseTiming();
        busy.Tend();
        state.ResumeTiming();
        busy.game.Step(1, frameSeconds);
    }
    state.counters["customers"] = static_cast<double>(busy.manager->Customers().size());
    state.counters["queued"] = static_cast<double>(busy.manager->LiningCustomers().size());
    state.counters["items"] = busy.stocked;
}
BENCHMARK(FrameOfTheBusyStoreDay)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
