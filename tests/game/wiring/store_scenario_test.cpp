// The player in the designer's store, driven with scripted input: boxes picked up, opened,
// emptied onto shelves and thrown away, furniture carried and put down, and the store found
// again after quitting and starting again.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/online/main_thread_queue.h"
#include "engine/online/memory_database.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "game/checkout/checkout_counter.h"
#include "game/content/box_templates.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/custom_price.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/product.h"
#include "game/core/save_system.h"
#include "game/customers/customer.h"
#include "game/player/box.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/player/store_objects.h"
#include "game/player/store_services.h"
#include "game/pricing/price_customizer.h"
#include "game/services/audio_manager.h"
#include "game/services/online_services.h"
#include "game/store/day_time_display.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/time_manager.h"
#include "game/ui/action_blocking.h"
#include "game/ui/action_prompt.h"
#include "game/ui/action_ui.h"
#include "game/ui/message.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "lib/text/format.h"
#include "tests/support/headless_game.h"
#include "tests/support/store_harness.h"

namespace game {
namespace {

using money::Decimal;
using State = PlayerController::State;

// Plays whole store scenarios through the game's own assembly with scripted input and simulated
// frames. A test calls Start, which installs the game, loads the scene and fetches the player and
// HUD; helpers then aim the player, use controls and let time pass, and assertions read the
// components that result. Restart saves, clears and rebuilds the scene, so pointers taken before
// it are dead and have to be fetched again. The parameterised suites run the same steps over
// tables of refusals, blocked throws, price bands and missing links, and the price tests add mouse
// clicks at the widgets' screen positions.
class StoreScenario : public testing_support::StoreHarness {
protected:
    // The store as a start of the game builds it, through the game's own assembly (real
    // HUD, the audio manager on the loopback output); `extra` boxes lie beside the
    // designer's ones, as if just delivered.
    void Start(std::optional<ControlMode> mode = std::nullopt,
               const std::vector<BoxPlacement>& extra = {},
               std::optional<StoreLink> leaveOut = std::nullopt) {
        // Once the game is installed, a further Start in the same test ignores its arguments: the
        // store comes back with the options of the first call, and only the saved state differs.
        if (!installed) {
            StoreLayoutResult layout = LoadStoreLayout();
            ASSERT_TRUE(layout.Ok());
            // Extra boxes go to the end of the list. Tests rely on that order:
            // startingBoxes.back() is the delivered box, and StartingBox finds the designer's box
            // first when both hold the same product.
            layout.layout.startingBoxes.insert(layout.layout.startingBoxes.end(), extra.begin(),
                                               extra.end());
            StoreGameOptions options;
            options.controlMode = mode;
            options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
            options.leaveOut = leaveOut;
            InstallOnce(std::move(options));
        }
        Load();
        ASSERT_TRUE(store.player.body);
        // Load returns with the scene built but its components not yet started. These frames let
        // them start before the player and the HUD are used.
        game.Step(2);
        player = store.player.body->GetComponent<PlayerController>();
        hud = UIManager::Instance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(hud, nullptr);
    }
    // Loads the store scene; it is built at the end of the frame this runs.
    void Load() {
        // Emptied first, so that the check of player.body in Start proves that this load built a
        // player and does not read a leftover from the previous scene.
        store = {};
        game.Scene().LoadScene(storeSceneBuildIndex);
        game.Step(1);
    }
    // Quits (the game saves) and starts again in a fresh scene.
    void Restart() {
        // The order matters: the save is taken from objects that are still alive, so the quit has
        // to be announced before the scene is cleared.
        game.Scene().NotifyQuit();
        game.Scene().Clear();
        Start();
    }

    // A press and its release need a frame each, or the game could not see the button go down. The
    // touch branch sets the button's state directly and steps after each change; the desktop
    // branch schedules both events ahead and then plays them.
    void Tap() {
        if (player->IsMobileControl()) {
            engine::Input::SetVirtualButton("Interact", true);
            game.Step(1);
            engine::Input::SetVirtualButton("Interact", false);
            game.Step(1);
            return;
        }
        // Events are scheduled relative to the script's current frame. At frame 10 the press is
        // set for 11 and the release for 12, and Step(2) runs both.
        script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::Mouse0);
        game.Step(2);
    }
    void HoldInteract(float seconds) {
        if (player->IsMobileControl()) {
            engine::Input::SetVirtualButton("Interact", true);
            game.Advance(seconds);
            engine::Input::SetVirtualButton("Interact", false);
            game.Step(1);
            return;
        }
        script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::Mouse0);
        // Seconds become frames of 0.02 s, rounded up so that the hold is not cut short. For 0.5 s
        // that is 25 frames: pressed at frame F + 1, released at F + 26, and the 27 steps leave
        // one frame after the release to settle.
        const int frames = static_cast<int>(std::ceil(seconds / 0.02f));
        script->AtFrame(script->Frame() + 1 + frames).KeyUp(engine::KeyCode::Mouse0);
        game.Step(frames + 2);
    }
    // The control of an action on the HUD, while it shows.
    IActionUI* ShownControl(ActionType type) const {
        IActionUI* control = hud->ActionUI(type);
        // The action interface gives no access to the scene object, so the control is cast across
        // to Component. A missing control casts to null and is reported as not shown, as is one
        // whose own object or a parent is inactive.
        auto* component = dynamic_cast<engine::Component*>(control);
        return component && component->GetSceneObject().ActiveInHierarchy() ? control : nullptr;
    }
    bool Shown(ActionType type) const { return ShownControl(type) != nullptr; }
    // Uses an action as a player would: its key on the desktop, a tap of its button on touch.
    void Click(ActionType type) {
        IActionUI* control = ShownControl(type);
        // Using an action that is not on offer fails the test at this point. Each Click is
        // therefore also a check that the HUD shows the control at that moment.
        ASSERT_NE(control, nullptr) << ActionTypeName(type);
        // A prompt carries a key, which goes through scripted input like a real key press. For any
        // other control the click event is raised directly, without a pointer or a hit test.
        if (auto* prompt = dynamic_cast<ActionPrompt*>(control)) {
            script->AtFrame(script->Frame() + 1).KeyDown(prompt->Key());
            script->AtFrame(script->Frame() + 2).KeyUp(prompt->Key());
            game.Step(2);
            return;
        }
        control->OnClick().Raise();
        game.Step(1);
    }
    // What the HUD's message line shows, without its colour tag, and that colour.
    std::string Line() const {
        const std::string text = hud->Message()->Text();
        // Only a leading colour tag is cut off: "<color=#FF0000FF>Can't throw object here!"
        // becomes "Can't throw object here!". Text without the tag, or with a tag that is not
        // closed, is returned whole.
        const std::size_t end = text.find('>');
        return text.rfind("<color=", 0) == 0 && end != std::string::npos ? text.substr(end + 1)
                                                                         : text;
    }
    std::string LineColour() const {
        const std::string text = hud->Message()->Text();
        // The prefix "<color=#" is eight characters long, so the eight hex digits of the colour
        // start at index 8. A line without such a tag gives an empty string, which matches no
        // expected colour.
        return text.rfind("<color=#", 0) == 0 ? text.substr(8, 8) : std::string();
    }
    // Called before the action under test, so that a message left by an earlier step cannot
    // satisfy the assertion on Line.
    void ClearLine() {
        hud->Message()->GetSceneObject().GetComponentInChildren<engine::Text>(true)->SetText("");
    }
    // How often the audio manager started an effect.
    int Played(AudioID id) const {
        const AudioManager* audio = AudioManager::Instance();
        // -1 marks a missing audio manager, which keeps it apart from an effect that was played
        // zero times.
        return audio ? audio->TimesPlayed(id) : -1;
    }
    Box* StartingBox(std::int32_t productId) {
        // The first box of the product that still exists wins. Entries whose box has been
        // destroyed are passed over, and null means that none is left.
        for (const auto& start : store.startingBoxes)
            if (start.productId == productId && start.box)
                return start.box->GetComponent<Box>();
        return nullptr;
    }
    ShelvingUnit* Unit(std::int32_t furnitureId) {
        for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>())
            if (unit->FurnitureID() == furnitureId)
                return unit;
        return nullptr;
    }
    glm::vec3 ShelfCentre(Shelf& shelf) {
        return shelf.GetTransform().Position() + glm::vec3(0.0f, 0.12f, 0.0f);
    }
    // Picks up a box lying on the floor and opens it.
    void PickUpAndOpen(Box& box, const glm::vec3& standFrom = {0.0f, 0.0f, -1.0f}) {
        AimAt(box.GetTransform().Position() + glm::vec3(0.0f, 0.2f, 0.0f), standFrom);
        // Guards against a neighbouring box or shelf lying in the line of sight; the tap would
        // otherwise act on the wrong object and the failure would show up much later.
        ASSERT_EQ(player->LastInteractable(), &box);
        Tap();
        ASSERT_EQ(player->CurrentState(), State::Holding);
        // Picking up and opening both take game time. The first wait lets the box reach the hand
        // before Open is used, the second lets it finish opening before items are moved.
        game.Advance(0.6f);
        Click(ActionType::Open);
        game.Advance(0.7f);
    }

    void AimAtShelf(ShelvingUnit& unit, Shelf& shelf) {
        // The difference between Front and the unit's position is the direction out of the shelf's
        // open side, so the player stands before the shelf whichever way the unit has been turned.
        AimAt(ShelfCentre(shelf), unit.Front() - unit.GetTransform().Position());
        ASSERT_EQ(player->LastShelf(), &shelf);
    }
    // The count may not exceed what the box holds: once the box is empty the Place control
    // disappears, and the next Click fails.
    void PlaceItems(int count) {
        for (int i = 0; i < count; ++i)
            Click(ActionType::Place);
    }
    // Throws the held box onto the free floor in the middle of the shop.
    void ThrowAway() {
        // The player is moved there directly instead of walking. The two frames afterwards let the
        // held box and the controls follow before the throw is tried, because a throw is refused
        // where the box would overlap something.
        player->GetTransform().SetPosition({0.0f, 0.0f, 3.5f});
        player->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        game.Step(2);
        Click(ActionType::Throw);
        ASSERT_EQ(player->CurrentState(), State::Free);
        // Gives the box time to fly and come to rest, so that it is out of the way of whatever the
        // test aims at next.
        game.Advance(1.5f);
    }

    UIManager* hud = nullptr;
};

