// NavigationBuildSettings: how a navigation surface is baked from the scene's geometry —
// the walking figure it is made for and the grid it is sampled on. The defaults suit a
// customer-sized figure in a shop; finer cells cost build time (see bench/engine/nav).
#pragma once

namespace engine {

struct NavigationBuildSettings {
    // --- the figure ---
    float agentRadius = 0.4f;     // kept away from walls and furniture [m, > 0]
    float agentHeight = 1.8f;     // needs this much headroom [m, > 0]
    float agentMaxClimb = 0.3f;   // steps up to this are walkable [m, >= 0]
    float agentMaxSlope = 45.0f;  // slopes up to this are walkable [degrees, 0..90]

    // --- the grid ---
    float cellSize = 0.2f;       // across [m, 0.05..1]
    float cellHeight = 0.05f;    // up; the surface may float this much above the floor [m, 0.01..1]
    float minRegionArea = 1.0f;  // islands smaller than this are dropped [m²]
    float maxEdgeLength = 12.0f;  // of the surface's polygon edges [m]
};

}  // namespace engine
