// Template: a named recipe that builds a scene object tree — the designer's objects
// (models, colliders, layouts). Instantiating one calls Build on a fresh root object
// that already carries the template's name.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : name(std::move(name)), build(std::move(build)) {}

    const std::string& Name() const { return name; }
    bool IsValid() const { return static_cast<bool>(build); }
    void Build(SceneObject& root) const {
        if (build)
            build(root);
    }

private:
    std::string name;
    Builder build;
};

}  // namespace engine
