#pragma once
// How a navigation mesh is baked: the size of the agents it is made for and the voxel
// grid it is measured on. A stage's graph object carries one of these.
#include "engine/scene/Reflect.h"

namespace engine {

enum class NavPartition { Watershed = 0, Monotone = 1, Layers = 2 };

struct NavMeshSettings {
    float agentRadius = 0.5f;    // clearance kept from walls and obstacles
    float agentHeight = 2.0f;    // headroom needed under overhangs
    float agentMaxClimb = 0.4f;  // steps an agent walks up
    float agentMaxSlope = 45;    // degrees
    float cellSize = 0.3f;       // grid step on the ground plane (world units)
    float cellHeight = 0.2f;     // grid step upward
    // 0 bakes one mesh for the whole stage; otherwise tiles of this many cells a side,
    // which keeps each piece small on big stages.
    int tileSize = 0;
    float regionMinSize = 8;     // islands smaller than this (cells a side) are dropped
    float regionMergeSize = 20;  // regions smaller than this are merged into neighbours
    float edgeMaxLength = 12;    // world units
    float edgeMaxError = 1.3f;   // cells
    float detailSampleDistance = 6;  // cells; 0 = no height detail
    float detailSampleMaxError = 1;  // cell heights
    NavPartition partition = NavPartition::Watershed;
    int maxAgents = 256;         // crowd capacity
    int maxPathNodes = 2048;     // search nodes of path queries
    // Workers that bake tiles side by side; 0 picks up to four as the device has cores.
    int bakeThreads = 0;

    static void Reflect(Fields<NavMeshSettings>& f) {
        f("agentRadius", &NavMeshSettings::agentRadius);
        f("agentHeight", &NavMeshSettings::agentHeight);
        f("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
        f("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
        f("cellSize", &NavMeshSettings::cellSize);
        f("cellHeight", &NavMeshSettings::cellHeight);
        f("tileSize", &NavMeshSettings::tileSize);
        f("regionMinSize", &NavMeshSettings::regionMinSize);
        f("regionMergeSize", &NavMeshSettings::regionMergeSize);
        f("edgeMaxLength", &NavMeshSettings::edgeMaxLength);
        f("edgeMaxError", &NavMeshSettings::edgeMaxError);
        f("detailSampleDistance", &NavMeshSettings::detailSampleDistance);
        f("detailSampleMaxError", &NavMeshSettings::detailSampleMaxError);
        f("partition", &NavMeshSettings::partition);
        f("maxAgents", &NavMeshSettings::maxAgents);
        f("maxPathNodes", &NavMeshSettings::maxPathNodes);
        f("bakeThreads", &NavMeshSettings::bakeThreads);
    }
};

}  // namespace engine

TANK_ENUM_NAMES(engine::NavPartition, {"Watershed", 0}, {"Monotone", 1}, {"Layers", 2});
