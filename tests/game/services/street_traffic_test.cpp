// Street traffic: cars drive their lane and go, the lane never holds more cars than its
// gaps allow, wheels roll at the car's speed, the engine fades with distance, and the
// designer's lanes keep every car off the pavement where customers walk.
#include "game/services/street_traffic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/audio/audio_system.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/content/car_models.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/template_parts.h"
#include "game/services/car.h"
#include "game/services/car_spawner.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

class StreetTrafficTest : public ::testing::Test {
protected:
    ~StreetTrafficTest() override { game.Scene().Clear(); }

    CarSpawner& Lane(std::vector<engine::Template> cars, const float gap, const float travel) {
        engine::SceneObject& start = game.Scene().CreateObject("Lane");
        start.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        CarSpawner& spawner = start.AddComponent<CarSpawner>();
        spawner.carPrefabs = std::move(cars);
        spawner.minSpawnTime = gap;
        spawner.maxSpawnTime = gap;
        spawner.travelDistance = travel;
        return spawner;
    }
    std::size_t CarsAlive() { return game.Scene().FindObjectsOfType<Car>().size(); }

    // Loudness of what the loopback hears next.
    float Loudness() {
        std::vector<float> samples(4096);
        EXPECT_TRUE(audio.Device().Render(samples));
        double sum = 0.0;
        for (const float s : samples)
            sum += static_cast<double>(s) * s;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    }

    static inline SoundBank bank;
    testing_support::HeadlessGame game;
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    engine::MaterialPtr material = std::make_shared<engine::Material>(glm::vec4(1.0f));
};

// A bare car: no wheels, no sound.
engine::Template PlainCar(const float speed) {
    return engine::Template("Plain Car", [speed](engine::SceneObject& root) {
        root.AddComponent<Car>().speed = speed;
    });
}

TEST_F(StreetTrafficTest, ACarIsRemovedAtTheEndOfItsTravelEvenWithoutWheels) {
    CarSpawner& spawner = Lane({PlainCar(10.0f)}, 3.0f, 25.0f);
    game.Advance(3.05f);
    ASSERT_EQ(CarsAlive(), 1u);
    const Car* car = game.Scene().FindObjectOfType<Car>();
    // It drives along the lane's forward axis (+x here), 10 m a second.
    game.Advance(1.0f);
    EXPECT_NEAR(car->GetTransform().Position().x, 10.0f, 1.0f);
    EXPECT_NEAR(car->GetTransform().Position().z, 0.0f, 1e-3f);
    game.Advance(1.4f);
    EXPECT_EQ(CarsAlive(), 1u);
    game.Advance(0.2f);
    EXPECT_EQ(CarsAlive(), 0u);
    EXPECT_EQ(spawner.CarsSent(), 1);
}

TEST_F(StreetTrafficTest, AGapShorterThanTheTravelPutsTwoCarsOnTheLane) {
    Lane({PlainCar(10.0f)}, 1.5f, 25.0f);  // 2.5 s of travel, a car every 1.5 s
    game.Advance(3.1f);
    EXPECT_EQ(CarsAlive(), 2u);
}

TEST_F(StreetTrafficTest, OverALongSeededRunTheCarsAliveStayBounded) {
    const std::vector<engine::Template> cars = CarTemplates(material, bank.CarEngine());
    CarSpawner& east = Lane(cars, 0.0f, 60.0f);
    east.minSpawnTime = 3.0f;
    east.maxSpawnTime = 10.0f;
    // The slowest car (8 m/s) takes 7.5 s over 60 m; at least 3 s between cars.
    const std::size_t bound = static_cast<std::size_t>(std::ceil(60.0f / 8.0f / 3.0f)) + 1;
    std::size_t most = 0;
    for (int second = 0; second < 600; ++second) {
        game.Advance(1.0f, 0.05f);
        most = std::max(most, CarsAlive());
    }
    EXPECT_GT(east.CarsSent(), 600 / 10);
    EXPECT_GE(most, 1u);
    EXPECT_LE(most, bound);
    EXPECT_LE(game.Scene().ObjectCount(), 2 + bound * 8);  // nothing of past cars is left
}

TEST_F(StreetTrafficTest, EveryKindIsThereInSeveralColoursAndItsWheelsRollAtItsSpeed) {
    std::vector<CarModel::Kind> kinds;
    for (const CarModel& model : CarModels())
        kinds.push_back(model.kind);
    for (const CarModel::Kind kind : {CarModel::Kind::Saloon, CarModel::Kind::Hatchback,
                                      CarModel::Kind::Van, CarModel::Kind::Lorry})
        EXPECT_GE(std::count(kinds.begin(), kinds.end(), kind), 2);

    const std::vector<engine::Template> cars = CarTemplates(material, bank.CarEngine());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cars[i].Name());
        Car& car = *game.Scene().Instantiate(cars[i]).GetComponent<Car>();
        game.Step(1);
        engine::SceneObject& wheel = *car.wheels.front().Get();
        const float radius =
            wheel.GetComponent<engine::MeshRenderer>()->SharedMesh()->LocalBounds().extents.y;
        EXPECT_NEAR(car.WheelSpinSpeed(radius),
                    car.speed / (2.0f * glm::pi<float>() * radius) * 360.0f, 1e-3f);
        // A quarter of a second turns the wheel by a quarter of that, about its own x axis.
        const glm::quat before = wheel.GetTransform().LocalRotation();
        game.Step(5, 0.05f);
        const glm::quat turn = glm::inverse(before) * wheel.GetTransform().LocalRotation();
        const float degrees = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(turn.w))));
        const float expected = std::fmod(car.WheelSpinSpeed(radius) * 0.25f, 360.0f);
        EXPECT_NEAR(std::min(degrees, 360.0f - degrees), std::min(expected, 360.0f - expected),
                    2.0f);
        EXPECT_NEAR(std::abs(glm::axis(turn).x), 1.0f, 1e-2f);
        car.DestroyCar();
        game.Step(1);
    }
}

