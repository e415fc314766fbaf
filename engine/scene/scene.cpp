/*
 * Owns the scene objects and runs component hooks over lists of raw pointers. Destroying is split
 * in two: Destroy runs OnDisable, marks the target and queues it, and RemovePending later runs
 * OnDestroy and frees it. Between the two, the raw pointers in the lists stay valid, and
 * RemovePending must take a component out of every list before its memory goes. Hooks can create,
 * enable or destroy things at nearly any point, so the passes walk by index or first move their
 * queue into a local batch. Scene loads advance at the end of cleanup and replace the objects
 * through the same removal path.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/routine/routine.h"

namespace engine {
namespace {

Scene* current = nullptr;
// Frames a background load takes before it can activate, so that a front end sees progress.
constexpr int loadFrames = 3;

// Appends parents before their children, which is the order Destroy relies on to disable a tree
// from its root down.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectTree(child->GetSceneObject(), out);
}

}  // namespace

Scene::Scene() {
    if (current != nullptr)
        Log::Error("A second scene was created; the newest one is current");
    current = this;
}

Scene::~Scene() {
    // Cleared while this scene is still registered, so that OnDisable and OnDestroy hooks can
    // still reach it through Current.
    Clear();
    if (current == this)
        current = nullptr;
}

// Needs a live scene, since the pointer is dereferenced unchecked; ask Exists first where there
// may be none.
Scene& Scene::Current() {
    return *current;
}

bool Scene::Exists() {
    return current != nullptr;
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    // The object's own slot number lets RemovePending free it without a search. It must match the
    // position in objects, so it is taken just before the push and renumbered when the list is
    // compacted.
    created.sceneIndex = objects.size();
    objects.push_back(std::move(object));
    if (parent)
        created.GetTransform().SetParent(parent, false);
    created.PropagateActivation(created.ParentActive());
    return created;
}

SceneObject& Scene::Instantiate(const Template& recipe, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    // Held inactive while it builds, so that every component of the tree exists before
    // the first OnCreate runs.
    auto object = std::make_unique<SceneObject>(*this, recipe.Name());
    SceneObject& root = *object;
    root.holdActivation = true;
    root.sceneIndex = objects.size();
    objects.push_back(std::move(object));
    if (parent)
        root.GetTransform().SetParent(parent, false);
    // Comes after parenting because the pose is in world space, and before Build so that the
    // recipe finds the root already in place.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    recipe.Build(root);
    root.holdActivation = false;
    // With the hold lifted, the finished tree turns active in one go and its OnCreate and OnEnable
    // hooks run from here.
    root.PropagateActivation(root.ParentActive());
    return root;
}

void Scene::Destroy(SceneObject& object) {
    // Also stops a separate request for a descendant of a tree that is already marked.
    if (object.IsDestroyPending())
        return;
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    // Leave the active state first, so that OnDisable sees a whole tree.
    for (SceneObject* member : tree) {
        if (member->activeInHierarchy) {
            member->activeInHierarchy = false;
            member->LeaveActive();
        }
    }
    // Marked only after the OnDisable hooks. A hook that destroys the same object again gets past
    // the check at the top, but members already inactive are skipped and RemovePending drops the
    // duplicate entry. Once marked, the members are hidden from Find and VisitComponents.
    for (SceneObject* member : tree) {
        member->destroyPending = true;
        for (const auto& component : member->components)
            component->destroyPending = true;
    }
    // Only the top object is queued; RemovePending walks its tree again, so children parented to
    // it in the meantime go too.
    pendingDestroy.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroyPending())
        return;
    if (component.routines)
        component.routines->StopAll();
    if (component.enabledCalled) {
        // Cleared before the hook so that OnDisable cannot run twice if the hook leads back here.
        // It also makes RunStarts and the update passes skip the component until it is removed.
        component.enabledCalled = false;
        component.OnDisable();
    }
    component.destroyPending = true;
    pendingDestroy.push_back(&component);
}

void Scene::KeepAcrossLoads(SceneObject& object) {
    // The flag goes on the root because ActivateScene looks only at parentless objects; keeping
    // any child therefore keeps its whole tree.
    object.GetTransform().Root().GetSceneObject().persistent = true;
}

SceneObject* Scene::Find(const std::string_view name, const bool includeInactive) const {
    for (const auto& object : objects) {
        if (!object || object->IsDestroyPending())
            continue;
        if (object->Name() == name && (includeInactive || object->ActiveInHierarchy())) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::VisitComponents(const bool includeInactive,
                            const std::function<bool(Component&)>& visit) const {
    // Both loops read the size each turn, as visit may add objects or components. A Destroy made
    // by visit only marks its target, so nothing shifts during the walk.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const SceneObject* object = objects[i].get();
        if (!object || object->IsDestroyPending())
            continue;
        if (!includeInactive && !object->ActiveInHierarchy())
            continue;
        for (std::size_t c = 0; c < object->components.size(); ++c) {
            Component& component = *object->components[c];
            if (component.IsDestroyPending())
                continue;
            if (!visit(component))
                return;
        }
    }
}

void Scene::RegisterBuild(const int buildIndex, Builder build) {
    // Registering an index again replaces its builder, which keeps one entry per index.
    std::erase_if(builds, [buildIndex](const auto& entry) { return entry.first == buildIndex; });
    builds.emplace_back(buildIndex, std::move(build));
}

void Scene::LoadScene(const int buildIndex) {
    // A new request replaces one still pending, and the replaced SceneLoad then stops advancing.
    // With no delay, the next RunCleanup activates this load if it is allowed to.
    load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    loadDelayFrames = 0;
}

std::shared_ptr<SceneLoad> Scene::LoadSceneAsync(const int buildIndex) {
    load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    // Three cleanups report progress 0.3, 0.6 and 0.9; the fourth activates, unless activation is
    // held.
    loadDelayFrames = loadFrames;
    return load;
}

void Scene::Track(Component& component) {
    // Remembers the slot so that ForgetLive can empty it directly instead of searching the list.
    component.liveSlot = live.size();
    live.push_back(&component);
    if (component.hasUpdate)
        updating.push_back(&component);
    if (component.hasLateUpdate)
        lateUpdating.push_back(&component);
}

void Scene::QueueStart(Component& component) {
    // A component disabled and enabled again before its start is queued twice; RunStarts uses the
    // started flag to run OnStart once.
    pendingStart.push_back(&component);
}

void Scene::RunStarts() {
    // Components enabled by another's OnStart start in this same pass.
    while (!pendingStart.empty()) {
        // Moved out first, because an OnStart that enables another component appends to
        // pendingStart while this batch is being walked.
        const std::vector<Component*> batch = std::move(pendingStart);
        pendingStart.clear();
        for (Component* component : batch) {
            // An entry disabled since it was queued is dropped here; being enabled again queues it
            // anew.
            if (component->started || !component->enabledCalled)
                continue;
            component->started = true;
            component->OnStart();
        }
    }
}

void Scene::RunUpdates() {
    // By index with the count of now: components added during the pass start next frame.
    const std::size_t count = updating.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updating[i];
        // Disabled components stay in the list and are passed over. One enabled during this pass
        // has not started, so its first update waits for the next RunStarts.
        if (component->enabledCalled && component->started)
            component->OnUpdate();
    }
}

void Scene::RunLateUpdates() {
    const std::size_t count = lateUpdating.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = lateUpdating[i];
        if (component->enabledCalled && component->started)
            component->OnLateUpdate();
    }
}

void Scene::RunCleanup() {
    // Removal goes first, so this frame's destroyed objects are gone before a new scene is built.
    RemovePending();
    AdvanceLoad();
}

void Scene::RemovePending() {
    // OnDestroy may destroy more; those go in this same pass.
    while (!pendingDestroy.empty()) {
        // OnDestroy hooks may queue further targets, so the batch is detached and those wait for
        // the next turn of the loop.
        const std::vector<Object*> batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        std::vector<Component*> removed;
        std::vector<SceneObject*> removedObjects;
        for (Object* target : batch) {
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                std::vector<SceneObject*> tree;
                CollectTree(*object, tree);
                for (SceneObject* member : tree) {
                    for (const auto& component : member->components)
                        removed.push_back(component.get());
                    removedObjects.push_back(member);
                }
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                removed.push_back(component);
            }
        }
        // A child destroyed on its own and again with its parent is removed once.
        std::sort(removed.begin(), removed.end());
        removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
        std::sort(removedObjects.begin(), removedObjects.end());
        removedObjects.erase(std::unique(removedObjects.begin(), removedObjects.end()),
                             removedObjects.end());
        for (Component* component : removed) {
            // A component whose object was never active had no OnCreate, so it gets no OnDestroy
            // either.
            if (component->created)
                component->OnDestroy();
            component->EndLifetime();
        }
        // Looked up among the removed, not asked: asking every live component touches
        // thousands of them for the one item a customer took. Any destroyed meanwhile by an
        // OnDestroy goes in the next pass.
        const auto gone = [&removed](Component* c) {
            return std::binary_search(removed.begin(), removed.end(), c);
        };
        // From here on the component pointers are taken out of every list; this has to finish
        // before the owners release the memory.
        for (Component* component : removed)
            ForgetLive(*component);
        std::erase_if(updating, gone);
        std::erase_if(lateUpdating, gone);
        std::erase_if(pendingStart, gone);
        for (Component* component : removed) {
            SceneObject& owner = component->GetSceneObject();
            if (owner.IsDestroyPending())
                continue;  // goes with its object below
            // This erase frees a component that was destroyed on its own, while its object lives
            // on.
            std::erase_if(owner.components,
                          [component](const auto& held) { return held.get() == component; });
        }
        for (SceneObject* object : removedObjects)
            object->EndLifetime();
        // Unlink the whole batch before freeing any of it, so that nothing freed is
        // still pointed at by a parent or a child.
        for (SceneObject* object : removedObjects) {
            Transform& transform = object->GetTransform();
            transform.DetachFromParent();
            for (Transform* child : transform.children)
                child->parent = nullptr;
            transform.children.clear();
        }
        // Frees each object with its components. The slot stays empty, so the sceneIndex of the
        // others remains right.
        for (SceneObject* object : removedObjects)
            objects[object->sceneIndex].reset();
        objectHoles += removedObjects.size();
    }
    // Compacts only when more than half the slots are empty: 6 of 10 does it, 5 of 10 does not.
    // Entries move here, so this must not run inside a ForEachLive pass.
    if (liveHoles * 2 > live.size()) {
        std::erase(live, nullptr);
        for (std::size_t i = 0; i < live.size(); ++i)
            live[i]->liveSlot = i;
        liveHoles = 0;
    }
    // Erasing keeps the remaining objects in creation order, which Find and VisitComponents
    // follow.
    if (objectHoles * 2 > objects.size()) {
        std::erase_if(objects, [](const auto& object) { return object == nullptr; });
        for (std::size_t i = 0; i < objects.size(); ++i)
            objects[i]->sceneIndex = i;
        objectHoles = 0;
    }
}

void Scene::AdvanceLoad() {
    if (!load)
        return;
    if (loadDelayFrames > 0) {
        --loadDelayFrames;
        load->progress = 0.9f * static_cast<float>(loadFrames - loadDelayFrames) / loadFrames;
        return;
    }
    // Lifts a load without delay straight to 0.9, the value shown while activation is held.
    load->progress = std::max(load->progress, 0.9f);
    if (!load->allowActivation)
        return;
    // Taken out of the member before activation, so that a load requested by the new scene's
    // builder is kept as the next one and not cleared.
    const std::shared_ptr<SceneLoad> finishing = std::move(load);
    load.reset();
    ActivateScene(finishing->buildIndex);
    finishing->progress = 1.0f;
    finishing->done = true;
}

void Scene::ActivateScene(const int buildIndex) {
    const auto build = std::find_if(builds.begin(), builds.end(), [buildIndex](const auto& entry) {
        return entry.first == buildIndex;
    });
    // An unregistered index leaves the present objects and activeBuildIndex untouched.
    if (build == builds.end()) {
        Log::Error("No scene is registered under build index " + std::to_string(buildIndex));
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* object = objects[i].get();
        // Only parentless objects are looked at, as Destroy takes their descendants along.
        if (object && !object->persistent && object->GetTransform().Parent() == nullptr) {
            Destroy(*object);
        }
    }
    // Removes the old scene at once, so its objects are gone before the builder creates new ones.
    RemovePending();
    // Set before the builder runs, so hooks it triggers already read the new index.
    activeBuildIndex = buildIndex;
    build->second(*this);
}

void Scene::ForEachLive(const std::function<void(Component&)>& call) {
    // Components added by a hook during the pass are left out, since the count is fixed at the
    // start.
    const std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = live[i];
        // The enabled state is not asked: a disabled component still gets application hooks if it
        // was created and its object is active.
        if (component != nullptr && !component->IsDestroyPending() && component->created &&
            component->GetSceneObject().ActiveInHierarchy()) {
            call(*component);
        }
    }
}

void Scene::ForgetLive(Component& component) {
    // The slot is checked to still hold this component, so a repeated call cannot count the same
    // hole twice.
    if (component.liveSlot < live.size() && live[component.liveSlot] == &component) {
        live[component.liveSlot] = nullptr;
        ++liveHoles;
    }
}

void Scene::NotifyPause(const bool paused) {
    ForEachLive([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::NotifyQuit() {
    ForEachLive([](Component& component) { component.OnApplicationQuit(); });
}

void Scene::Clear() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* object = objects[i].get();
        // Objects kept across loads go as well; unlike ActivateScene, this does not look at the
        // persistent flag.
        if (object && object->GetTransform().Parent() == nullptr)
            Destroy(*object);
    }
    RemovePending();
    load.reset();
}

}  // namespace engine
