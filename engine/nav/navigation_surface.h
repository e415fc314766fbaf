// NavigationSurface: the walkable area of a scene, baked with Recast from the static solid
// box and mesh colliders on its layers (objects carrying a NavigationModifier stay out),
// and the service its NavMeshAgents walk on. Build() bakes it anew at once, typically
// after furniture moved; agents then plan their paths again.
//
// The last surface enabled is the active one, which new agents join. While it is enabled
// it moves its agents in every physics step of the frame loop (UpdateAgents).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/navigation_build_settings.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/layer_mask.h"

namespace engine {

class NavMeshAgent;
namespace detail {
class NavMesh;
class AgentAvoidance;
}  // namespace detail

class NavigationSurface : public Component {
public:
    enum class BuildResult {
        Built,   // there is a surface
        Empty,   // nothing walkable was found; agents have nowhere to go
        Failed,  // the geometry could not be baked (the reason is in the log); the old surface
                 // stays
    };

    NavigationSurface();
    ~NavigationSurface() override;

    // The surface agents join: the last one enabled that still is, or null.
    static NavigationSurface* Active();

    LayerMask Layers() const { return layers; }
    void SetLayers(LayerMask collected);  // [default: all]
    const NavigationBuildSettings& BuildSettings() const { return settings; }
    void SetBuildSettings(const NavigationBuildSettings& changed);

    // Bakes the surface from the scene as it is now.
    [[nodiscard]] BuildResult Build();
    bool HasNavMesh() const { return mesh != nullptr; }
    // How many bakes produced a surface.
    int BuildCount() const { return builds; }

    // The surface point nearest to a point, within maxDistance [m] of it.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
    // The corners of the shortest walk between the surface points nearest to two points,
    // start and end included; empty when either is off the surface.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;

    // Moves every agent on it by one step [s].
    void UpdateAgents(float seconds);
    int AgentCount() const { return static_cast<int>(agents.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshAgent;

    void Adopt(NavMeshAgent& agent);
    void Release(NavMeshAgent& agent);
    const detail::NavMesh* Mesh() const { return mesh.get(); }
    void Avoid(std::vector<glm::vec3>& wanted);

    LayerMask layers = LayerMask::All();
    NavigationBuildSettings settings;
    std::unique_ptr<detail::NavMesh> mesh;
    std::unique_ptr<detail::AgentAvoidance> avoidance;
    std::vector<NavMeshAgent*> agents;  // enabled agents on it; each leaves when disabled
    Subscription stepping;
    int builds = 0;
};

}  // namespace engine