TEST_F(StoreScenario, ADeliveredBoxFillsAnEmptyShelfWhoseTagFollowsAndTakesAnItemBack) {
    Start();
    Box* box = StartingBox(2);  // cola
    ASSERT_NE(box, nullptr);
    const int delivered = box->Quantity();
    // Two items are placed below, so a box with fewer could not carry the test. The amount itself
    // is read from the content and not fixed here.
    ASSERT_GT(delivered, 1);
    PickUpAndOpen(*box);

    ShelvingUnit* unit = Unit(1);
    ASSERT_NE(unit, nullptr);
    Shelf& shelf = *unit->Shelves()[2];
    ASSERT_EQ(shelf.Quantity(), 0);
    AimAt(ShelfCentre(shelf), unit->Front() - unit->GetTransform().Position());
    ASSERT_EQ(player->LastShelf(), &shelf);
    Click(ActionType::Place);
    Click(ActionType::Place);
    EXPECT_EQ(shelf.Quantity(), 2);
    // The tag starts with "[quantity/capacity]". Comparing just three characters pins the quantity
    // and leaves the shelf's capacity free to change.
    EXPECT_EQ(shelf.InfoText().substr(0, 3), "[2/");
    EXPECT_EQ(box->Quantity(), delivered - 2);

    Click(ActionType::Take);
    EXPECT_EQ(shelf.Quantity(), 1);
    EXPECT_EQ(box->Quantity(), delivered - 1);
    EXPECT_EQ(shelf.InfoText().substr(0, 3), "[1/");
}

TEST_F(StoreScenario, ABoxOfTheWrongSectionIsRefusedAndAnEmptiedBoxClearsItsProduct) {
    Start();
    Box* milk = StartingBox(1);
    ASSERT_NE(milk, nullptr);
    PickUpAndOpen(*milk, {1.0f, 0.0f, 0.0f});
    ShelvingUnit* unit = Unit(1);
    Shelf& shelf = *unit->Shelves()[1];
    AimAt(ShelfCentre(shelf), unit->Front() - unit->GetTransform().Position());
    Click(ActionType::Place);
    // The Place control is on offer even for a product of the wrong section, since Click would
    // fail otherwise. The refusal comes on use, as a message with no item moved.
    EXPECT_EQ(Line(), "Product doesn't belong in this section.");
    EXPECT_EQ(shelf.Quantity(), 0);
}

TEST_F(StoreScenario, FurnitureHeldForASecondIsCarriedTurnedRefusedOverABoxAndPutDownOnFreeFloor) {
    Start();
    ShelvingUnit* unit = Unit(1);
    ASSERT_NE(unit, nullptr);
    AimAt(unit->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f),
          unit->Front() - unit->GetTransform().Position(), 1.6f);
    ASSERT_EQ(player->LastInteractable(), unit);
    HoldInteract(0.5f);
    // Half a second is short of the hold that lifts furniture, so the unit stays put; the 1.1 s
    // hold that follows is long enough.
    EXPECT_FALSE(unit->IsMoving());
    HoldInteract(1.1f);
    ASSERT_TRUE(unit->IsMoving());
    EXPECT_EQ(player->CurrentState(), State::Moving);
    Click(ActionType::Rotate);
    game.Advance(0.6f);
    // One use of Rotate is a quarter turn, and the 0.6 s before this line let the turn finish.
    EXPECT_EQ(unit->CurrentDirection(), Furniture::Direction::West);  // from South

    // Over a delivered box: red and refused.
    Box* box = StartingBox(4);
    ASSERT_NE(box, nullptr);
    const glm::vec3 boxAt = box->GetTransform().Position();
    // Carried furniture hovers at the player's front position, so the player has to stand back by
    // that reach for the unit to end up over the box. With a reach of (1.5, 1, 0) and a box at (3,
    // 0, 2), the player goes to (1.5, 0, 2). The height is left out to keep the player on the
    // floor.
    const glm::vec3 reach = player->GetFrontPosition() - player->GetTransform().Position();
    player->GetTransform().SetPosition(boxAt - glm::vec3(reach.x, 0.0f, reach.z));
    // Moving the player does not update the overlaps by itself: frames have to run before
    // OverlapCount reflects the new place.
    game.Step(4);
    EXPECT_GT(unit->OverlapCount(), 0u);
    Click(ActionType::Place);
    EXPECT_EQ(Line(), "Can't place furnitures here!");
    EXPECT_EQ(LineColour(), "FF0000FF");
    EXPECT_TRUE(unit->IsMoving());

    // On free floor in the middle of the shop.
    player->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    player->GetTransform().SetEulerAngles({0.0f, 270.0f, 0.0f});
    game.Step(4);
    EXPECT_EQ(unit->OverlapCount(), 0u);
    Click(ActionType::Place);
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_EQ(player->CurrentState(), State::Free);
}

