/*
 * Keeps the baked mesh and moves the agents that walk on it. Enabling a surface makes it the
 * active one, hooks it into the physics phase and adopts agents without a surface; disabling
 * undoes this and releases its agents. Build swaps the mesh and makes the agents plan again. In
 * each step all agents first state a wanted velocity, avoidance adjusts these together, and only
 * then does anyone move.
 */
#include "engine/nav/navigation_surface.h"

#include <algorithm>

#include "engine/nav/agent_avoidance.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation_geometry.h"
#include "engine/nav/path_follower.h"
#include "engine/platform/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Enabled surfaces, the active one last.
std::vector<NavigationSurface*>& EnabledSurfaces() {
    static std::vector<NavigationSurface*> enabled;
    return enabled;
}

}  // namespace

NavigationSurface::NavigationSurface() : avoidance(std::make_unique<detail::AgentAvoidance>()) {}

NavigationSurface::~NavigationSurface() {
    // Agents hold a plain pointer to their surface, so they must be told before it goes. After
    // OnDisable the list is already empty.
    std::erase(EnabledSurfaces(), this);
    for (NavMeshAgent* agent : agents)
        agent->Leave();
}

NavigationSurface* NavigationSurface::Active() {
    return EnabledSurfaces().empty() ? nullptr : EnabledSurfaces().back();
}

void NavigationSurface::SetLayers(const LayerMask collected) {
    layers = collected;
}

void NavigationSurface::SetBuildSettings(const NavigationBuildSettings& changed) {
    settings = changed;
}

NavigationSurface::BuildResult NavigationSurface::Build() {
    const detail::NavigationGeometry geometry =
        detail::CollectNavigationGeometry(GetScene(), layers, settings.agentMaxSlope);
    detail::NavMeshBuild built = detail::BuildNavMesh(geometry, settings);
    // A failed build returns before the swap, so the previous mesh and the agents' paths stay in
    // use. An empty result does replace the mesh, with null.
    if (!built.error.empty()) {
        Log::Error("Navigation surface '" + GetSceneObject().Name() +
                   "' could not be built: " + built.error);
        return BuildResult::Failed;
    }
    mesh = std::move(built.mesh);
    if (mesh)
        ++builds;
    for (NavMeshAgent* agent : agents)
        agent->Replan();
    return mesh ? BuildResult::Built : BuildResult::Empty;
}

std::optional<glm::vec3> NavigationSurface::SamplePosition(const glm::vec3& point,
                                                           const float maxDistance) const {
    // Written as a negation so that a NaN distance is refused as well.
    if (!mesh || !(maxDistance >= 0.0f))
        return std::nullopt;
    const auto nearest = mesh->Nearest(point, glm::vec3(maxDistance));
    // The search reach applies per axis, so a hit 1 m off on all three would be 1.73 m away; this
    // holds it to a true distance.
    if (!nearest || glm::distance(nearest->position, point) > maxDistance)
        return std::nullopt;
    return nearest->position;
}

std::vector<glm::vec3> NavigationSurface::FindPath(const glm::vec3& from,
                                                   const glm::vec3& to) const {
    if (!mesh)
        return {};
    const glm::vec3 near(2.0f);
    const auto start = mesh->Nearest(from, near);
    const auto end = mesh->Nearest(to, near);
    if (!start || !end)
        return {};
    glm::vec3 reached = end->position;
    const std::vector<dtPolyRef> path = mesh->PolygonPath(*start, *end, reached);
    return mesh->Corners(start->position, reached, path);
}

void NavigationSurface::UpdateAgents(const float seconds) {
    if (!mesh || !(seconds > 0.0f))
        return;
    // Entry i belongs to agents[i] throughout the step. Collecting all wishes before the first
    // Advance lets every agent decide from the same moment, whatever its place in the list.
    std::vector<glm::vec3> wanted;
    wanted.reserve(agents.size());
    for (NavMeshAgent* agent : agents)
        wanted.push_back(agent->Steer());
    Avoid(wanted);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        agents[i]->Advance(wanted[i], seconds);
        agents[i]->Turn(seconds);
        agents[i]->WriteTransform();
    }
}

void NavigationSurface::Avoid(std::vector<glm::vec3>& wanted) {
    const bool anyAvoids = std::any_of(agents.begin(), agents.end(), [](const NavMeshAgent* agent) {
        return agent->ObstacleAvoidance();
    });
    if (!anyAvoids || agents.size() < 2)
        return;
    std::vector<detail::AgentDisc> discs;
    discs.reserve(agents.size());
    // Agents that do not avoid others get a disc too, so that the rest can steer around them and
    // the indices still match wanted. The last field says whether the agent itself gives way.
    for (const NavMeshAgent* agent : agents) {
        discs.push_back({agent->follower->Position(), agent->follower->Velocity(), agent->Radius(),
                         agent->Speed(), agent->ObstacleAvoidance() && agent->IsOnNavMesh()});
    }
    avoidance->Adjust(discs, wanted);
}

void NavigationSurface::OnEnable() {
    // Removing it first prevents a double entry and moves the surface to the end of the list.
    std::erase(EnabledSurfaces(), this);
    EnabledSurfaces().push_back(this);
    if (FrameLoop* loop = FrameLoop::Current()) {
        stepping = loop->AddWork(FramePhase::Physics,
                                 [this](const float seconds) { UpdateAgents(seconds); });
    }
    for (NavMeshAgent* agent : GetScene().FindObjectsOfType<NavMeshAgent>()) {
        // Agents already walking on another surface stay there.
        if (agent->IsActiveAndEnabled() && agent->surface == nullptr)
            Adopt(*agent);
    }
}

void NavigationSurface::OnDisable() {
    stepping.Reset();
    std::erase(EnabledSurfaces(), this);
    // The list is moved out first, so that a Release during Leave cannot change the one being
    // walked.
    const std::vector<NavMeshAgent*> leaving = std::move(agents);
    agents.clear();
    for (NavMeshAgent* agent : leaving)
        agent->Leave();
}

void NavigationSurface::Adopt(NavMeshAgent& agent) {
    // An agent listed twice would be moved twice in each step.
    if (std::find(agents.begin(), agents.end(), &agent) != agents.end())
        return;
    agents.push_back(&agent);
    agent.Join(*this);
}

// Only drops the list entry; unlike OnDisable, it does not call Leave on the agent.
void NavigationSurface::Release(NavMeshAgent& agent) {
    std::erase(agents, &agent);
}

}  // namespace engine
