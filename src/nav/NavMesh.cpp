// [SECTION] Limits              — polygon flags, query sizes, snap reach and slope tolerance
// [SECTION] Recast helpers      — owning pointers, tile sizes, triangles bucketed per tile
// [SECTION] Mesh state          — the Detour mesh, its query and working lists
// [SECTION] Building            — geometry checks, the tile grid, tiles built and added; build
// [SECTION] Snapping and routes — points snapped onto the mesh; findRoute
// [SECTION] Inspection          — tile and polygon counts, surfaces and outlines for drawing

#include "nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>

namespace nav {
namespace {

// [SECTION] Limits --------------------------------------------------------------------------

// Every polygon is walkable ground; the query filter refuses polygons with no flags.
constexpr unsigned short kWalkFlag = 1;
// Size of the polygon list a path search may fill. A route crossing more polygons comes back cut
// short, and findRoute reports it as too long.
constexpr int kMaxPolygonsPerRoute = 2048;
// A route that overflows this many corner points is refused by findRoute, not returned cut off.
constexpr int kMaxWaypoints = 512;
// Nodes the path search may open. When they run out Detour returns the best partial route, which
// findRoute turns into a "too long" error.
constexpr int kQueryNodes = 16384;
// Polygons near a point beyond this number are not looked at when it is snapped.
constexpr int kMaxSnapCandidates = 64;
// Where an end of a route may lie off the mesh and still be snapped onto it. Tall
// enough to reach the floor from a squad member's mid-body origin.
constexpr std::array<float, 3> kSnapHalfExtents{1.0f, 2.0f, 1.0f};
// Off the mesh, how much a height difference counts against a distance across.
constexpr float kHeightWeight = 0.01f;
// A one-cell ramp rises at exactly the slope limit: rounding must not decide whether it
// is walkable.
constexpr float kSlopeTolerance = 0.1f;

// [SECTION] Recast helpers ------------------------------------------------------------------

template <typename T, void (*Free)(T*)>
struct RecastPtr {
    // Null when Recast could not allocate, so buildTile tests it before the first dereference. The
    // destructor frees it on whichever path the function leaves by, which lets each stage simply
    // return on failure.
    T* p;
    explicit RecastPtr(T* value) : p(value) {}
    ~RecastPtr() { Free(p); }
    // A copy would free the same Recast object twice.
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T& operator*() const { return *p; }
};
using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// The smallest number of bits whose power of two is at least n: 1 gives 0, 5 gives 3 and 8 gives 3
// as well.
int nextPowerOfTwoBits(int n) {
    int bits = 0;
    while ((1 << bits) < n) {
        ++bits;
    }
    return bits;
}

// The triangles that can touch each tile, by their bounding boxes.
std::vector<std::vector<int>> bucketTriangles(const std::vector<float>& verts,
                                              const std::vector<int>& tris, const float* origin,
                                              float tileWorld, float border, int tilesX,
                                              int tilesZ) {
    // One list per tile, row by row along x: tile (x, z) is at z * tilesX + x. buildTiles splits
    // its index back the same way, so the two must change together.
    std::vector<std::vector<int>> buckets(static_cast<size_t>(tilesX) *
                                          static_cast<size_t>(tilesZ));
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (size_t k = 0; k < 3; ++k) {
            const float* v = &verts[static_cast<size_t>(tris[t + k]) * 3];
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]);
            maxZ = std::max(maxZ, v[2]);
        }
        // The box is widened by the border because a tile also voxelises a strip of its
        // neighbours' ground. With tiles of 16 and a border of 1, a triangle from 15.5 to 15.8
        // past the origin spans floor(14.5 / 16) = 0 to floor(16.8 / 16) = 1 and goes to both
        // tiles. The clamps keep the widened range inside the grid.
        const int x0 =
            std::max(0, static_cast<int>(std::floor((minX - border - origin[0]) / tileWorld)));
        const int x1 = std::min(
            tilesX - 1, static_cast<int>(std::floor((maxX + border - origin[0]) / tileWorld)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((minZ - border - origin[2]) / tileWorld)));
        const int z1 = std::min(
            tilesZ - 1, static_cast<int>(std::floor((maxZ + border - origin[2]) / tileWorld)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                auto& bucket = buckets[static_cast<size_t>(z) * static_cast<size_t>(tilesX) +
                                       static_cast<size_t>(x)];
                // The entries are still indices into the shared vertex array, so a triangle on a
                // seam is listed in several tiles without its vertices being copied.
                bucket.insert(bucket.end(), {tris[t], tris[t + 1], tris[t + 2]});
            }
        }
    }
    return buckets;
}

}  // namespace