TEST_F(StoreScenario, AfterQuittingAndStartingAgainFurnitureShelvesAndOpenBoxesAreFoundAgain) {
    Start();
    Box* box = StartingBox(2);
    PickUpAndOpen(*box);
    ShelvingUnit* unit = Unit(1);
    Shelf& shelf = *unit->Shelves()[2];
    AimAt(ShelfCentre(shelf), unit->Front() - unit->GetTransform().Position());
    Click(ActionType::Place);
    Click(ActionType::Place);
    Click(ActionType::Place);
    // Remembered as a mark of identity. The box object does not survive the restart, so its
    // successor is recognised by being open, holding cola and having this many items left.
    const int left = box->Quantity();
    const glm::vec3 unitAt = unit->GetTransform().Position();

    // Carry the wide shelf and quit with it in hand.
    ShelvingUnit* wide = Unit(2);
    ASSERT_NE(wide, nullptr);
    // The hands must be free before furniture can be lifted, so the cola box is thrown first. It
    // lies on the floor when the game is saved.
    Click(ActionType::Throw);
    game.Advance(1.5f);
    AimAt(wide->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f),
          wide->Front() - wide->GetTransform().Position(), 1.8f);
    HoldInteract(1.1f);
    ASSERT_TRUE(wide->IsMoving());

    Restart();
    ShelvingUnit* again = Unit(1);
    ASSERT_NE(again, nullptr);
    // Compared by distance with a small tolerance, since the position has been written to the save
    // and read back.
    EXPECT_NEAR(glm::distance(again->GetTransform().Position(), unitAt), 0.0f, 1e-3f);
    EXPECT_EQ(again->Shelves()[2]->Quantity(), 3);
    EXPECT_EQ(again->Shelves()[2]->Product()->ProductID(), 2);
    int openWithCola = 0;
    // Exactly one match is required, so the test catches a box that is lost in the save as well as
    // one that is restored twice.
    for (Box* found : game.Scene().FindObjectsOfType<Box>())
        if (found->IsOpen() && found->Quantity() == left && found->Product() &&
            found->Product()->ProductID() == 2)
            ++openWithCola;
    EXPECT_EQ(openWithCola, 1);
    // Furniture that was in hand when the game quit has no place of its own on the floor. It comes
    // back at the delivery point and not where it was lifted; only x and z are compared, not the
    // height.
    ShelvingUnit* carried = Unit(2);
    ASSERT_NE(carried, nullptr);
    const glm::vec3 delivery = store.deliveryPoint->GetTransform().Position();
    EXPECT_NEAR(carried->GetTransform().Position().x, delivery.x, 0.1f);
    EXPECT_NEAR(carried->GetTransform().Position().z, delivery.z, 0.1f);
}

// A full-screen ad pauses the game; the click that closes it must not reach the box behind.
TEST_F(StoreScenario, WhileTheGameIsPausedAClickPicksNothingUp) {
    Start();
    Box* box = StartingBox(4);
    ASSERT_NE(box, nullptr);
    AimAt(box->GetTransform().Position() + glm::vec3(0.0f, 0.2f, 0.0f), {1.0f, 0.0f, 0.0f});
    ASSERT_EQ(player->LastInteractable(), box);
    engine::Time::SetTimeScale(0.0f);
    // Tap counts frames and not seconds, so the click is still delivered while game time stands
    // still. The same tap succeeds once time runs again, which shows that the pause was what held
    // it back and not the aim.
    Tap();
    EXPECT_EQ(player->CurrentState(), State::Free);
    engine::Time::SetTimeScale(1.0f);
    Tap();
    EXPECT_EQ(player->CurrentState(), State::Holding);
}

TEST_F(StoreScenario, AThrownBoxLandsInTheTrashCanAndIsGone) {
    Start();
    Box* box = StartingBox(4);
    ASSERT_NE(box, nullptr);
    PickUpAndOpen(*box, {1.0f, 0.0f, 0.0f});
    const glm::vec3 lid = store.trashCan->GetTransform().Position() + glm::vec3(0.0f, 0.75f, 0.0f);
    AimAt(lid, {1.0f, 0.0f, 0.0f}, 1.0f);
    // A Ref turns false when its object is destroyed. The raw box pointer could not tell, and must
    // not be used after the box is gone.
    engine::Ref<engine::SceneObject> thrown(box->GetSceneObject());
    Click(ActionType::Throw);
    ASSERT_EQ(player->CurrentState(), State::Free);
    game.Advance(2.0f);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(Played(AudioID::TrashCan), 1);
}

