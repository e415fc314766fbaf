// SceneObject: a named thing in the scene with a layer, an active flag, one Transform
// and its components. Objects are made by the Scene (CreateObject, Instantiate) and
// removed by Scene::Destroy at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_search.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    // Layer [Limit: 0..31]; values outside are clamped.
    int Layer() const { return layer; }
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Activation propagates to the children: their components are enabled or disabled.
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }

    // Adds a component; its OnCreate and OnEnable run now when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Component& base = added;
        base.hasUpdate = hasOwnUpdate<T>;
        base.hasLateUpdate = hasOwnLateUpdate<T>;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
        }
        return found;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(const bool includeInactive = false) const {
        return FirstOfType<T>(
            [&](const ComponentVisitor& visit) { VisitComponentsImpl(includeInactive, visit); });
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(const bool includeInactive = false) const {
        return AllOfType<T>(
            [&](const ComponentVisitor& visit) { VisitComponentsImpl(includeInactive, visit); });
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
            if (T* match = at->GetSceneObject().GetComponent<T>())
                return match;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls visit on the components of this object and its descendants, depth first,
    // until it returns false.
    template <class Visit>
    void VisitComponents(const bool includeInactive, Visit&& visit) const {
        VisitComponentsImpl(includeInactive, VisitFn(visit));
    }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    using VisitFn = ComponentVisitor;

    void Attach(std::unique_ptr<Component> component);
    bool VisitComponentsImpl(bool includeInactive, const VisitFn& visit) const;
    void ParentChanged();
    bool ParentActive() const;
    // Brings activeInHierarchy up to date for this object and its descendants.
    void PropagateActivation(bool parentActive);
    void UpdateActiveState(bool parentActive, std::vector<SceneObject*>& changed);
    void EnterActive();
    void LeaveActive();

    Scene* scene;
    std::string name;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool holdActivation = false;  // while a template builds it, its components wait
    bool persistent = false;
    std::size_t sceneIndex = 0;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
