// The shipped training levels: each one loads, and nothing in it stands in a wall, floats
// over the void, or is cut off from where it has to go. A hand-edited level that breaks one
// of these never starts, or starts with a guard stuck in a block or an unreachable goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "level/MapGrid.h"
#include "level/MapStruct.h"

namespace {

using level::CellIndex;
using level::MapStruct;

using Cell = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

Cell below(const Cell& c) {
    return {std::get<0>(c), std::get<1>(c) - 1, std::get<2>(c)};
}
Cell above(const Cell& c) {
    return {std::get<0>(c), std::get<1>(c) + 1, std::get<2>(c)};
}

constexpr std::array<std::array<std::int32_t, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// The step along x and z that climbs a ramp: yaw 0 rises toward +z, 90 toward +x, 180
// toward -z, 270 toward -x.
std::array<std::int32_t, 2> riseOf(std::int32_t yaw) {
    switch (((yaw % 360) + 360) % 360) {
        case 90:
            return {1, 0};
        case 180:
            return {0, -1};
        case 270:
            return {-1, 0};
        default:
            return {0, 1};
    }
}

// The occupied cells of a level and the walking rules that follow from them. Platforms are
// taken at every cell of their way at once, so what a ride could reach counts as reached.
struct Terrain {
    std::set<Cell> blocks;
    std::set<Cell> ramps;
    std::map<Cell, std::array<std::int32_t, 2>> rampRise;
    std::set<Cell> platformCells;          // every cell a platform block passes through
    std::vector<std::vector<Cell>> rides;  // per platform, the cells its riders stand in
    std::map<Cell, std::vector<std::size_t>> ridesFrom;  // rider cell -> the platforms
    std::int32_t room = 2;  // cells a body needs above its floor; 1 for a crouched member

    explicit Terrain(const MapStruct& level, std::int32_t bodyCells = 2) : room(bodyCells) {
        for (const auto& b : level.staticBLocks)
            blocks.emplace(b[0], b[1], b[2]);
        for (const auto& r : level.staticRamps) {
            ramps.emplace(r[0], r[1], r[2]);
            rampRise[{r[0], r[1], r[2]}] = riseOf(r[3]);
        }
        for (const auto& platform : level.platforms)
            addPlatform(platform.points);
    }