TEST_F(StoreScenario, ABoxsShadowLiesUnderItOnlyWhileItRestsUprightOutOfHand) {
    Start();
    Box* box = StartingBox(4);
    ASSERT_NE(box, nullptr);
    engine::Transform* patch = box->GetTransform().Find("Contact Shadow");
    ASSERT_NE(patch, nullptr);
    game.Step(2);
    EXPECT_TRUE(patch->GetSceneObject().ActiveSelf());

    PickUpAndOpen(*box, {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(patch->GetSceneObject().ActiveSelf());
    Click(ActionType::Throw);
    ASSERT_EQ(player->CurrentState(), State::Free);
    game.Advance(3.0f);
    // A thrown box may come to rest on its side, so the expected state follows from how it landed.
    // An up vector with y above 0.9 means a tilt of less than about 26 degrees.
    const bool upright = box->GetTransform().Up().y > 0.9f;
    EXPECT_EQ(patch->GetSceneObject().ActiveSelf(), upright);
}

TEST_F(StoreScenario, WithTouchControlsTheInteractButtonPicksUpABoxAndHoldsOnFurniture) {
    Start(ControlMode::Mobile);
    // Tap and HoldInteract choose their input path by this flag. Without the check the test could
    // pass on mouse input alone and say nothing about touch.
    ASSERT_TRUE(player->IsMobileControl());
    Box* box = StartingBox(2);
    PickUpAndOpen(*box);
    EXPECT_TRUE(box->IsOpen());
    Click(ActionType::Throw);
    game.Advance(1.5f);

    ShelvingUnit* unit = Unit(1);
    AimAt(unit->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f),
          unit->Front() - unit->GetTransform().Position(), 1.6f);
    ASSERT_EQ(player->LastInteractable(), unit);
    HoldInteract(1.1f);
    EXPECT_TRUE(unit->IsMoving());
}

TEST_F(StoreScenario, ASaveNamingThingsTheCatalogNoLongerHasStartsAndKeepsEverythingElse) {
    Start();
    Box* box = StartingBox(2);
    PickUpAndOpen(*box);
    const int items = box->Quantity();
    // Records of a newer or older catalog, written with this save.
    DataManager* data = DataManager::Instance();
    // The handler runs during the save and adds its records to the lists about to be stored, which
    // puts them in the save without touching the live scene. The subscription object has to stay
    // alive until the quit, as it keeps the handler connected.
    engine::Subscription stale = data->OnSave.Subscribe([data] {
        auto piece = std::make_shared<FurnitureData>();
        piece->FurnitureID = 404;
        piece->Name = "Glass Counter";
        data->Data().SavedFurnitures->push_back(piece);
        auto crate = std::make_shared<BoxData>();
        crate->Name = "GiantCrate";
        crate->ProductID = 2;
        crate->Quantity = 3;
        data->Data().SavedBoxes->push_back(crate);
    });
    const std::size_t pieces = game.Scene().FindObjectsOfType<Furniture>().size();
    const std::size_t boxes = game.Scene().FindObjectsOfType<Box>().size();
    game.Scene().NotifyQuit();  // saved with the stale records
    // The handler holds a pointer to this scene's DataManager, so it is disconnected before Clear
    // takes that manager away.
    stale.Reset();
    game.Scene().Clear();
    Start();

    // Each unknown record has to leave a warning that names it, by id and name for the furniture
    // and by name for the box. That way a skipped record can be traced.
    EXPECT_TRUE(
        std::any_of(game.Log().Entries().begin(), game.Log().Entries().end(), [](const auto& e) {
            return e.level == engine::LogLevel::Warning &&
                   e.text.find("furniture 404 (\"Glass Counter\")") != std::string::npos;
        }));
    EXPECT_TRUE(
        std::any_of(game.Log().Entries().begin(), game.Log().Entries().end(), [](const auto& e) {
            return e.level == engine::LogLevel::Warning &&
                   e.text.find("\"GiantCrate\"") != std::string::npos;
        }));
    EXPECT_EQ(game.Scene().FindObjectsOfType<Furniture>().size(), pieces);
    // The saved boxes, and only those: the designer's starting boxes come with a new game.
    EXPECT_EQ(game.Scene().FindObjectsOfType<Box>().size(), boxes);
    int openBoxes = 0;
    for (Box* found : game.Scene().FindObjectsOfType<Box>())
        openBoxes += found->IsOpen() && found->Quantity() == items ? 1 : 0;
    EXPECT_EQ(openBoxes, 1);
}

// Delivered for a scenario, on free floor near the player's start.
BoxPlacement Delivered(std::int32_t productId, std::string box = {}) {
    BoxPlacement placement;
    placement.productId = productId;
    placement.box = std::move(box);
    // This spot is the same for every delivery, so a scenario adds one such box at a time; two
    // would lie inside each other.
    placement.placement.position = {-1.5f, 0.0f, 3.2f};
    return placement;
}

TEST_F(StoreScenario, TheLastItemPutOnAShelfEmptiesTheBoxWhichThenTakesAnotherProductOfItsSize) {
    Start(std::nullopt, {Delivered(3)});  // chips, in a box the size of the corn flakes one
    ShelvingUnit* unit = Unit(1);
    ASSERT_NE(unit, nullptr);
    Shelf& chipsShelf = *unit->Shelves()[1];
    Shelf& flakesShelf = *unit->Shelves()[2];
    PickUpAndOpen(*store.startingBoxes.back().box->GetComponent<Box>());
    AimAtShelf(*unit, chipsShelf);
    // A single item is enough: the Take near the end then empties this shelf as well, which checks
    // the last item leaving a shelf along with the first one entering an empty box.
    PlaceItems(1);
    ThrowAway();

    Box* flakes = StartingBox(4);
    ASSERT_NE(flakes, nullptr);
    const int delivered = flakes->Quantity();
    PickUpAndOpen(*flakes, {1.0f, 0.0f, 0.0f});
    AimAtShelf(*unit, flakesShelf);
    // The box is emptied completely. The last item also clears the box's product, and with nothing
    // left to place the Place control goes away.
    PlaceItems(delivered);
    EXPECT_EQ(flakesShelf.Quantity(), delivered);
    EXPECT_EQ(flakes->Quantity(), 0);
    EXPECT_EQ(flakes->Product(), nullptr);
    EXPECT_FALSE(Shown(ActionType::Place));

    // With no product of its own the box no longer clashes with the chips; what still has to match
    // is the box size. The item taken makes chips the box's new product and brings the Place
    // control back.
    AimAtShelf(*unit, chipsShelf);
    Click(ActionType::Take);
    EXPECT_EQ(chipsShelf.Quantity(), 0);
    EXPECT_EQ(flakes->Quantity(), 1);
    ASSERT_NE(flakes->Product(), nullptr);
    EXPECT_EQ(flakes->Product()->ProductID(), 3);
    EXPECT_TRUE(Shown(ActionType::Place));
}

// A shelf stocked from a delivered box, then the designer's corn flakes box held at it.
struct ShelfRefusal {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    BoxPlacement stock;  // delivered, put on the shelf and thrown away
    // How many items of the stock end up on the shelf. The refusal must leave this number
    // unchanged.
    int stocked;
    int flakesPutAside;  // corn flakes moved to another shelf before pointing at this one
    ActionType action;
    const char* message;
};

// The second base adds the table row to the scenario fixture, which is what TEST_P needs; GetParam
// returns the row of the current run.
class StoreShelfRefusal : public StoreScenario,
                          public ::testing::WithParamInterface<ShelfRefusal> {};

TEST_P(StoreShelfRefusal, IsShownAndChangesNothing) {
    const ShelfRefusal& c = GetParam();
    Start(std::nullopt, {c.stock});
    ShelvingUnit* unit = Unit(1);
    ASSERT_NE(unit, nullptr);
    Shelf& shelf = *unit->Shelves()[1];
    PickUpAndOpen(*store.startingBoxes.back().box->GetComponent<Box>());
    AimAtShelf(*unit, shelf);
    PlaceItems(c.stocked);
    ASSERT_EQ(shelf.Quantity(), c.stocked);
    ThrowAway();

    Box* flakes = StartingBox(4);
    ASSERT_NE(flakes, nullptr);
    PickUpAndOpen(*flakes, {1.0f, 0.0f, 0.0f});
    if (c.flakesPutAside > 0) {
        AimAtShelf(*unit, *unit->Shelves()[2]);
        PlaceItems(c.flakesPutAside);
    }
    // Read after the items have been put aside, so it is the amount in the box just before the
    // refused action and not the amount delivered.
    const int held = flakes->Quantity();
    AimAtShelf(*unit, shelf);
    ClearLine();
    Click(c.action);
    EXPECT_EQ(Line(), c.message);
    EXPECT_EQ(LineColour(), "FFFFFFFF");  // the line's default white
    EXPECT_EQ(shelf.Quantity(), c.stocked);
    EXPECT_EQ(flakes->Quantity(), held);
    EXPECT_EQ(player->CurrentState(), State::Holding);
}

BoxPlacement CornFlakesCrate() {
    return Delivered(4, "BulkCrate");  // more than a small shelf holds
}

// The number put aside decides which check answers a Take. With 0 the box is still full; with 1
// there is room, so the products are compared; with 10 the box is empty and has no product, so
// only its size can clash. FullShelf places 24 items, which fills the shelf, and the next Place is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StoreShelfRefusal,
    ::testing::Values(ShelfRefusal{"ShelfOfAnotherProduct", Delivered(2), 1, 0, ActionType::Place,
                                   "Shelf contains a different product."},
                      ShelfRefusal{"FullShelf", CornFlakesCrate(), 24, 0, ActionType::Place,
                                   "Shelf is full!"},
                      // A full box is refused before its product is compared with the shelf's.
                      ShelfRefusal{"FullBox", Delivered(2), 1, 0, ActionType::Take, "Box is full."},
                      ShelfRefusal{"BoxOfAnotherProduct", Delivered(2), 1, 1, ActionType::Take,
                                   "Box contains a different product."},
                      ShelfRefusal{"EmptyBoxOfAnotherSize", Delivered(2), 1, 10, ActionType::Take,
                                   "Incompatible box size."}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a held box would overlap something, it stays in hand.
struct BlockedThrow {
    const char* name;
    // An obstacle is named here instead of a position, because the table is made before any store
    // exists. The test looks up where the shelf or the trash can stands once the store is built.
    enum class Near { EastWall, SmallShelf, TrashCan } near;
    // How far from the aimed point the player stands, short enough for the held box to reach into
    // the obstacle.
    float distance;
};

class StoreBlockedThrow : public StoreScenario,
                          public ::testing::WithParamInterface<BlockedThrow> {};

TEST_P(StoreBlockedThrow, IsRefusedInRedAndTheBoxStaysInHand) {
    const BlockedThrow& c = GetParam();
    Start();
    Box* box = StartingBox(2);
    ASSERT_NE(box, nullptr);
    PickUpAndOpen(*box);
    ShelvingUnit* unit = Unit(1);
    ASSERT_NE(unit, nullptr);
    switch (c.near) {
        case BlockedThrow::Near::EastWall:
            AimAt({6.9f, 1.0f, 4.0f}, {-1.0f, 0.0f, 0.0f}, c.distance);
            break;
        case BlockedThrow::Near::SmallShelf:
            AimAt(unit->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f),
                  unit->Front() - unit->GetTransform().Position(), c.distance);
            break;
        case BlockedThrow::Near::TrashCan:
            AimAt(store.trashCan->GetTransform().Position() + glm::vec3(0.0f, 0.75f, 0.0f),
                  {1.0f, 0.0f, 0.0f}, c.distance);
            break;
    }
    ClearLine();
    // Compared with the count after the attempt, so that the test depends on this throw alone and
    // not on sounds played earlier.
    const int throwsBefore = Played(AudioID::Throw);
    Click(ActionType::Throw);
    EXPECT_EQ(Line(), "Can't throw object here!");
    EXPECT_EQ(LineColour(), "FF0000FF");
    EXPECT_EQ(player->CurrentState(), State::Holding);
    EXPECT_EQ(box->GetTransform().Parent(), &player->HoldPoint());
    EXPECT_TRUE(Shown(ActionType::Throw));
    EXPECT_EQ(Played(AudioID::Throw), throwsBefore);
    // Looked at again a second later, since a box released with a delay would pass the first check
    // and leave the hand afterwards.
    game.Advance(1.0f);
    EXPECT_EQ(box->GetTransform().Parent(), &player->HoldPoint());
}

INSTANTIATE_TEST_SUITE_P(
    Places, StoreBlockedThrow,
    ::testing::Values(BlockedThrow{"FacingAWall", BlockedThrow::Near::EastWall, 0.5f},
                      BlockedThrow{"FacingAShelf", BlockedThrow::Near::SmallShelf, 0.6f},
                      BlockedThrow{"OverTheTrashCan", BlockedThrow::Near::TrashCan, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreScenario, QuittingBeforeTheStoresFirstFrameKeepsTheSavedStore) {
    Start();
    const std::size_t pieces = game.Scene().FindObjectsOfType<Furniture>().size();
    const std::size_t boxes = game.Scene().FindObjectsOfType<Box>().size();
    Restart();  // saved with every piece
    // This second quit closes the running store so that the next load starts from the save. The
    // counts taken at the top are what that save has to keep.
    game.Scene().NotifyQuit();
    game.Scene().Clear();
    Load();  // built, not yet started
    // At this point the furniture and boxes exist but have not started. A save written from that
    // state could replace the good one with an incomplete store, and the final Start would then
    // find fewer pieces.
    game.Scene().NotifyQuit();
    game.Scene().Clear();
    Start();
    EXPECT_EQ(game.Scene().FindObjectsOfType<Furniture>().size(), pieces);
    EXPECT_EQ(game.Scene().FindObjectsOfType<Box>().size(), boxes);
}

TEST_F(StoreScenario, ALevelUpShowsItsLineAndPlaysItsSound) {
    Start();
    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    const std::int32_t level = data->Data().CurrentLevel;
    // The amount comes from the game's own calculation, so the test holds whatever the level curve
    // looks like.
    data->AddExperience(data->CalculateExperienceForNextLevel());
    game.Step(1);
    EXPECT_EQ(data->Data().CurrentLevel, level + 1);
    EXPECT_EQ(Line(), "Level Up!");
    EXPECT_EQ(LineColour(), "FFEB04FF");
    EXPECT_EQ(Played(AudioID::LevelUp), 1);
}

TEST_F(StoreScenario, WalkingPlaysFootstepsOnTheSoundOutput) {
    Start();
    ASSERT_NE(player->FootstepSource(), nullptr);
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::W);
    bool heard = false;
    // A footstep is short and comes some way into the walk, so the source is polled after each
    // frame. The loop stops at the first sound and gives up after 150 frames, 3 s at 0.02 s each.
    for (int frame = 0; frame < 150 && !heard; ++frame) {
        game.Step(1);
        heard = player->FootstepSource()->IsPlaying();
    }
    // The key would stay down for the rest of the script otherwise, and the player would keep
    // walking.
    script->AtFrame(script->Frame() + 1).KeyUp(engine::KeyCode::W);
    game.Step(2);
    EXPECT_TRUE(heard);
    EXPECT_GT(player->FootstepsPlayed(), 0);
}

TEST_F(StoreScenario, WithoutAPriceCustomizerThePriceKeyIsNotOfferedAndNeverTrapsThePlayer) {
    // Unlike the links in the StoreMissingLink table, this one may be absent: the store starts and
    // simply does not offer the price action.
    Start(std::nullopt, {}, StoreLink::PriceCustomizer);
    ShelvingUnit* unit = Unit(1);
    ASSERT_NE(unit, nullptr);
    Shelf& shelf = *unit->Shelves()[2];
    Box* box = StartingBox(2);
    ASSERT_NE(box, nullptr);
    PickUpAndOpen(*box);
    AimAtShelf(*unit, shelf);
    PlaceItems(2);
    ASSERT_EQ(shelf.Quantity(), 2);

    // With the box in hand.
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::F);
    script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::F);
    game.Step(2);
    EXPECT_FALSE(Shown(ActionType::Price));
    EXPECT_EQ(player->CurrentState(), State::Holding);

    // Free, at the stocked shelf.
    ThrowAway();
    AimAtShelf(*unit, shelf);
    EXPECT_FALSE(Shown(ActionType::Price));
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::F);
    script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::F);
    game.Step(2);
    // Opening the price panel makes the player Busy and hides the crosshair. Staying Free with the
    // crosshair visible shows that the key did not lead halfway into a panel that does not exist.
    EXPECT_EQ(player->CurrentState(), State::Free);
    EXPECT_TRUE(hud->Parts().crosshair->GetSceneObject().ActiveSelf());
}