// [SECTION] Mesh state ----------------------------------------------------------------------

struct NavMesh::Impl {
    // Both are owned here and released by clear(). The query keeps a pointer to the mesh, so it
    // must not outlive it.
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The agent's climb in world units, set at the end of a successful build; snap() uses it as
    // how far above a point a surface may lie and still count as under it.
    float climb = 0.0f;
    // A query's working lists, kept so that a route costs no allocation but its waypoints.
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPolygonsPerRoute);
    std::vector<float> points = std::vector<float>(static_cast<size_t>(kMaxWaypoints) * 3);

    Impl() {
        // A polygon passes when it carries at least one included flag and no excluded one, so
        // kWalkFlag alone decides.
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { clear(); }
    void clear() {
        // The query goes first as it refers to the mesh. Nulling both pointers makes a second
        // clear harmless and turns built() false.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
    }

    bool snap(const float* p, dtPolyRef* ref, float* onMesh) const;
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, since destroying the unique_ptr needs its full
// definition.
NavMesh::~NavMesh() = default;

bool NavMesh::built() const {
    // The query is the last object build() creates, and a failure there clears it again, so a
    // query present means the mesh under it is ready.
    return impl_->query != nullptr;
}

// [SECTION] Building ------------------------------------------------------------------------

namespace {

// The base config moved to one tile, widened by the border that lets neighbouring tiles'
// edges meet.
rcConfig tileConfig(const rcConfig& base, int tileX, int tileZ) {
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float borderWorld = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tileX) * tileWorld - borderWorld;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(tileZ) * tileWorld - borderWorld;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tileX + 1) * tileWorld + borderWorld;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(tileZ + 1) * tileWorld + borderWorld;
    return cfg;
}

// The tile's triangles as voxel spans, the walkable ones marked, with what an agent can
// neither step over nor stand under filtered out.
bool rasterizeWalkable(rcContext& ctx, const rcConfig& cfg, const std::vector<float>& verts,
                       const std::vector<int>& tris, rcHeightfield& solid) {
    const int triCount = static_cast<int>(tris.size() / 3);
    const int vertCount = static_cast<int>(verts.size() / 3);
    if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        return false;
    }
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(),
                            triCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount,
                              solid, cfg.walkableClimb)) {
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    return true;
}

// The walkable spans, eroded by the agent's radius, grouped into regions.
bool buildRegions(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid,
                  rcCompactHeightfield& chf) {
    return rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, chf) &&
           rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf) && rcBuildDistanceField(&ctx, chf) &&
           rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
}

// The tile's polygons and their detail heights packed as Detour tile data, or null.
unsigned char* packTile(const rcPolyMesh& poly, const rcPolyMeshDetail& detail, const rcConfig& cfg,
                        const NavSettings& s, int tileX, int tileZ, int* dataSize) {
    dtNavMeshCreateParams params{};
    params.verts = poly.verts;
    params.vertCount = poly.nverts;
    params.polys = poly.polys;
    params.polyAreas = poly.areas;
    params.polyFlags = poly.flags;
    params.polyCount = poly.npolys;
    params.nvp = poly.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tileX;
    params.tileY = tileZ;
    params.tileLayer = 0;
    rcVcopy(params.bmin, poly.bmin);
    rcVcopy(params.bmax, poly.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, dataSize)) {
        return nullptr;
    }
    return data;
}

// One tile's mesh data for Detour, or null when the tile holds no walkable ground.
unsigned char* buildTile(rcContext& ctx, const rcConfig& base, const NavSettings& s,
                         const std::vector<float>& verts, const std::vector<int>& tris, int tileX,
                         int tileZ, int* dataSize) {
    if (tris.empty()) {
        return nullptr;
    }
    const rcConfig cfg = tileConfig(base, tileX, tileZ);
    Heightfield solid(rcAllocHeightfield());
    if (solid.p == nullptr || !rasterizeWalkable(ctx, cfg, verts, tris, *solid)) {
        return nullptr;
    }
    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (chf.p == nullptr || !buildRegions(ctx, cfg, *solid, *chf)) {
        return nullptr;
    }
    ContourSet contours(rcAllocContourSet());
    if (contours.p == nullptr ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        contours.p->nconts == 0) {
        return nullptr;
    }
    PolyMesh poly(rcAllocPolyMesh());
    if (poly.p == nullptr || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
        poly.p->npolys == 0) {
        return nullptr;
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (detail.p == nullptr || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                                      cfg.detailSampleMaxError, *detail)) {
        return nullptr;
    }
    for (int i = 0; i < poly.p->npolys; ++i) {
        poly.p->flags[i] = poly.p->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
    return packTile(*poly, *detail, cfg, s, tileX, tileZ, dataSize);
}

}  // namespace