    // Between two points a platform may move along either axis first, so its block can be
    // anywhere in the box the two points span.
    void addPlatform(const std::vector<level::MapCell>& points) {
        std::vector<Cell>& ride = rides.emplace_back();
        for (std::size_t k = 0; k < points.size(); ++k) {
            const level::MapCell& a = points[k];
            const level::MapCell& b = points[k + 1 < points.size() ? k + 1 : k];
            for (std::int32_t x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
                for (std::int32_t y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
                    for (std::int32_t z = std::min(a.z, b.z); z <= std::max(a.z, b.z); ++z) {
                        platformCells.emplace(x, y, z);
                        ride.emplace_back(x, y + 1, z);
                        ridesFrom[{x, y + 1, z}].push_back(rides.size() - 1);
                    }
        }
    }

    bool solid(const Cell& c) const { return blocks.contains(c) || ramps.contains(c); }
    // Something to stand on or to climb onto: a block, a ramp or a platform's way.
    bool support(const Cell& c) const { return solid(c) || platformCells.contains(c); }

    bool roomAbove(const Cell& c) const {
        Cell up = c;
        for (std::int32_t i = 0; i < room; ++i, up = above(up)) {
            if (solid(up))
                return false;
        }
        return true;
    }

    // A body fits in the cell (and, standing, the one above it) on top of something.
    bool standable(const Cell& c) const { return roomAbove(c) && support(below(c)); }

    // Flat neighbours at the same height: how a guard walks (it never drops off an edge).
    std::vector<Cell> flatSteps(const Cell& c) const {
        std::vector<Cell> out;
        for (const auto& [dx, dz] : kSteps) {
            const Cell n{std::get<0>(c) + dx, std::get<1>(c), std::get<2>(c) + dz};
            if (standable(n) && !platformCells.contains(below(n)))
                out.push_back(n);
        }
        return out;
    }

    // A squad member also walks up a ramp from its low side onto the level above (and back
    // down it, which is a flat step from above), climbs onto a block one high ahead of him,
    // rides a platform anywhere along its way, and drops off any edge onto what lies below.
    std::vector<Cell> squadSteps(const Cell& c) const {
        std::vector<Cell> out;
        const auto [x, y, z] = c;
        for (const auto& [dx, dz] : kSteps) {
            const Cell n{x + dx, y, z + dz};
            if (const auto ramp = rampRise.find(n); ramp != rampRise.end()) {
                if (ramp->second == std::array<std::int32_t, 2>{dx, dz} && !solid(above(n))) {
                    out.push_back(above(n));
                }
                continue;
            }
            if (support(n)) {
                if (standable(above(n)))
                    out.push_back(above(n));  // the climb
                if (solid(n))
                    continue;
            }
            if (standable(n)) {
                out.push_back(n);
                continue;
            }
            for (std::int32_t fy = y - 1; fy >= 1; --fy) {
                const Cell f{x + dx, fy, z + dz};
                if (standable(f)) {
                    out.push_back(f);
                    break;
                }
                if (solid(f))
                    break;
            }
        }
        if (const auto ride = ridesFrom.find(c); ride != ridesFrom.end()) {
            for (const std::size_t k : ride->second)
                out.insert(out.end(), rides[k].begin(), rides[k].end());
        }
        return out;
    }

    // Nothing at all under the cell down to the bottom of the grid: a step into it is a fall
    // out of the level.
    bool overTheVoid(const Cell& c) const {
        for (Cell f = c; std::get<1>(f) >= 0; f = below(f)) {
            if (support(f))
                return false;
        }
        return true;
    }

    // Every cell reached from `from`, each mapped to the cell it was first reached from (a
    // start to itself), so a way can be followed back.
    template <typename Steps>
    std::map<Cell, Cell> reach(const std::vector<Cell>& from, Steps steps) const {
        std::map<Cell, Cell> seen;
        std::deque<Cell> open(from.begin(), from.end());
        for (const Cell& c : from)
            seen.emplace(c, c);
        while (!open.empty()) {
            const Cell c = open.front();
            open.pop_front();
            for (const Cell& n : steps(c)) {
                if (seen.emplace(n, c).second)
                    open.push_back(n);
            }
        }
        return seen;
    }

    template <typename Steps>
    bool reachable(const Cell& from, const Cell& to, Steps steps) const {
        return reach({from}, steps).contains(to);
    }
};

// The cell the game looks up for a world point, by the same rounding as the loader.
Cell cellOf(float x, float y, float z) {
    const std::optional<CellIndex> c = level::MapGrid::cellIndexOf({x, y, z});
    EXPECT_TRUE(c.has_value()) << "(" << x << ", " << y << ", " << z << ") is off the grid";
    return c ? Cell{c->x, c->y, c->z} : Cell{-1, -1, -1};
}

std::string describe(const Cell& c) {
    std::ostringstream out;
    out << "cell (" << std::get<0>(c) << ", " << std::get<1>(c) << ", " << std::get<2>(c) << ")";
    return out.str();
}

class TrainingLevels : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const std::string path =
            std::string(LOWLIGHT_SOURCE_DATA) + "/training" + std::to_string(GetParam()) + ".txt";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " << path;
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        std::string error;
        ASSERT_TRUE(level::parseMapStruct(text, level_, error)) << path << ": " << error;
        ASSERT_TRUE(level::checkEntryLengths(level_, error)) << path << ": " << error;
        // Its mechanisms inside the grid, out of the blocks, platforms with a path.
        ASSERT_TRUE(level::checkMechanisms(level_, error)) << path << ": " << error;
    }