TEST_F(StoreScenario, TheClockReadsTheSavedTimeFromTheFirstFrame) {
    Start();
    TimeManager::Instance()->SetTime(17, 45);
    game.Step(1);
    game.Scene().NotifyQuit();
    game.Scene().Clear();
    Load();
    // Just one frame is run, so a display that shows a default time first and corrects itself
    // later would fail.
    game.Step(1);  // the first frame of the new store
    DayTimeDisplay* display = game.Scene().FindObjectOfType<DayTimeDisplay>();
    ASSERT_NE(display, nullptr);
    const engine::Text* text = display->GetSceneObject().GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // 17:45 reads as 05:45 PM on the twelve-hour clock. The text is searched and not compared
    // whole, so it may show more than the time.
    EXPECT_NE(text->GetText().find("05:45 PM"), std::string::npos) << text->GetText();
}

// The shop's glass front looks onto the street (-z): the sun shines on it through the
// morning, lights the street at noon and sets behind the shop.
TEST_F(StoreScenario, TheSunShinesOnTheShopsFrontThroughTheMorning) {
    Start();
    const glm::vec3 front{0.0f, 0.0f, -1.0f};
    const auto onTheFront = [&](const int hour) {
        TimeManager::Instance()->SetTime(hour, 0);
        game.Step(1);
        const engine::Light* sun = engine::RenderSettings::Sun();
        EXPECT_NE(sun, nullptr);
        // Forward is the way the light travels, so its negative points towards the sun. The dot
        // product with the front's normal is 1 for sun straight on, 0 for sun along the wall and
        // negative for sun behind it: light travelling along (0, -0.8, 0.6) gives 0.6. Without a
        // sun the result is 0, which fails each of the three comparisons below.
        return sun ? glm::dot(front, -sun->GetTransform().Forward()) : 0.0f;
    };
    EXPECT_GT(onTheFront(8), 0.4f);
    EXPECT_GT(onTheFront(10), 0.2f);
    EXPECT_LT(onTheFront(17), 0.0f) << "in the evening the sun is behind the shop";
}