namespace {

// A build stage's failure: why, for the caller's error text.
using Failure = const char*;

// Returns null when the geometry can be used. The index check has to come before bucketing, which
// reads the vertex array through these indices without a check of its own.
Failure checkGeometry(const std::vector<engine::Vec3>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.size() < 3) {
        return "no geometry to build a navigation mesh from";
    }
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            return "a triangle index is out of range";
        }
    }
    return nullptr;
}

std::vector<float> flatten(const std::vector<engine::Vec3>& vertices) {
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const engine::Vec3& v : vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    return verts;
}

// Recast's settings for one tile, in voxels, and the bounds of the whole geometry.
rcConfig baseConfig(const NavSettings& s, const std::vector<float>& verts) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope + kSlopeTolerance;
    // Rounded against the agent: height and radius up, climb down, so the voxels do not admit a
    // gap or step the agent cannot take. With cells 0.5 high and 0.25 wide, a height of 1.8
    // becomes 4 cells, a climb of 0.7 becomes 1 and a radius of 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Smaller tile settings are raised to 16 cells.
    cfg.tileSize = std::max(16, s.tileSize);
    // Wider than the erosion radius, so the false edge where a tile's voxels stop is eroded inside
    // the border and not in the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch * 1.0f;
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
    // Voxel columns line up with the block grid when the origin sits on a whole cell.
    cfg.bmin[0] = std::floor(cfg.bmin[0]) - 0.5f;
    // A lowest z of 2.3 gives 2 - 0.5 = 1.5. The floor is taken first, so the origin stays below
    // the lowest vertex for negative values too.
    cfg.bmin[2] = std::floor(cfg.bmin[2]) - 0.5f;
    // Leaves headroom above the highest ground.
    cfg.bmax[1] += s.agentHeight;
    return cfg;
}

// The tiles that cover the bounds, and how Detour's polygon references are shared out.
struct TileGrid {
    float tileWorld = 0.0f;  // a tile's side, world units
    int tilesX = 1;
    int tilesZ = 1;
    int tileBits = 1;
    int polyBits = 0;
};

TileGrid tileGrid(const rcConfig& cfg) {
    TileGrid grid;
    grid.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Rounded up so the last, partly filled tile is included: 50 units with tiles of 16 make 4. At
    // least one tile remains for geometry without extent on an axis.
    grid.tilesX =
        std::max(1, static_cast<int>(std::ceil((cfg.bmax[0] - cfg.bmin[0]) / grid.tileWorld)));
    grid.tilesZ =
        std::max(1, static_cast<int>(std::ceil((cfg.bmax[2] - cfg.bmin[2]) / grid.tileWorld)));
    // A grid of 4 by 3 has 12 tiles and takes 4 bits, room for 16; that leaves 18 bits, or 262144
    // polygons in a tile. More tiles mean fewer polygons for each, which build() checks.
    grid.tileBits = std::max(1, nextPowerOfTwoBits(grid.tilesX * grid.tilesZ));
    // Detour's 32-bit polygon references share 22 bits between tile and polygon numbers.
    grid.polyBits = 22 - grid.tileBits;
    return grid;
}

