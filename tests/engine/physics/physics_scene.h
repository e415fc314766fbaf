// PhysicsScene: a headless game with a physics world stepping in its frame loop, and
// helpers for the few shapes the physics tests are built from.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_game.h"

namespace physics_test {

// Writes what its object hears: "<object>+<other>" on enter, "<object>-<other>" on leave,
// "<object>*<other>" on a contact, into a journal the test reads.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal(&journal) {}
    void OnTriggerEnter(engine::Collider& other) override { Write('+', other); }
    void OnTriggerExit(engine::Collider& other) override { Write('-', other); }
    void OnContact(const engine::Contact& contact) override {
        Write('*', *contact.other);
        contacts.push_back(contact);
    }
    std::vector<engine::Contact> contacts;

private:
    void Write(char kind, const engine::Collider& other) {
        journal->push_back(GetSceneObject().Name() + kind + other.GetSceneObject().Name());
    }
    std::vector<std::string>* journal;
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { world.Attach(game.Loop()); }

    engine::Scene& Scene() { return game.Scene(); }

    // A box collider of this size centred at position, on a layer.
    engine::SceneObject& Box(const std::string& name, const glm::vec3& position,
                             const glm::vec3& size, const int layer = 0) {
        engine::SceneObject& object = Scene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }
    // A 40 × 40 m floor whose top is at y = 0.
    engine::SceneObject& Floor(const int layer = 0) {
        return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, layer);
    }
    engine::Rigidbody& Body(engine::SceneObject& object) {
        return object.AddComponent<engine::Rigidbody>();
    }
    Recorder& Record(engine::SceneObject& object) { return object.AddComponent<Recorder>(journal); }

    void Frames(const int count) { game.Step(count, 0.02f); }

    testing_support::HeadlessGame game;
    engine::PhysicsWorld world;
    std::vector<std::string> journal;
};

}  // namespace physics_test