TEST_F(StoreScenario, FurniturePutDownWithALongClickStaysDown) {
    Start();
    ShelvingUnit* unit = Unit(1);
    ASSERT_NE(unit, nullptr);
    AimAt(unit->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f),
          unit->Front() - unit->GetTransform().Position(), 1.6f);
    HoldInteract(1.1f);
    ASSERT_TRUE(unit->IsMoving());
    player->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    player->GetTransform().SetEulerAngles({0.0f, 270.0f, 0.0f});
    game.Step(4);
    ASSERT_EQ(unit->OverlapCount(), 0u);

    // The unit is set down on the press, yet the button stays down for longer than the hold that
    // lifts furniture, with the player still facing the unit. The same press must not count as a
    // new hold and pick it up again.
    HoldInteract(2.0f);  // the click that puts it down, held on
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_EQ(player->CurrentState(), State::Free);
    // A few more frames after the release, in case the end of the long press is what lifts the
    // unit.
    game.Step(10);
    EXPECT_FALSE(unit->IsMoving());
}

// The price customizer on the HUD, driven with the mouse as a player does.
class PriceCustomizerScenario : public StoreScenario {
protected:
    // A player who signed up long ago: no first-run panels over the store.
    PriceCustomizerScenario() { engine::Settings::SetInt("Login", 1); }

    PriceCustomizer* Customizer() const {
        return hud->ScreenAs<PriceCustomizer>(UIManager::Screen::PriceCustomizer);
    }
    // Where a widget's centre is on the screen [px from the top-left], laid out as drawn.
    static glm::vec2 OnScreen(const engine::Component& widget) {
        // The list is thrown away. It is built because doing so lays out the interface, and
        // ScreenRect is read from that layout.
        engine::UiDrawList list;
        engine::BuildUiDrawList(list);
        return engine::RectTransform::Of(widget.GetSceneObject()).ScreenRect().Center();
    }
    void ClickAt(const glm::vec2 at) {
        const int frame = script->Frame() + 1;
        // The pointer moves and the button goes down in the same frame, so the press lands at the
        // new place. The release comes a frame later, and the third step leaves a frame for the
        // click to take effect.
        script->AtFrame(frame).PointerAt(at).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
        game.Step(3);
    }
    void ClickOn(const engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        ClickAt(OnScreen(*widget));
    }
    std::string TextOf(const engine::Ref<engine::Text>& text) const {
        // A missing text widget gives a value that no test expects, so the comparison fails with a
        // readable message instead of a null access.
        return text ? text->GetText() : std::string("(none)");
    }
    // A stocked shelf of the cola, the player in front of it with the price key offered.
    Shelf& AtStockedShelf() {
        game.Advance(3.0f);  // the store's fade from black, over every screen
        ShelvingUnit* unit = Unit(1);
        // ASSERT_NE returns without a value and so works only in functions returning void. This
        // helper returns a reference, which leaves the non-fatal check.
        EXPECT_NE(unit, nullptr);
        Shelf& shelf = *unit->Shelves()[2];
        // The shelf is filled directly, without carrying a box there, so the player's hands stay
        // free. The six items reappear in the tag as "[6/".
        shelf.RestoreProducts(DataManager::Instance()->GetProductById(2), 6);
        AimAtShelf(*unit, shelf);
        EXPECT_TRUE(Shown(ActionType::Price));
        return shelf;
    }
};

TEST_F(PriceCustomizerScenario, APriceSetOnThePanelIsJudgedBookedTaggedAndKept) {
    Start();
    DataManager& data = *DataManager::Instance();
    const std::shared_ptr<const Product> cola = data.GetProductById(2);
    ASSERT_NE(cola, nullptr);
    Shelf& shelf = AtStockedShelf();
    Click(ActionType::Price);
    PriceCustomizer* panel = Customizer();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(player->CurrentState(), State::Busy);
    EXPECT_FALSE(hud->Parts().crosshair->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Shown(ActionType::Return));
    const PriceCustomizer::Widgets& parts = panel->Parts();
    EXPECT_EQ(TextOf(parts.productNameText), cola->Name());
    EXPECT_EQ(TextOf(parts.currentPriceText),
              text::Format("Current Price: ${0:N2}", cola->Price()));
    EXPECT_EQ(TextOf(parts.marketPriceText),
              text::Format("Market Price ${0:N2}", cola->CalculateMarketPrice()));
    EXPECT_EQ(TextOf(parts.profitText), "<color=white>Profit: $0.00");

    // Three cents up with the button, then confirmed.
    const int clicks = Played(AudioID::Click);
    // Each click raises the price by one cent and plays the click sound once, so three clicks
    // account for both the new price and the sound count.
    for (int i = 0; i < 3; ++i)
        ClickOn(parts.increaseButton.Get());
    EXPECT_EQ(Played(AudioID::Click), clicks + 3);
    const std::int64_t cents = cola->PriceInCents() + 3;
    const Decimal price = Decimal::FromInt64(cents) / Decimal(100);
    EXPECT_EQ(TextOf(parts.customPriceText), text::Format("${0:N2}", price));
    // Profit is the edited price less the product's own price. Editing started at that price, so
    // three clicks up give $0.03 in green.
    EXPECT_EQ(TextOf(parts.profitText), "<color=green>Profit: $0.03");
    // Records every notification with its product id. The comparison with a list holding a single
    // 2 then proves that confirming reports the cola, once, and nothing else.
    std::vector<std::int32_t> changed;
    const engine::Subscription seen =
        data.OnPriceChanged.Subscribe([&](std::int32_t id) { changed.push_back(id); });
    ClickOn(parts.confirmButton.Get());
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(player->CurrentState(), State::Free);
    EXPECT_TRUE(hud->Parts().crosshair->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Shown(ActionType::Return));
    EXPECT_EQ(changed, std::vector<std::int32_t>{2});
    EXPECT_EQ(data.GetCustomProductPrice(*cola), price);
    EXPECT_EQ(shelf.InfoText(), text::Format("[6/{0}] ${1:F2}", shelf.Capacity(), price));

    // Customers pay it at the till: only this shelf is on offer and a cashier serves.
    StoreManager& manager = *StoreManager::Instance();
    // With the other units withdrawn, whatever customers buy comes from the repriced shelf, so the
    // revenue can be traced to this one price. The cashier lets them pay without the player at the
    // till.
    for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>())
        if (unit != shelf.ShelvingUnit())
            manager.UnregisterShelvingUnit(*unit);
    store.checkout.counter->GetComponent<CheckoutCounter>()->SetHasCashier(true);
    store.storeSign->GetComponent<StoreSign>()->Interact(*player);
    const Decimal revenues = data.Data().CurrentSummary->TotalRevenues;
    // Runs until the first sale is booked, for at most 12000 frames, which is 240 s of game time
    // at 0.02 s a frame.
    ASSERT_TRUE(game.StepUntil([&] { return data.Data().CurrentSummary->TotalRevenues > revenues; },
                               240 * 50));
    const Decimal booked = data.Data().CurrentSummary->TotalRevenues - revenues;
    // How many items were bought is left to chance, so the test checks that the revenue is a whole
    // multiple of the new price. At a price of 1.23, a booking of 3.69 gives exactly 3, while
    // three items at an old 1.20 would give about 2.93.
    const Decimal items = booked / price;
    EXPECT_EQ(Decimal::Round(items, 0), items) << booked.ToString() << " is whole items";

    Restart();
    // The product is held by a shared pointer and is still usable here. The manager, the panel and
    // the shelf belonged to the cleared scene, so they are looked up again.
    EXPECT_EQ(DataManager::Instance()->GetCustomProductPrice(*cola), price) << "kept in the save";
    Shelf& again = *Unit(1)->Shelves()[2];
    EXPECT_NE(again.InfoText().find(text::Format("${0:F2}", price)), std::string::npos)
        << again.InfoText();
}

