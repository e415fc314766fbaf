// Scene: owns every scene object and runs the component hooks of the frame. One scene
// is live at a time (Scene::Current); loading another by build index replaces every
// object that was not kept with KeepAcrossLoads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component_search.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace engine {

// A scene load in progress. Its activation can be held (AllowActivation(false)) so that
// a front end can finish a fade first; Progress stops at 0.9 while held.
class SceneLoad {
public:
    int BuildIndex() const { return buildIndex; }
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool ActivationAllowed() const { return allowActivation; }
    void AllowActivation(const bool allow) { allowActivation = allow; }

private:
    friend class Scene;
    int buildIndex = 0;
    float progress = 0.0f;
    bool allowActivation = true;
    bool done = false;
};

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The live scene. [Limit: exactly one Scene exists while the game or a test runs]
    static Scene& Current();
    static bool Exists();

    // --- objects ---
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a template's tree at a world pose, under parent when given (pose then in world space).
    SceneObject& Instantiate(const Template& recipe, const glm::vec3& position = glm::vec3(0.0f),
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                             Transform* parent = nullptr);
    // Removes the object and its descendants at the end of this frame; they get
    // OnDisable now (if enabled) and OnDestroy when removed.
    void Destroy(SceneObject& object);
    // Removes one component at the end of this frame.
    void Destroy(Component& component);
    // Keeps a root object (and its tree) alive when another scene is loaded.
    void KeepAcrossLoads(SceneObject& object);

    // --- finding ---
    // The first object whose name matches, active ones only unless asked for.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(const bool includeInactive = false) const {
        return FirstOfType<T>(
            [&](const ComponentVisitor& visit) { VisitComponents(includeInactive, visit); });
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(const bool includeInactive = false) const {
        return AllOfType<T>(
            [&](const ComponentVisitor& visit) { VisitComponents(includeInactive, visit); });
    }
    // Calls visit on every component (objects in creation order) until it returns false.
    void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    std::size_t ObjectCount() const { return objects.size() - objectHoles; }

    // --- scenes by build index (0 menu, 1 store) ---
    // Names what builds the scene of an index.
    void RegisterBuild(int buildIndex, Builder build);
    // Replaces the scene at the end of this frame.
    void LoadScene(int buildIndex);
    // Loads over a few frames; activation waits while the load's activation is held.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    int ActiveBuildIndex() const { return activeBuildIndex; }

    // --- the frame (called by FrameLoop) ---
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Removes what was destroyed this frame, then activates a finished scene load.
    void RunCleanup();
    void NotifyPause(bool paused);
    void NotifyQuit();
    // Removes every object now (shutdown).
    void Clear();

private:
    friend class SceneObject;
    friend class Component;

    void Track(Component& component);
    void QueueStart(Component& component);
    void RemovePending();
    void AdvanceLoad();
    void ActivateScene(int buildIndex);
    void ForEachLive(const std::function<void(Component&)>& call);
    void ForgetLive(Component& component);

    // In creation order; a destroyed object leaves an empty slot until half are empty.
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::size_t objectHoles = 0;
    // Every component, for the application hooks; a removed one leaves an empty slot until
    // half are empty, so that taking one item off a shelf does not move thousands.
    std::vector<Component*> live;
    std::size_t liveHoles = 0;
    // The components whose OnUpdate / OnLateUpdate may do something, in creation order:
    // most of a store (items, meshes, colliders) has no per-frame work.
    std::vector<Component*> updating;
    std::vector<Component*> lateUpdating;
    std::vector<Component*> pendingStart;  // enabled, waiting for OnStart
    std::vector<Object*> pendingDestroy;
    std::vector<std::pair<int, Builder>> builds;
    std::shared_ptr<SceneLoad> load;
    int loadDelayFrames = 0;
    int activeBuildIndex = -1;
};

}  // namespace engine
