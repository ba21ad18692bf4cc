#pragma once
// Levels the benchmarks share, so the figures of different benchmarks speak of one level.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "templates/GameScenes.h"
#include "templates/LevelTemplates.h"

namespace bench_levels {

// The same order the game looks in: the environment, the build's `data` link next to the
// executable's folder, then the working directory.
inline std::filesystem::path dataFolder() {
    std::error_code ec;
    if (const char* env = std::getenv("LOWLIGHT_DATA");
        env != nullptr && std::filesystem::is_directory(env, ec)) {
        return env;
    }
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / ".." / "data";
        if (std::filesystem::is_directory(beside, ec)) {
            return beside;
        }
    }
    return "data";
}

// The text of training level `n`; false when the file cannot be read.
inline bool readTrainingLevel(int n, std::string& text) {
    std::ifstream in(dataFolder() / ("training" + std::to_string(n) + ".txt"));
    if (!in) {
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// A 90 x 90 floor and 1,900 wall blocks scattered over it: 10,000 blocks, one member.
inline std::string tenThousandBlocks() {
    level::MapStruct m;
    for (int x = 0; x < 90; ++x) {
        for (int z = 0; z < 90; ++z) {
            m.staticBLocks.push_back({10 + x, 0, 10 + z});
        }
    }
    // 1,900 wall blocks on as many cells: 37 shares no factor with 8,100, so stepping by it
    // visits each cell of the floor at most once, scattered over it.
    for (int i = 0; i < 1900; ++i) {
        const int cell = (i * 37) % 8100;
        m.staticBLocks.push_back({10 + cell % 90, 1, 10 + cell / 90});
    }
    m.players.push_back({55, 1, 55});
    return level::writeMapStruct(m);
}

// A 40 x 40 floor, one member in a corner and `guards` guards standing without paths:
// spread three cells apart, or all started on one spot (as a level file may place them).
inline std::string guardCrowd(int guards, bool stacked) {
    level::MapStruct m;
    for (int x = 0; x < 40; ++x) {
        for (int z = 0; z < 40; ++z) {
            m.staticBLocks.push_back({10 + x, 0, 10 + z});
        }
    }
    m.players.push_back({12, 1, 12});
    for (int i = 0; i < guards; ++i) {
        const int column = i % 10;
        const int row = i / 10;
        const float x = stacked ? 30.0f : static_cast<float>(15 + 3 * column);
        const float z = stacked ? 30.0f : static_cast<float>(15 + 3 * row);
        m.guards.push_back({x, 1.0f, z, 0.0f, static_cast<float>(i % 6)});
    }
    return level::writeMapStruct(m);
}

// Every kind of machinery at once on a 40 x 40 floor with one member: `count` each of
// platforms shuttling between two cells, their floor switches, laser gates with their
// panels, and security cameras on posts, in rows across the floor.
inline std::string machinery(int count) {
    level::MapStruct m;
    for (int x = 0; x < 40; ++x) {
        for (int z = 0; z < 40; ++z) {
            m.staticBLocks.push_back({10 + x, 0, 10 + z});
        }
    }
    m.players.push_back({12, 1, 12});
    for (int i = 0; i < count; ++i) {
        const int x = 14 + (i % 10) * 3;
        const int row = 16 + (i / 10) * 12;
        m.platforms.push_back({i + 1, {{x, 1, row}, {x, 2, row + 2}}, 1.0f, 1, 1});
        m.switches.push_back({i + 1, {x + 1, 1, row}});
        m.laserGates.push_back(
            {{x, 1, row + 5}, 0.0f, i % 6, true, level::MapCell{x + 1, 1, row + 5}});
        m.cameras.push_back({static_cast<float>(x), 3.0f, static_cast<float>(row + 8), 0.0f});
    }
    return level::writeMapStruct(m);
}

// The patrol level: a 91 x 91 floor split by walls two blocks high into 6 x 6 rooms of
// 14 x 14 cells, joined by doorways three cells wide (10,383 blocks). The squad's four
// members start in the corner room, which has no doorway, so no guard ever sees them and
// every guard keeps to its patrol; they stand against the wall to the next room, where its
// guards' sight reaches them but for the wall. The 100 guards share the other 35 rooms, up to three
// to a room on lanes four cells apart; each walks its own path of 2, 3 or 4 points, all on open
// floor in its room, starting where the guard stands.
namespace patrol {

inline constexpr int origin = 10;  // world x and z of the floor's first cell
inline constexpr int roomCells = 14;
inline constexpr int rooms = 6;  // on each axis
inline constexpr int size = rooms * (roomCells + 1) + 1;
inline constexpr int guards = 100;

// Offsets count cells from the floor's first cell, along x or z; a wall line every
// roomCells + 1 cells, the outer walls included.
inline bool onWallLine(int offset) {
    return offset % (roomCells + 1) == 0;
}
inline int roomOf(int offset) {
    return offset / (roomCells + 1);
}
// The three middle cells of a wall between two rooms; none around the squad's room.
inline bool inDoorway(int alongOffset, int acrossOffset) {
    const int room = roomOf(alongOffset);
    const int middle = room * (roomCells + 1) + (roomCells + 1) / 2;
    const bool outerWall = acrossOffset == 0 || acrossOffset == size - 1;
    const bool squadRoomWall = room == 0 && acrossOffset == roomCells + 1;
    return !outerWall && !squadRoomWall && alongOffset >= middle - 1 && alongOffset <= middle + 1;
}
inline bool isWall(int ox, int oz) {
    const bool wallX = onWallLine(ox);
    const bool wallZ = onWallLine(oz);
    if (wallX && wallZ) {
        return true;
    }
    if (wallX) {
        return !inDoorway(oz, ox);
    }
    return wallZ && !inDoorway(ox, oz);
}

// Guard `i` in room 1 + i % 35 (room 0 is the squad's), on lane i / 35 of that room: its
// path runs along x, two cells clear of the room's walls, and back or round a 9 x 2 loop.
inline void addGuard(level::MapStruct& m, int i) {
    const int room = 1 + i % (rooms * rooms - 1);
    const int lane = i / (rooms * rooms - 1);
    const int x0 = origin + (room % rooms) * (roomCells + 1) + 3;
    const int x1 = x0 + roomCells - 5;
    const int z = origin + (room / rooms) * (roomCells + 1) + 3 + 4 * lane;
    const auto point = [](int x, int pz) {
        return level::Vector3Map{static_cast<float>(x), 1.0f, static_cast<float>(pz)};
    };
    level::MapPath path{"bench" + std::to_string(i), {point(x0, z), point(x1, z)}};
    const int points = 2 + i % 3;
    if (points >= 3) {
        path.paths.push_back(point(x1, z + 2));
    }
    if (points == 4) {
        path.paths.push_back(point(x0, z + 2));
    }
    m.guards.push_back(
        {static_cast<float>(x0), 1.0f, static_cast<float>(z), 90.0f, static_cast<float>(i % 6)});
    m.guardsPathIds.push_back(path.pathId);
    m.mapGuardPaths.push_back(std::move(path));
}

inline level::MapStruct build() {
    level::MapStruct m;
    for (int ox = 0; ox < size; ++ox) {
        for (int oz = 0; oz < size; ++oz) {
            m.staticBLocks.push_back({origin + ox, 0, origin + oz});
            if (isWall(ox, oz)) {
                m.staticBLocks.push_back({origin + ox, 1, origin + oz});
                m.staticBLocks.push_back({origin + ox, 2, origin + oz});
            }
        }
    }
    // Against the wall to room 1, level with its guards' lanes: within their reach and
    // cone whenever they walk back toward the wall, so their sight casts all its rays,
    // which the wall stops.
    for (const int dx : {12, 14}) {
        for (const int dz : {3, 7}) {
            m.players.push_back({origin + dx, 1, origin + dz});
        }
    }
    for (int i = 0; i < guards; ++i) {
        addGuard(m, i);
    }
    return m;
}

}  // namespace patrol

inline std::string patrolLevel() {
    return level::writeMapStruct(patrol::build());
}

// The crowd level: the patrol level with the machinery of the floor benchmark spread over
// its guards' rooms, and the squad out in the open where the guards walk. Room `r` (0 to
// 35, row-major) has its cells 1 to 14 on each axis between its wall lines; its guards walk
// between cells 3 and 12 along x, so cells 1, 2, 13 and 14 of x are clear of their paths.
namespace crowd {

inline constexpr int sets = 20;  // platforms, switches, gates with panels and cameras, each
inline constexpr int guardedRooms = patrol::rooms * patrol::rooms - 1;

inline int cellX(int room, int local) {
    return patrol::origin + (room % patrol::rooms) * (patrol::roomCells + 1) + local;
}
inline int cellZ(int room, int local) {
    return patrol::origin + (room / patrol::rooms) * (patrol::roomCells + 1) + local;
}
// Spot `n` of a sequence over all 35 guarded rooms, none twice in 35 steps (12 and 35 share
// no factor), so neighbouring spots lie rooms apart.
inline int spotRoom(int n) {
    return 1 + (n * 12) % guardedRooms;
}
// Where a member stands in a room: beside the far end of the first two lanes, in the cone of
// both guards whenever they walk toward +x, two cells from the wall.
inline constexpr int memberCellX = 13;
inline constexpr int memberCellZ = 5;

// Set `i` in room spotRoom(i), along its first column of cells, out of the doorway (cells
// 6 to 8): a platform rising from cell 2 to cell 4 and its switch beside it, a gate at cell
// 10 with its beams along the wall and its panel beside it, and a camera on a post over
// cell 13 looking into the room.
inline void addSet(level::MapStruct& m, int i) {
    const int room = spotRoom(i);
    const int x = cellX(room, 1);
    const int z = cellZ(room, 0);
    m.platforms.push_back({i + 1, {{x, 1, z + 2}, {x, 2, z + 4}}, 1.0f, 1, 1});
    m.switches.push_back({i + 1, {x + 1, 1, z + 2}});
    m.laserGates.push_back({{x, 1, z + 10}, 0.0f, i % 6, true, level::MapCell{x + 1, 1, z + 10}});
    m.cameras.push_back({static_cast<float>(x), 3.0f, static_cast<float>(z + 13), 90.0f});
}

inline level::MapStruct build() {
    level::MapStruct m = patrol::build();
    m.players.clear();
    for (int k = 0; k < 4; ++k) {
        const int room = spotRoom(k);
        m.players.push_back({cellX(room, memberCellX), 1, cellZ(room, memberCellZ)});
    }
    for (int i = 0; i < sets; ++i) {
        addSet(m, i);
    }
    return m;
}

}  // namespace crowd

inline std::string crowdLevel() {
    return level::writeMapStruct(crowd::build());
}

// A data folder of its own under the system's temporary folder, holding one level as
// "training0.txt"; removed with its contents when the object goes.
class TempLevelFolder {
public:
    explicit TempLevelFolder(const std::string& levelText)
        : path_(std::filesystem::temp_directory_path() /
                ("lowlight-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count_++))) {
        std::filesystem::create_directories(path_);
        std::ofstream(path_ / "training0.txt") << levelText;
    }
    ~TempLevelFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempLevelFolder(const TempLevelFolder&) = delete;
    TempLevelFolder& operator=(const TempLevelFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

// The folder's level started from the menu's way in and run until the navigation graph is
// built, then for `settleFrames` more; null when that did not happen within ten seconds.
inline std::unique_ptr<engine::World> startedScannedLevel(const TempLevelFolder& folder,
                                                          int settleFrames) {
    constexpr double dt = 1.0 / 60.0;
    auto world = std::make_unique<engine::World>();
    templates::registerGameScenes(world->scenes());
    world->files().setDataFolder(folder.path());
    game::InGameManager::GetInstance(*world)->loadTrainingLevel(0);
    bool scanned = false;
    {
        const engine::LogCapture log;
        for (int i = 0; i < 600 && !scanned; ++i) {
            world->runFrame(dt);
            scanned = log.has("map load and scaned");
        }
    }
    if (!scanned || !game::InGameManager::GetInstance(*world)->gameStarted()) {
        return nullptr;
    }
    for (int i = 0; i < settleFrames; ++i) {
        world->runFrame(dt);
    }
    return world;
}

// A fresh world with a level loader equipped and awake, ready for `mapData` and
// `continueLoadingMap`; `loader` is set to it.
inline std::unique_ptr<engine::World> loaderWorld(level::MapMakerWFC** loader) {
    auto world = std::make_unique<engine::World>();
    auto& made = world->createObject("MapMaker").addComponent<level::MapMakerWFC>();
    made.staticMapContainer =
        engine::Handle<engine::GameObject>(&world->createObject("staticMapContainer"));
    templates::equipLevelLoader(made);
    world->runFrame(1.0 / 60.0);
    *loader = &made;
    return world;
}

}  // namespace bench_levels