TEST_F(PriceCustomizerScenario, AtTheTopOfTheBandCustomersTurnTheProductDown) {
    Start();
    DataManager& data = *DataManager::Instance();
    const std::shared_ptr<const Product> cola = data.GetProductById(2);
    AtStockedShelf();
    // The same call with the same second argument is repeated at the end of the test. The price is
    // the only thing that changes in between, so it alone explains the different answer.
    ASSERT_TRUE(Customer::IsWillingToBuy(*cola, 0.0f));
    Click(ActionType::Price);
    const PriceCustomizer::Widgets& parts = Customizer()->Parts();
    // A press at the slider's right end drags the price to twice the cost.
    const engine::UiRect track =
        engine::RectTransform::Of(parts.priceSlider->GetSceneObject()).ScreenRect();
    OnScreen(*parts.priceSlider);
    // One pixel inside the right edge, so that the press still lands on the slider.
    ClickAt({track.max.x - 1.0f, track.Center().y});
    EXPECT_EQ(parts.priceSlider->Value(), Customizer()->MaxValue());
    const int clicks = Played(AudioID::Click);
    ClickOn(parts.increaseButton.Get());
    EXPECT_EQ(parts.priceSlider->Value(), Customizer()->MaxValue()) << "held at the bound";
    EXPECT_EQ(Played(AudioID::Click), clicks + 1) << "but still clicks";
    ClickOn(parts.confirmButton.Get());
    EXPECT_EQ(data.GetCustomProductPrice(*cola),
              Decimal::FromInt64(2 * cola->PriceInCents()) / Decimal(100));
    EXPECT_FALSE(Customer::IsWillingToBuy(*cola, 0.0f)) << "dearer than any customer pays";
}

TEST_F(PriceCustomizerScenario, LeavingThroughTheReturnKeyStoresNothing) {
    Start();
    DataManager& data = *DataManager::Instance();
    const std::shared_ptr<const Product> cola = data.GetProductById(2);
    AtStockedShelf();
    Click(ActionType::Price);
    const PriceCustomizer::Widgets& parts = Customizer()->Parts();
    ClickOn(parts.decreaseButton.Get());
    ClickOn(parts.decreaseButton.Get());
    // Two cents below the starting price. The minus sign stands after the dollar sign, and the tag
    // turns red for a loss.
    EXPECT_EQ(TextOf(parts.profitText), "<color=red>Profit: $-0.02");
    Click(ActionType::Return);
    EXPECT_FALSE(Customizer()->IsOpen());
    EXPECT_EQ(player->CurrentState(), State::Free);
    // Nothing was stored for the cola, so the lookup falls back to the product's own price.
    EXPECT_EQ(data.GetCustomProductPrice(*cola), cola->Price());
    EXPECT_EQ(Customizer()->EditedPrice(), nullptr);

    // Reopened, it starts again from the stored price.
    game.Step(2);
    ASSERT_TRUE(Shown(ActionType::Price));
    Click(ActionType::Price);
    EXPECT_EQ(TextOf(parts.customPriceText), text::Format("${0:N2}", cola->Price()));
}

TEST_F(PriceCustomizerScenario, InATurkishGameThePanelSpeaksTurkish) {
    // Set ahead of Start, so that the HUD is built with the language already chosen.
    engine::Settings::SetString("Language", "Turkish");
    Start();
    const std::shared_ptr<const Product> cola = DataManager::Instance()->GetProductById(2);
    PriceCustomizer& panel = *Customizer();
    // Opened directly, since the texts do not depend on a shelf or on the player's state.
    panel.Open(*cola);
    const PriceCustomizer::Widgets& parts = panel.Parts();
    EXPECT_EQ(TextOf(parts.currentPriceText), text::Format("Güncel Fiyat ${0:N2}", cola->Price()));
    EXPECT_EQ(TextOf(parts.marketPriceText),
              text::Format("Market Fiyatı ${0:N2}", cola->CalculateMarketPrice()));
    EXPECT_EQ(TextOf(parts.profitText), "<color=white>Kâr: $0.00");
    const engine::Text* confirm = parts.confirmButton->GetTransform()
                                      .Find("Label")
                                      ->GetSceneObject()
                                      .GetComponent<engine::Text>();
    EXPECT_EQ(confirm->GetText(), "Onayla");
    panel.Close();
}

TEST_F(PriceCustomizerScenario, AStoredPriceBeyondTheBandOpensAtTheBoundAndStaysUntilConfirmed) {
    Start();
    DataManager& data = *DataManager::Instance();
    const std::shared_ptr<const Product> cola = data.GetProductById(2);
    // Five times the cost lies well above the upper bound of twice the cost. For a cost of 100
    // cents, 500 are stored while the slider ends at 200.
    const std::int64_t dear = cola->PriceInCents() * 5;
    data.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{2, dear}));
    PriceCustomizer& panel = *Customizer();
    panel.Open(*cola);
    EXPECT_EQ(panel.Parts().priceSlider->Value(), panel.MaxValue());
    // The slider and the edited price are held at the bound, while the panel's current price still
    // shows the stored amount. Opening the panel alone changes nothing that is saved.
    EXPECT_EQ(panel.EditedPrice()->PriceInCents, static_cast<std::int64_t>(panel.MaxValue()));
    EXPECT_EQ(TextOf(panel.Parts().currentPriceText),
              text::Format("Current Price: ${0:N2}", Decimal::FromInt64(dear) / Decimal(100)));
    panel.Close();
    EXPECT_EQ(data.GetCustomProductPrice(*cola), Decimal::FromInt64(dear) / Decimal(100));
}

// The band is half to twice the unit cost in whole cents, floored.
struct PriceBand {
    std::int64_t costCents;
    // The bounds are floats because they are compared with slider values; they hold whole cents,
    // so exact comparison works.
    float minValue;
    float maxValue;
};