dtNavMesh* allocMesh(const rcConfig& cfg, const TileGrid& grid) {
    dtNavMeshParams params{};
    // Has to be the same corner buildTile places its tiles from, because Detour works out a
    // position's tile from its distance to this origin.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = 1 << grid.tileBits;
    params.maxPolys = 1 << grid.polyBits;
    dtNavMesh* mesh = dtAllocNavMesh();
    // A mesh that cannot be initialised is freed here, so the caller has a single null check for
    // both failures.
    if (mesh != nullptr && dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return mesh;
}

struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

// Every tile's mesh data, in tile order; null data for a tile with no walkable ground.
std::vector<TileData> buildTiles(const rcConfig& cfg, const NavSettings& s,
                                 const std::vector<float>& verts, const std::vector<int>& indices,
                                 const TileGrid& grid) {
    const std::vector<std::vector<int>> buckets =
        bucketTriangles(verts, indices, cfg.bmin, grid.tileWorld,
                        static_cast<float>(cfg.borderSize) * cfg.cs, grid.tilesX, grid.tilesZ);
    // Tiles are built side by side on every core and added in a fixed order, so the mesh
    // is the same however many cores built it.
    std::vector<TileData> built(buckets.size());
    // Each fetch hands out a different index, and a worker writes just the slot of that index, so
    // the results need no lock. The inputs are shared but only read.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // One context per worker, with logging and timers off.
        rcContext ctx(false);
        for (size_t i = next++; i < built.size(); i = next++) {
            // Undoes the bucket order: with 4 tiles across, index 6 is x 2, z 1.
            const int x = static_cast<int>(i) % grid.tilesX;
            const int z = static_cast<int>(i) / grid.tilesX;
            built[i].data = buildTile(ctx, cfg, s, verts, buckets[i], x, z, &built[i].size);
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound of one;
    // more threads than tiles would have nothing to do.
    const size_t threads =
        std::min<size_t>(built.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works through the tiles as well: 4 threads means 3
    // started here.
    for (size_t t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    // The workers refer to this function's locals, so they must all have ended before it returns.
    for (std::thread& t : pool) {
        t.join();
    }
    return built;
}

// Hands the tiles' data to the mesh (which frees it from then on); the tiles added.
int addTiles(dtNavMesh& mesh, const std::vector<TileData>& built) {
    int tiles = 0;
    for (const TileData& tile : built) {
        if (tile.data == nullptr) {
            continue;
        }
        // The flag gives the data to the mesh only when the tile is accepted. A refused tile's
        // data still belongs to this function and is freed here.
        if (dtStatusFailed(mesh.addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.data);
            continue;
        }
        ++tiles;
    }
    return tiles;
}

}  // namespace

bool NavMesh::build(const std::vector<engine::Vec3>& vertices, const std::vector<int>& indices,
                    const NavSettings& s, std::string* error) {
    // The earlier mesh goes before anything is checked, so after a failed build there is none,
    // rather than one that no longer matches the level.
    impl_->clear();
    // Each failure after this point leaves through here, so a half-built mesh or query is not
    // kept. On success the error text is left untouched.
    auto failWith = [this, error](Failure why) {
        impl_->clear();
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (Failure why = checkGeometry(vertices, indices)) {
        return failWith(why);
    }
    const std::vector<float> verts = flatten(vertices);
    const rcConfig cfg = baseConfig(s, verts);
    const TileGrid grid = tileGrid(cfg);
    // Fails when the tiles need 15 bits or more, that is above 16384 of them, leaving fewer than
    // 256 polygons for a tile. It must come before allocMesh, which shifts by polyBits, a number
    // that goes negative for a huge grid.
    if (grid.polyBits < 8) {
        return failWith("the level is too large for one navigation mesh");
    }
    impl_->mesh = allocMesh(cfg, grid);
    if (impl_->mesh == nullptr) {
        return failWith("the navigation mesh could not be set up");
    }
    if (addTiles(*impl_->mesh, buildTiles(cfg, s, verts, indices, grid)) == 0) {
        return failWith("no walkable ground in the geometry");
    }
    // Created once the tiles are in, and last of all, because built() takes its presence as the
    // sign of a usable mesh.
    impl_->query = dtAllocNavMeshQuery();
    if (impl_->query == nullptr || dtStatusFailed(impl_->query->init(impl_->mesh, kQueryNodes))) {
        return failWith("the navigation query could not be set up");
    }
    impl_->climb = s.agentClimb;
    return true;
}

// [SECTION] Snapping and routes -------------------------------------------------------------

// The surface straight under the point wins (the floor a character stands on, not the
// top of the block beside him). Failing that, the nearest surface across the ground: a
// character against a wall stands just off the mesh, which keeps its radius from walls,
// and his mid-body is nearer the top of the block beside him than the floor below him.
bool NavMesh::Impl::snap(const float* p, dtPolyRef* ref, float* onMesh) const {
    if (query == nullptr) {
        return false;
    }
    std::array<dtPolyRef, kMaxSnapCandidates> candidates{};
    int count = 0;
    query->queryPolygons(p, kSnapHalfExtents.data(), &filter, candidates.data(), &count,
                         kMaxSnapCandidates);
    dtPolyRef bestUnder = 0;
    float bestUnderDrop = 1e30f;
    float underPoint[3] = {};
    dtPolyRef bestNear = 0;
    float bestNearDistance = 1e30f;
    float nearPoint[3] = {};
    for (int i = 0; i < count; ++i) {
        float closest[3];
        bool over = false;
        // over tells whether the point lies within the polygon's outline seen from above; closest
        // then has the surface height at that spot.
        if (dtStatusFailed(
                query->closestPointOnPoly(candidates[static_cast<size_t>(i)], p, closest, &over))) {
            continue;
        }
        // Positive when the surface is below the point. With a climb of 0.5, a surface 0.3 above
        // gives -0.3 and still counts as under it; one 0.8 above does not. The smallest drop wins,
        // so of a floor 1.0 below and a platform 0.1 below the platform is taken.
        const float drop = p[1] - closest[1];
        if (over && drop >= -climb && drop < bestUnderDrop) {
            bestUnderDrop = drop;
            bestUnder = candidates[static_cast<size_t>(i)];
            dtVcopy(underPoint, closest);
        }
        const float dx = p[0] - closest[0];
        const float dz = p[2] - closest[2];
        // A squared distance with height almost left out. A floor 0.3 aside and 1 below scores
        // 0.09 + 0.01 = 0.10, while a block top 0.5 aside and 0.2 above scores 0.2504, so the
        // floor wins although it is farther away in space.
        const float distance = dx * dx + dz * dz + kHeightWeight * drop * drop;
        if (distance < bestNearDistance) {
            bestNearDistance = distance;
            bestNear = candidates[static_cast<size_t>(i)];
            dtVcopy(nearPoint, closest);
        }
    }
    // Zero is Detour's null polygon reference, so it can stand for nothing found.
    if (bestUnder != 0) {
        *ref = bestUnder;
        dtVcopy(onMesh, underPoint);
        return true;
    }
    if (bestNear != 0) {
        *ref = bestNear;
        dtVcopy(onMesh, nearPoint);
        return true;
    }
    return false;
}

bool NavMesh::snap(engine::Vec3 position, engine::Vec3* onMesh) const {
    const float p[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float q[3];
    if (!impl_->snap(p, &ref, q)) {
        return false;
    }
    // A caller that just wants to know whether there is ground nearby can pass null.
    if (onMesh != nullptr) {
        *onMesh = engine::Vec3(q[0], q[1], q[2]);
    }
    return true;
}

// Snaps both ends, searches for a chain of polygons between them, then pulls that chain tight into
// corner points. A failure returns early with found unset and the reason in error. The query and
// the working lists are shared by all calls on this mesh, so two calls must not run at the same
// time.
Route NavMesh::findRoute(engine::Vec3 start, engine::Vec3 destination) {
    Route route;
    if (impl_->query == nullptr) {
        route.error = "no navigation mesh has been built";
        return route;
    }
    const float a[3] = {start.x, start.y, start.z};
    const float b[3] = {destination.x, destination.y, destination.z};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPoint[3];
    float endPoint[3];
    if (!impl_->snap(a, &startRef, startPoint)) {
        route.error = "no walkable ground near the start " + engine::toString(start);
        return route;
    }
    if (!impl_->snap(b, &endRef, endPoint)) {
        route.error = "no walkable ground near the destination " + engine::toString(destination);
        return route;
    }

    std::vector<dtPolyRef>& polys = impl_->polys;
    int polyCount = 0;
    const dtStatus status =
        impl_->query->findPath(startRef, endRef, startPoint, endPoint, &impl_->filter, polys.data(),
                               &polyCount, kMaxPolygonsPerRoute);
    if (dtStatusFailed(status) || polyCount == 0) {
        route.error =
            "no route from " + engine::toString(start) + " to " + engine::toString(destination);
        return route;
    }
    // Detour calls a route that ends short of its goal a success; for a caller it is not.
    if (dtStatusDetail(status, DT_PARTIAL_RESULT) ||
        polys[static_cast<size_t>(polyCount - 1)] != endRef) {
        // Running out of nodes or list space means the search gave up, so the goal may well be
        // reachable and the text says too long. Without either, the search exhausted the ground
        // connected to the start.
        route.error =
            dtStatusDetail(status, DT_OUT_OF_NODES) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL)
                ? "the route from " + engine::toString(start) + " to " +
                      engine::toString(destination) + " is too long"
                : "the destination " + engine::toString(destination) + " cannot be reached from " +
                      engine::toString(start);
        return route;
    }

    std::vector<float>& points = impl_->points;
    int pointCount = 0;
    // Turns the polygon chain into the points where the route bends. The two nulls decline
    // per-point flags and polygon references, which are not used.
    const dtStatus straight =
        impl_->query->findStraightPath(startPoint, endPoint, polys.data(), polyCount, points.data(),
                                       nullptr, nullptr, &pointCount, kMaxWaypoints);
    // A full point list is a detail bit on a successful status, so it is tested separately;
    // otherwise a route cut off before its goal would be returned as found.
    if (dtStatusFailed(straight) || pointCount == 0 ||
        dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) {
        route.error = "the route from " + engine::toString(start) + " to " +
                      engine::toString(destination) + " is too long";
        return route;
    }
    // The waypoints run from the snapped start to the snapped destination, which can differ from
    // the positions asked for.
    route.waypoints.reserve(static_cast<size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) {
        const float* q = &points[static_cast<size_t>(i) * 3];
        route.waypoints.emplace_back(q[0], q[1], q[2]);
    }
    route.found = true;
    return route;
}

// [SECTION] Inspection ----------------------------------------------------------------------

namespace {

engine::Vec3 point(const float* v) {
    return {v[0], v[1], v[2]};
}

template <typename Visit>
void forEachTile(const dtNavMesh* mesh, Visit visit) {
    if (mesh == nullptr) {
        return;
    }
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // The mesh has a power-of-two number of slots, so some can be empty: 12 tiles leave 4 of
        // 16 slots without a header.
        if (tile != nullptr && tile->header != nullptr) {
            visit(*tile);
        }
    }
}

template <typename Visit>
void forEachPolygon(const dtNavMesh* mesh, Visit visit) {
    forEachTile(mesh, [&visit](const dtMeshTile& tile) {
        for (int p = 0; p < tile.header->polyCount; ++p) {
            // Detour can also store off-mesh links as polygons; those have no surface to draw. The
            // index is passed on because the detail meshes are looked up by the same number.
            if (tile.polys[p].getType() == DT_POLYTYPE_GROUND) {
                visit(tile, tile.polys[p], p);
            }
        }
    });
}

}  // namespace

int NavMesh::tileCount() const {
    int n = 0;
    forEachTile(impl_->mesh, [&n](const dtMeshTile&) { ++n; });
    return n;
}

int NavMesh::polygonCount() const {
    int n = 0;
    // Read from the tile headers, without visiting the polygons.
    forEachTile(impl_->mesh, [&n](const dtMeshTile& tile) { n += tile.header->polyCount; });
    return n;
}

// Three points for each triangle with no sharing between triangles, in the order the debug view
// reads them.
std::vector<engine::Vec3> NavMesh::surfaceTriangles() const {
    std::vector<engine::Vec3> out;
    forEachPolygon(impl_->mesh, [&out](const dtMeshTile& tile, const dtPoly& poly, int index) {
        const dtPolyDetail& detail = tile.detailMeshes[index];
        for (unsigned int t = 0; t < detail.triCount; ++t) {
            // A detail triangle takes four bytes: three corner numbers and a flag byte, which is
            // skipped. In a polygon with 4 corners, number 2 is its own corner, while number 5 is
            // the extra point at vertBase + 1.
            const unsigned char* tri = &tile.detailTris[(detail.triBase + t) * size_t{4}];
            for (int k = 0; k < 3; ++k) {
                // The polygon's own corners come first, then the detail mesh's extra points.
                const float* v =
                    tri[k] < poly.vertCount
                        ? &tile.verts[poly.verts[tri[k]] * size_t{3}]
                        : &tile.detailVerts[(detail.vertBase + tri[k] - poly.vertCount) *
                                            size_t{3}];
                out.push_back(point(v));
            }
        }
    });
    return out;
}

std::vector<engine::Vec3> NavMesh::polygonEdges() const {
    std::vector<engine::Vec3> out;
    forEachPolygon(impl_->mesh, [&out](const dtMeshTile& tile, const dtPoly& poly, int) {
        // Two points for each edge; the modulo closes the outline, pairing corner 3 with corner 0
        // in a four-sided polygon. An edge between two polygons is listed once for each.
        for (int k = 0; k < poly.vertCount; ++k) {
            out.push_back(point(&tile.verts[poly.verts[k] * size_t{3}]));
            out.push_back(point(&tile.verts[poly.verts[(k + 1) % poly.vertCount] * size_t{3}]));
        }
    });
    return out;
}

}  // namespace nav
