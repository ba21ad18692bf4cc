#pragma once
// How the navigation mesh is built: the walker it is made for and the voxel grid it is
// made on. World units and degrees.

namespace nav {

struct NavSettings {
    // The walker: the squad's and the guards' capsule.
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    /// The highest ledge walked up without climbing.
    float agentClimb = 0.35f;
    float maxSlope = 45.0f;

    // The voxel grid. Blocks have their edges at half units, so a cell size that divides
    // 0.5 puts every wall on a voxel boundary.
    float cellSize = 0.125f;
    float cellHeight = 0.0625f;
    /// Tile side in voxels. Levels are built as a grid of tiles, so a level of any size
    /// stays within a tile's 16-bit vertex indices.
    int tileSize = 160;
    /// Walkable islands smaller than this many voxels (a block top among walls) are dropped.
    int minRegionArea = 16;
    int mergeRegionArea = 400;
};

}  // namespace nav
