// NavigationModifier: keeps its object and everything below it out of navigation-surface
// builds (boxes, door leaves: things that must not shape the walkable area).
#pragma once

#include "engine/scene/component.h"

namespace engine {

class NavigationModifier : public Component {
public:
    bool IgnoreFromBuild() const { return ignoreFromBuild; }
    void SetIgnoreFromBuild(const bool ignore) { ignoreFromBuild = ignore; }

    // Whether a modifier on the object or an ancestor keeps this object out of builds.
    static bool IsIgnored(const SceneObject& object);

private:
    bool ignoreFromBuild = true;
};

}  // namespace engine
