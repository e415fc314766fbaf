// A small store for the store objects' unit tests: a headless game with physics, a catalog
// of its own, a data manager, a floor, and store services whose HUD, sound player and
// store links are a recorder of what reaches them. Builders make shelving units, boxes and
// the player the way templates do, wired to those services. (The assembled store, with the
// real HUD and audio manager, is the scenario tests'.)
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/data_manager.h"
#include "game/player/box.h"
#include "game/player/furniture.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/player/store_restorer.h"
#include "game/player/store_services.h"
#include "tests/game/core/asset_folder.h"
#include "tests/support/headless_game.h"

namespace engine {
class InputSystem;
class PhysicsWorld;
class ScriptedInputBackend;
}  // namespace engine

namespace game::testing {

// Makes the object's camera, marked main (kept apart: the renderer's ray clashes with physics').
void AddMainCamera(engine::SceneObject& object);

struct ShownLine {
    std::string text;
    std::optional<glm::vec4> color;
};

struct ActionState {
    bool shown = false;
    std::function<void()> handler;
};

// Catalog ids of the fixture.
inline constexpr std::int32_t cola = 1, chips = 2, milk = 3;   // products
inline constexpr std::int32_t smallShelf = 1, fridgeUnit = 2;  // furniture

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture();
    ~StoreFixture() override;

    ProductPtr Product(std::int32_t id) const { return data->GetProductById(id); }
    // A unit standing at position with count shelves of 1 × 0.5 × 0.5 m, one above another.
    ShelvingUnit& MakeUnit(glm::vec3 position, int count = 2,
                           std::int32_t furnitureId = smallShelf);
    // A box of the fixture's crate size (1 × 0.5 × 0.5 m, as "CrateBox") lying at position.
    Box& MakeBox(glm::vec3 position, glm::vec3 size = {1.0f, 0.5f, 0.5f},
                 std::string name = "CrateBox");
    // A box holding quantity items of a product.
    Box& MakeFullBox(glm::vec3 position, std::int32_t productId, std::int32_t quantity);
    // Templates of the units and boxes above, as the library would give them.
    StoreTemplates Templates();
    void BuildUnit(engine::SceneObject& root, int count, std::int32_t furnitureId) const;
    static void BuildBox(engine::SceneObject& root, glm::vec3 size);
    // The player standing at position, looking along +z; its camera is the main camera.
    PlayerController& MakePlayer(glm::vec3 position = {0.0f, 0.0f, 0.0f});
    // Puts a box straight into the player's hands, open.
    void Hold(Box& box, PlayerController& player);

    bool Shown(ActionType type) const;
    // Runs the handler bound to a shown action.
    void Click(ActionType type);
    std::vector<std::string> Lines() const;
    int Played(AudioID id) const;
    // Whether a warning containing this text was logged.
    bool Warned(std::string_view part) const;

    // Stands in for the HUD, the speakers and the store manager.
    class Recorder : public IHud,
                     public ISoundPlayer,
                     public IDeliveryPoint,
                     public IStoreNavigation,
                     public IShoppingPlaces,
                     public IPriceCustomizer {
    public:
        explicit Recorder(StoreFixture& fixture) : fixture(fixture) {}
        void ShowMessage(std::string_view text, std::optional<glm::vec4> color,
                         float seconds) override;
        void ToggleActionUI(ActionType type, bool active, std::function<void()> handler) override;
        void DisplayHint(std::string_view hint) override;
        void HideHint() override;
        void DisplayBoxInfo(const BoxContents&) override {}
        void HideBoxInfo() override {}
        void ToggleInteractButton(bool) override {}
        void UpdateHoldProgress(float) override {}
        void ToggleCrosshair(bool shown) override;
        void PlaySFX(AudioID id) override;
        std::optional<glm::vec3> DeliveryPosition() const override;
        void UpdateNavMeshSurface() override;
        void ValidateShelvingUnit(ShelvingUnit& unit) override;
        void UnregisterShelvingUnit(ShelvingUnit&) override {}
        void Open(const game::Product& product, std::function<void()> closed) override;

    private:
        StoreFixture& fixture;
    };

    testing_support::HeadlessGame game;
    std::unique_ptr<engine::PhysicsWorld> world;
    std::unique_ptr<engine::InputSystem> input;
    engine::ScriptedInputBackend* script = nullptr;  // owned by input
    AssetFolder assets;
    DataManager* data = nullptr;
    std::vector<ShownLine> lines;
    std::map<ActionType, ActionState> actions;
    std::vector<AudioID> sounds;
    std::vector<std::string> hints;
    int rebuilds = 0;
    std::vector<engine::Ref<ShelvingUnit>> validated;
    glm::vec3 deliveryPoint{5.0f, 0.0f, 5.0f};
    engine::Template unitTemplate, crateTemplate, smallTemplate;
    const game::Product* priced = nullptr;  // what the price customizer was opened for
    std::function<void()> closePrice;       // closes it
    bool crosshair = true;
    Recorder recorder{*this};
};

}  // namespace game::testing