// Cars are set on the road by a soft shadow a little larger than they are, which only draws.
TEST_F(StreetTrafficTest, EveryCarDrivesOnASoftShadowOfItsOwnSize) {
    const engine::MaterialPtr shadow = std::make_shared<engine::Material>(glm::vec4(0.0f));
    const std::vector<engine::Template> cars = CarTemplates(material, bank.CarEngine(), shadow);
    ASSERT_EQ(cars.size(), CarModels().size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cars[i].Name());
        engine::SceneObject& car = game.Scene().Instantiate(cars[i]);
        const engine::Transform* patch = car.GetTransform().Find("Contact Shadow");
        ASSERT_NE(patch, nullptr);
        EXPECT_EQ(patch->GetSceneObject().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
                  shadow);
        const engine::Bounds under =
            patch->GetSceneObject().GetComponent<engine::MeshRenderer>()->WorldBounds();
        EXPECT_GT(under.Size().x, CarModels()[i].width);
        EXPECT_GT(under.Size().z, CarModels()[i].length);
        EXPECT_LT(under.Max().y, 0.05f) << "on the road";
        game.Scene().Destroy(car);
    }
    // Without a shadow material a car has none.
    const engine::SceneObject& plain = game.Scene().Instantiate(CarTemplates(material, nullptr)[0]);
    EXPECT_EQ(plain.GetTransform().Find("Contact Shadow"), nullptr);
}

TEST_F(StreetTrafficTest, TheEngineIsAThreeDimensionalLoopOnTheEffectsGroupThatFadesWithDistance) {
    const std::vector<engine::Template> cars = CarTemplates(material, bank.CarEngine());
    Car& car = *game.Scene().Instantiate(cars.front()).GetComponent<Car>();
    game.Step(1);
    const engine::AudioSource* engine = car.EngineSource();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->Loop());
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_FLOAT_EQ(engine->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(engine->MaxDistance(), 15.0f);
    EXPECT_EQ(engine->Output(), audio.Mixer().FindGroup("SFX"));

    std::vector<float> loudness;
    for (const float distance : {2.0f, 7.0f, 12.0f, 20.0f}) {
        car.GetTransform().SetPosition({distance, 0.0f, 0.0f});
        game.Step(2);
        Loudness();  // the device eases gains over its first few milliseconds
        loudness.push_back(Loudness());
    }
    EXPECT_GT(loudness[0], 0.0f);
    EXPECT_GT(loudness[0], loudness[1]);
    EXPECT_GT(loudness[1], loudness[2]);
    EXPECT_LT(loudness[3], loudness[0] * 0.01f);  // past its 15 m nothing is heard

    // The effects volume turns it down.
    car.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(audio.Mixer().SetFloat("SFX Volume", -80.0f));
    game.Step(2);
    Loudness();
    EXPECT_LT(Loudness(), loudness[0] * 0.01f);
}

// The designer's street: each lane, swept by the widest car, lies on the road and clear
// of the pavement and of the customers' spawn points on it.
TEST(StreetLanesTest, CarsKeepToTheRoadAndOffThePavement) {
    const StoreLayoutResult loaded = LoadStoreLayout();
    ASSERT_TRUE(loaded.errors.empty());
    const StreetLayout& street = loaded.layout.street;
    ASSERT_GE(street.lanes.size(), 2u);
    float halfWidth = 0.0f;
    for (const CarModel& model : CarModels())
        halfWidth = std::max(halfWidth, model.width * 0.5f);
    constexpr float clearance = 0.5f;  // between a car's side and the kerb [m]

    bool east = false, west = false;
    for (const CarLane& lane : street.lanes) {
        SCOPED_TRACE(lane.name);
        const float yaw = glm::radians(lane.start.yaw);
        const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
        const glm::vec2 from{lane.start.position.x, lane.start.position.z};
        const glm::vec2 to = from + forward * lane.travelDistance;
        east = east || forward.x > 0.9f;
        west = west || forward.x < -0.9f;
        // Lanes run along the street, so the swept box is the segment widened sideways.
        ASSERT_NEAR(std::abs(forward.x), 1.0f, 1e-3f);
        const float z = from.y;
        EXPECT_GE(z - halfWidth, street.road.min.y + clearance);
        EXPECT_LE(z + halfWidth, street.road.max.y - clearance);
        EXPECT_LE(z + halfWidth + clearance, street.pavement.min.y);
        for (const Placement& spawn : street.spawnPoints)
            EXPECT_GT(std::abs(spawn.position.z - z), halfWidth + clearance);
        EXPECT_NEAR(lane.start.position.y, -street.kerbHeight, 1e-3f);
        EXPECT_LE(std::min(from.x, to.x), street.road.min.x + 1e-3f);
        EXPECT_GE(std::max(from.x, to.x), street.road.max.x - 1e-3f);
    }
    EXPECT_TRUE(east && west) << "cars pass both ways";
}

}  // namespace
}  // namespace game