    MapStruct level_;
};

TEST_P(TrainingLevels, HasASquadAGoalATipAndObjectivesItCanMeet) {
    EXPECT_GE(level_.players.size(), 1u);
    EXPECT_LE(level_.players.size(), 4u);  // the loader ignores the rest
    EXPECT_GE(level_.endGoal.size(), 1u);
    EXPECT_FALSE(level_.tips.empty());
    EXPECT_NE(level_.tips, MapStruct{}.tips) << "the level keeps the placeholder tip";
    for (const auto& pickup : level_.weaponsPickup) {
        EXPECT_TRUE(pickup[3] == 1 || pickup[3] == 4) << "unsupported pickup kind " << pickup[3];
    }
    for (const auto& objective : level_.objectives) {
        EXPECT_GE(objective.type, 1);
        EXPECT_LE(objective.type, 5);
        if (objective.type == 3) {  // KillAtLeast: there must be that many guards
            EXPECT_GE(objective.count, 1);
            EXPECT_LE(static_cast<std::size_t>(objective.count), level_.guards.size());
        }
        if (objective.type == 5) {  // AtLeastPlayerSurvive: there must be that many members
            EXPECT_GE(objective.count, 1);
            EXPECT_LE(static_cast<std::size_t>(objective.count), level_.players.size());
        }
    }
}

TEST_P(TrainingLevels, NothingStandsInsideABlockOrOverTheVoid) {
    const Terrain terrain(level_);
    const auto expectStanding = [&](const Cell& c, const std::string& what) {
        EXPECT_FALSE(terrain.solid(c)) << what << " is inside the block of " << describe(c);
        EXPECT_TRUE(terrain.solid(below(c))) << what << " has nothing under it at " << describe(c);
    };
    for (std::size_t i = 0; i < level_.players.size(); ++i) {
        const auto& p = level_.players[i];
        expectStanding({p[0], p[1], p[2]}, "player " + std::to_string(i));
    }
    for (std::size_t i = 0; i < level_.endGoal.size(); ++i) {
        const auto& g = level_.endGoal[i];
        expectStanding({g[0], g[1], g[2]}, "goal " + std::to_string(i));
    }
    for (std::size_t i = 0; i < level_.weaponsPickup.size(); ++i) {
        const auto& w = level_.weaponsPickup[i];
        expectStanding({w[0], w[1], w[2]}, "pickup " + std::to_string(i));
    }
    for (std::size_t i = 0; i < level_.guards.size(); ++i) {
        const auto& g = level_.guards[i];
        expectStanding(cellOf(g[0], g[1], g[2]), "guard " + std::to_string(i));
    }
    for (const auto& path : level_.mapGuardPaths) {
        for (std::size_t i = 0; i < path.paths.size(); ++i) {
            const auto& w = path.paths[i];
            expectStanding(cellOf(w.x, w.y, w.z), path.pathId + " waypoint " + std::to_string(i));
        }
    }
    // A camera is mounted on top of a wall, not buried in one.
    for (std::size_t i = 0; i < level_.cameras.size(); ++i) {
        const auto& c = level_.cameras[i];
        expectStanding(cellOf(c[0], c[1], c[2]), "camera " + std::to_string(i));
    }
    // A member steps onto a switch from the floor it lies on.
    for (std::size_t i = 0; i < level_.switches.size(); ++i) {
        const level::MapCell& p = level_.switches[i].position;
        expectStanding({p.x, p.y, p.z}, "switch " + std::to_string(i));
    }
}

TEST_P(TrainingLevels, NoMechanismIsBuriedInABlockOrARamp) {
    const Terrain terrain(level_);
    const auto expectFree = [&](const level::MapCell& p, const std::string& what) {
        const Cell c{p.x, p.y, p.z};
        EXPECT_FALSE(terrain.solid(c)) << what << " is inside the block of " << describe(c);
    };
    for (std::size_t i = 0; i < level_.platforms.size(); ++i) {
        const auto& points = level_.platforms[i].points;
        for (std::size_t k = 0; k < points.size(); ++k) {
            // The platform block fills the point's cell; its riders stand in the cell above.
            const std::string what =
                "platform " + std::to_string(i) + " point " + std::to_string(k);
            expectFree(points[k], what);
            expectFree({points[k].x, points[k].y + 1, points[k].z}, what + "'s riders");
        }
    }
    for (std::size_t i = 0; i < level_.laserGates.size(); ++i) {
        const auto& gate = level_.laserGates[i];
        expectFree(gate.position, "laser gate " + std::to_string(i));
        if (gate.panel) {
            expectFree(*gate.panel, "laser gate " + std::to_string(i) + "'s panel");
        }
    }
    for (std::size_t i = 0; i < level_.laserCameraMarks.size(); ++i) {
        expectFree(level_.laserCameraMarks[i], "camera mark " + std::to_string(i));
    }
}

TEST_P(TrainingLevels, GuardsCanWalkTheirWholePatrol) {
    const Terrain terrain(level_);
    ASSERT_EQ(level_.guardsPathIds.size(), level_.guards.size())
        << "a guard without a path id keeps the template's";
    for (std::size_t i = 0; i < level_.guards.size(); ++i) {
        SCOPED_TRACE("guard " + std::to_string(i) + " on " + level_.guardsPathIds[i]);
        const level::MapPath* path = nullptr;
        for (const auto& p : level_.mapGuardPaths) {
            if (p.pathId == level_.guardsPathIds[i])
                path = &p;
        }
        ASSERT_NE(path, nullptr) << "names no path of the level";
        ASSERT_GE(path->paths.size(), 2u);
        // The guard walks from where it stands to the first point, then from point to point.
        const auto& g = level_.guards[i];
        Cell from = cellOf(g[0], g[1], g[2]);
        for (std::size_t k = 0; k < path->paths.size(); ++k) {
            const Cell to = cellOf(path->paths[k].x, path->paths[k].y, path->paths[k].z);
            EXPECT_TRUE(
                terrain.reachable(from, to, [&](const Cell& c) { return terrain.flatSteps(c); }))
                << "no walk from " << describe(from) << " to waypoint " << k << " at "
                << describe(to);
            from = to;
        }
    }
}

TEST_P(TrainingLevels, EveryGoalCanBeReachedFromEveryStart) {
    const Terrain terrain(level_);
    for (const auto& p : level_.players) {
        for (const auto& g : level_.endGoal) {
            const Cell start{p[0], p[1], p[2]};
            const Cell goal{g[0], g[1], g[2]};
            EXPECT_TRUE(terrain.reachable(start, goal,
                                          [&](const Cell& c) { return terrain.squadSteps(c); }))
                << "no way from " << describe(start) << " to the goal at " << describe(goal);
        }
    }
}

// Outer walls too high to climb and no edge over nothing: wherever the squad can get to,
// crouched, climbing, riding and dropping, it stays inside the ring of the outer wall.
TEST_P(TrainingLevels, NoMemberCanClimbOrFallOutOfTheLevel) {
    const Terrain terrain(level_, 1);
    ASSERT_FALSE(terrain.blocks.empty());
    std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minZ = INT32_MAX, maxZ = INT32_MIN;
    for (const auto& [x, y, z] : terrain.blocks) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    }
    std::vector<Cell> starts;
    for (const auto& p : level_.players)
        starts.emplace_back(p[0], p[1], p[2]);
    const std::map<Cell, Cell> reached =
        terrain.reach(starts, [&](const Cell& c) { return terrain.squadSteps(c); });
    const auto inside = [&](const Cell& c) {
        const auto [x, y, z] = c;
        return minX < x && x < maxX && minZ < z && z < maxZ;
    };
    // Where a way out leaves the inside: the first cell of the way to `c` that is outside,
    // and the inside cell it is reached from.
    const auto leaves = [&](Cell c) {
        while (!inside(reached.at(c)) && reached.at(c) != c)
            c = reached.at(c);
        return describe(c) + ", reached from " + describe(reached.at(c));
    };
    std::set<std::string> ways;  // the ways out, the first few of them reported
    for (const auto& [c, from] : reached) {
        if (!inside(c)) {
            ways.insert("onto or past the outer wall at " + leaves(c));
            continue;
        }
        for (const auto& [dx, dz] : kSteps) {
            const Cell n{std::get<0>(c) + dx, std::get<1>(c), std::get<2>(c) + dz};
            if (!terrain.solid(n) && terrain.overTheVoid(n))
                ways.insert("into the void at " + describe(n) + " from " + describe(c));
        }
    }
    std::string first;
    for (auto way = ways.begin(); way != ways.end() && first.size() < 600; ++way)
        first += "\n  " + *way;
    EXPECT_TRUE(ways.empty()) << ways.size() << " ways out of the level, among them:" << first;
}

INSTANTIATE_TEST_SUITE_P(Shipped, TrainingLevels, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "training" + std::to_string(param.param);
                         });

}  // namespace