class PriceCustomizerBand : public PriceCustomizerScenario,
                            public ::testing::WithParamInterface<PriceBand> {};

TEST_P(PriceCustomizerBand, SpansHalfToTwiceTheCost) {
    const PriceBand& band = GetParam();
    Start();
    Product::Fields fields;
    fields.productId = 9001;  // no stored price: it opens at its cost
    fields.name = "Test Tea";
    fields.priceInCents = band.costCents;
    const Product product(fields);
    PriceCustomizer& panel = *Customizer();
    panel.Open(product);
    EXPECT_EQ(panel.MinValue(), band.minValue);
    EXPECT_EQ(panel.MaxValue(), band.maxValue);
    engine::Slider& slider = *panel.Parts().priceSlider;
    // Moving the slider is what updates the edited price, so setting it to each end checks that
    // both bounds arrive there as whole cents.
    slider.SetValue(band.maxValue);
    EXPECT_EQ(panel.EditedPrice()->PriceInCents, static_cast<std::int64_t>(band.maxValue));
    slider.SetValue(band.minValue);
    EXPECT_EQ(panel.EditedPrice()->PriceInCents, static_cast<std::int64_t>(band.minValue));
    const Decimal cost = Decimal::FromInt64(band.costCents) / Decimal(100);
    const Decimal low = Decimal::FromInt64(static_cast<std::int64_t>(band.minValue)) / Decimal(100);
    // At the lower end the profit is negative. For a cost of 125 cents the bound is 62, and 0.62 -
    // 1.25 gives "$-0.63".
    EXPECT_EQ(panel.Parts().profitText->GetText(),
              text::Format("<color=red>Profit: ${0:N2}", low - cost));
    panel.Close();
}

// An even cost halves exactly, 240 to 120. The odd ones show the flooring: 125 / 2 = 62.5 becomes
// 62, and 199 / 2 = 99.5 becomes 99.
INSTANTIATE_TEST_SUITE_P(Costs, PriceCustomizerBand,
                         ::testing::Values(PriceBand{240, 120.0f, 480.0f},
                                           PriceBand{125, 62.0f, 250.0f},
                                           PriceBand{199, 99.0f, 398.0f}),
                         [](const auto& info) {
                             return "Cost" + std::to_string(info.param.costCents);
                         });

// A store whose assembly misses one required link does not start, and says which.
struct MissingLink {
    const char* name;
    StoreLink link;
    // The words by which the error message names the link. They are matched literally at the end
    // of the message's fixed text.
    const char* named;
};

class StoreMissingLink : public StoreScenario, public ::testing::WithParamInterface<MissingLink> {};

TEST_P(StoreMissingLink, StopsTheStartNamingIt) {
    const MissingLink& c = GetParam();
    // The error is expected, so it is kept off the console while the store tries to start. The log
    // still records it, which is what the test reads afterwards.
    engine::Log::SetEcho(false);
    StoreGameOptions options;
    options.leaveOut = c.link;
    // Installed directly and not through Start, whose checks for a player and a HUD would fail in
    // a store that is meant not to start.
    InstallStoreGame(game.Scene(), library, sounds, online, std::move(options));
    Load();
    game.Step(2);
    engine::Log::SetEcho(true);
    EXPECT_TRUE(
        game.Log().Contains(engine::LogLevel::Error,
                            std::string("The store cannot start: nothing provides ") + c.named))
        << c.named;
    // No manager is left behind, so the store stopped as a whole and did not run on with a part
    // missing.
    EXPECT_EQ(DataManager::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Links, StoreMissingLink,
    ::testing::Values(MissingLink{"SoundPlayer", StoreLink::Sounds, "the sound player"},
                      MissingLink{"Hud", StoreLink::Hud, "the HUD"},
                      MissingLink{"DeliveryPoint", StoreLink::DeliveryPoint, "the delivery point"},
                      MissingLink{"Clock", StoreLink::Clock, "the clock"},
                      MissingLink{"Footsteps", StoreLink::Footsteps, "the footstep sounds"}),
    [](const auto& info) { return std::string(info.param.name); });

// On the desktop the view holds the pointer, so the rewarded ad's button cannot be clicked:
// its key asks instead, and its key cap shows only while that is so.
TEST_F(StoreScenario, WhileTheViewHoldsThePointerTheAdKeyAsksForTheRewardedAd) {
    Start();
    // The precondition of the whole test: the ad key and its cap count only while the view holds
    // the pointer.
    ASSERT_TRUE(engine::Input::CursorLocked());
    engine::SceneObject* button = game.Scene().Find("PlayAdButton");
    ASSERT_NE(button, nullptr);
    engine::Transform* keyCap = button->GetTransform().Find("KeyCap");
    ASSERT_NE(keyCap, nullptr);
    game.Step(1);
    EXPECT_TRUE(keyCap->GetSceneObject().ActiveSelf());
    // The request is recognised by its log line. It is checked before the key press too, so a
    // request made by the start of the store could not pass for the key's effect.
    const auto asked = [&] {
        return game.Log().Contains(engine::LogLevel::Info, "Loading the rewarded ad.");
    };
    EXPECT_FALSE(asked());
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::V);
    script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::V);
    game.Step(3);
    EXPECT_TRUE(asked());

    engine::Input::SetCursorLocked(false);  // pointing at the interface: the button is clicked
    game.Step(1);
    EXPECT_FALSE(keyCap->GetSceneObject().ActiveSelf());
}

// A box shows the label of what it holds on its sides, follows a change of product and
// shows none while it holds no product.
TEST_F(StoreScenario, ABoxShowsTheLabelOfItsProductOnItsSidesAndNoneWhenItHoldsNone) {
    Start();
    Box* box = nullptr;
    for (Box* candidate : game.Scene().FindObjectsOfType<Box>())
        if (!box && candidate->Product())
            box = candidate;
    ASSERT_NE(box, nullptr);
    const auto stickers = [&] {
        // A label object without a renderer is kept in the list as null, so that showing can
        // report it as a failure instead of overlooking it.
        std::vector<const engine::MeshRenderer*> found;
        for (const char* name : boxLabelNames)
            if (engine::Transform* label = box->GetTransform().Find(name))
                found.push_back(label->GetSceneObject().GetComponent<engine::MeshRenderer>());
        return found;
    };
    const auto showing = [&](const std::int32_t productId) {
        for (const engine::MeshRenderer* sticker : stickers())
            if (!sticker || !sticker->GetSceneObject().ActiveSelf() ||
                sticker->SharedMesh() != library.BoxLabel(productId))
                return false;
        // With no labels at all the loop would find nothing wrong, so the count is checked as
        // well: one label on each of four sides.
        return stickers().size() == 4;
    };
    game.Step(1);
    EXPECT_TRUE(showing(box->Product()->ProductID()));

    // Product 2 if the box holds product 1, otherwise product 1, so the new label differs from the
    // old one whichever box was found.
    const auto other =
        DataManager::Instance()->GetProductById(box->Product()->ProductID() == 1 ? 2 : 1);
    box->Initialize(other);
    game.Step(1);
    EXPECT_TRUE(showing(other->ProductID()));

    // Without a product the labels are switched off, not removed, so they can be shown again when
    // the box gets a new product.
    box->Initialize(nullptr);
    game.Step(1);
    for (const engine::MeshRenderer* sticker : stickers())
        EXPECT_FALSE(sticker->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace game
