// [SECTION] Values      — entries as points and turns, angles read back as set, piece lists
// [SECTION] Frame hooks — the trace lines, start and the per-frame checks
// [SECTION] Loading     — the level file requested and parsed
// [SECTION] Building    — blocks, ramps, squad, guards, goals and pickups (the mechanisms
//                         are in MapMakerWFCMechanisms.cpp)
// [SECTION] Export      — an authored level written out as a level file
// [SECTION] Cells       — grid lookups, variant pieces and block faces

#include "level/MapMakerWFC.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "characters/Player.h"
#include "engine/BoxCollider.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "game/Objectives.h"
#include "guards/EvilGard.h"
#include "level/CityWFC.h"
#include "level/MapBuildLimits.h"
#include "level/MapPath.h"
#include "level/MapPathId.h"
#include "level/MapStruct.h"
#include "level/ReadableReason.h"

namespace level {
namespace {

// [SECTION] Values --------------------------------------------------------------------------

engine::Vec3 at(const std::vector<float>& e) {
    return {e[0], e[1], e[2]};
}
engine::Vec3 cellPoint(const std::vector<std::int32_t>& e) {
    return {static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2])};
}
engine::Quat yawRotation(float yaw) {
    return engine::eulerToQuat({0.0f, yaw, 0.0f});
}
const engine::Quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Angles and parented positions read back from a transform carry float error either way
// (a yaw set to 46 reads 45.99998). Rounding to the nearest 1/1024, far finer than anything
// an author sets and far coarser than that error, before cutting toward zero gives back what
// was set: 46 stays 46, 269.5 still gives 269 and 2.7 still 2. Beyond 32 bits: none.
std::optional<std::int32_t> truncatedAsSet(float value) {
    constexpr double step = 1.0 / 1024.0;
    const double whole = std::trunc(std::round(static_cast<double>(value) / step) * step);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

// A yaw read as [0, 360) in whole degrees; just under 360 rounds to a full turn, which is 0.
std::int32_t wholeDegrees(float yaw) {
    return (truncatedAsSet(yaw).value_or(0) % 360 + 360) % 360;
}

// Construction cells are this many world units wide along x and z, one unit high.
constexpr float kConstructionWidth = 5.0f;

// The construction cell index along one axis: the coordinate over the cell size, truncated
// toward zero. Values beyond 32 bits (and NaN) give an index far outside the grid rather than
// an undefined conversion.
std::int32_t constructionIndex(float coordinate, float cellSize) {
    const double whole = std::trunc(static_cast<double>(coordinate) / cellSize);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(whole);
}

BlockFaceTemplates pieceLists(const MapMakerWFC& m) {
    auto first = [](const std::vector<engine::Template>& list) {
        return list.empty() ? engine::Template() : list[0];
    };
    BlockFaceTemplates t;
    t.OneSide = first(m.OneSide);
    t.TwoSideOposite = first(m.TwoSideOposite);
    t.TwoSideCorner = first(m.TwoSideCorner);
    t.ThreeSides = first(m.ThreeSides);
    t.FourSides = first(m.FourSides);
    t.NoSides = first(m.NoSides);
    return t;
}

}  // namespace

// [SECTION] Frame hooks ---------------------------------------------------------------------

void MapMakerWFC::awake() {
    rnd.setSeed(static_cast<std::uint64_t>(world().clock().nowMillis()));
    mapData.clear();
    // While a level scene lives, each trace line says whether play runs and who stands
    // where, in the hub's registration order.
    world().trace().add(
        [this](nlohmann::ordered_json& line) {
            game::InGameManager* hub = game::InGameManager::GetInstance(world());
            line["gameStarted"] = hub->gameStarted();
            line["levelDone"] = hub->levelDone;
            line["currentPlayerIndex"] = hub->currentPlayerIndex;
            auto entries = [](const auto& registry, auto more) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const auto& h : registry) {
                    if (!h) {
                        continue;
                    }
                    const engine::Transform& t = h->transform();
                    const engine::Vec3 at = t.position();
                    nlohmann::ordered_json e;
                    e["name"] = h->gameObject().name();
                    e["position"] = {at.x, at.y, at.z};
                    e["yaw"] = t.eulerAngles().y;
                    more(*h, e);
                    list.push_back(std::move(e));
                }
                return list;
            };
            line["players"] = entries(
                hub->allPlayer(),
                [](const characters::Player& p, nlohmann::ordered_json& e) { p.writeTrace(e); });
            line["guards"] = entries(
                hub->allEvilGard(),
                [](const guards::EvilGard& g, nlohmann::ordered_json& e) { g.writeTrace(e); });
        },
        this);
    world().trace().add([this](nlohmann::ordered_json& line) { traceMechanisms(line); }, this);
}

void MapMakerWFC::start() {
    objectToRemainInMemory.clear();
    map.clear();
    gridMade_ = true;
    game::InGameManager::GetInstance(world())->mapMakerWFC = engine::Handle<MapMakerWFC>(this);
    mapLoaded = false;
    if (loadGenerated) {
        loadGenerated = false;
        startRoutine(androidLoadMap());
    }
}

void MapMakerWFC::update() {
    if (generated) {
        generated = false;
        exportLevel();
    }
    if (loadGenerated) {
        loadGenerated = false;
        startRoutine(androidLoadMap());
    }
    if (readyToMarkLoaded && !mapLoaded && !buildFailed_) {
        continueLoadingMap();
    }
}

// [SECTION] Loading -------------------------------------------------------------------------

engine::Routine MapMakerWFC::androidLoadMap() {
    currentTipsMsg.clear();
    engine::debugLog("android map loading");
    const std::string name = levelFileName();
    engine::debugLog((world().files().dataFolder() / name).string());
    loadFailure.clear();
    loadFailureReason.clear();
    auto request = world().files().request(name);
    co_await request;
    if (request->failed()) {
        // Not a broken level but a file that is missing or unreadable: nothing in the game
        // can mend that, so the player is told which file rather than left on "Loading".
        engine::debugLog("the level cannot be loaded: " + request->error());
        // The headline already says it cannot be read: the path and the answer remain.
        refuse("Cannot read " + name, request->path().string() + ": " + request->reason());
        co_return;
    }
    engine::debugLog("loading the whole map ...");
    mapData = request->text();
    readyToMarkLoaded = true;
}

void MapMakerWFC::destroyRemembered() {
    for (const auto& o : objectToRemainInMemory) {
        if (o) {
            world().destroy(*o);
        }
    }
    objectToRemainInMemory.clear();
}

std::string MapMakerWFC::levelFileName() const {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const int n = hub->isTrainingLevel ? hub->trainingLevelIndex : levelToWrite;
    return "training" + std::to_string(n) + ".txt";
}

void MapMakerWFC::refuse(std::string headline, std::string_view reason) {
    loadFailure = std::move(headline);
    loadFailureReason = readableReason(reason, maxReasonChars);
}

bool MapMakerWFC::readLevel(MapStruct& level) {
    std::string error;
    if (!parseMapStruct(mapData, level, error) || !checkEntryLengths(level, error) ||
        !checkBuildLimits(level, error)) {
        // A level that cannot be read, or would build a world too large to run, never starts
        // and is not tried again.
        engine::debugLog("the level cannot be built: " + error);
        buildFailed_ = true;
        // Left on "Loading" the player would wait for ever: the panel says why instead.
        refuse("Cannot play " + levelFileName(), error);
        return false;
    }
    return true;
}

// [SECTION] Building ------------------------------------------------------------------------

int MapMakerWFC::buildBlocks(const MapStruct& level) {
    // Every block is in the grid before any is built, so each sees all its neighbours.
    for (const auto& b : level.staticBLocks) {
        auto cell = std::make_unique<CellData>();
        cell->gObjType = MapGenericConstants::staticBlock;
        map.put(b[0], b[1], b[2], std::move(cell));
    }
    engine::Transform* container = staticMapContainer ? &staticMapContainer->transform() : nullptr;
    const BlockFaceTemplates pieces = pieceLists(*this);
    int counter = 0;
    for (const auto& b : level.staticBLocks) {
        engine::GameObject& anchor = world().createObject(std::to_string(counter++), container);
        anchor.transform().setPosition(cellPoint(b));
        // Solid for the squad, the guards and every sight ray.
        anchor.setLayer(engine::Layers::nameToLayer("Block"));
        anchor.addComponent<engine::BoxCollider>();
        if (CellData* cell = map.at(b[0], b[1], b[2])) {
            cell->gObj = engine::Handle<engine::GameObject>(&anchor);
        }
        level::collapseStaticBlock(map, b[0], b[1], b[2], pieces,
                                   topPieces.FourSides ? &topPieces : nullptr);
    }
    return counter;
}

void MapMakerWFC::buildRamps(const MapStruct& level, int& counter) {
    // Ramps come after the blocks are built: no block face counts a ramp as a neighbour.
    engine::Transform* container = staticMapContainer ? &staticMapContainer->transform() : nullptr;
    for (const auto& r : level.staticRamps) {
        auto cell = std::make_unique<CellData>();
        cell->gObjType = MapGenericConstants::staticRump;
        if (!Ramps.empty() && Ramps[0]) {
            engine::GameObject& ramp = world().instantiate(
                Ramps[0], cellPoint(r), yawRotation(static_cast<float>(r[3])), container, true);
            cell->gObj = engine::Handle<engine::GameObject>(&ramp);
        }
        ++counter;
        map.put(r[0], r[1], r[2], std::move(cell));
    }
}

void MapMakerWFC::placeSquad(const MapStruct& level, int& counter) {
    engine::World& w = world();
    for (size_t i = 0; i < level.players.size() && i < maxSquad; ++i) {
        const engine::Vec3 p = cellPoint(level.players[i]);
        if (playerStartPositionEffect) {
            objectToRemainInMemory.emplace_back(
                &w.instantiate(playerStartPositionEffect, p, kNoTurn, nullptr, true));
        }
        if (i < playerModels.size() && playerModels[i]) {
            w.instantiate(playerModels[i], p + engine::Vec3(0.0f, memberDropHeight, 0.0f), kNoTurn,
                          nullptr, true);
        }
        ++counter;
    }
}

void MapMakerWFC::placeGuards(const MapStruct& level) {
    for (size_t i = 0; i < level.guards.size() && i < maxGuards && guardModel; ++i) {
        const auto& g = level.guards[i];
        engine::GameObject& guard =
            world().instantiate(guardModel, at(g), yawRotation(g[3]), nullptr, true);
        if (auto* evil = guard.getComponent<guards::EvilGard>()) {
            // The reader has held the colour code to the colours, so it converts safely.
            evil->soldiersColor = static_cast<guards::LaserSoldiersColor>(
                static_cast<std::int32_t>(std::trunc(g[4])));
            if (i < level.guardsPathIds.size()) {
                evil->mapPathId = level.guardsPathIds[i];
            }
        }
    }
}

void MapMakerWFC::placeGoalsAndCameras(const MapStruct& level) {
    engine::World& w = world();
    for (const auto& e : level.endGoal) {
        if (endGoalContainer) {
            objectToRemainInMemory.emplace_back(
                &w.instantiate(endGoalContainer, cellPoint(e), kNoTurn, nullptr, true));
        }
    }
    for (const auto& c : level.cameras) {
        if (cameraContainer) {
            objectToRemainInMemory.emplace_back(
                &w.instantiate(cameraContainer, at(c), yawRotation(c[3]), nullptr, true));
        }
    }
}

void MapMakerWFC::placePickups(const MapStruct& level) {
    const auto place = [this](const std::vector<std::vector<std::int32_t>>& entries,
                              const auto& templateOf) {
        for (const auto& p : entries) {
            const engine::Template* tpl = templateOf(p[3]);
            if (tpl == nullptr) {
                engine::debugLog("weopen not supported");
            } else if (*tpl) {
                engine::GameObject& pickup = world().instantiate(*tpl);
                pickup.transform().setPosition(cellPoint(p));
                objectToRemainInMemory.emplace_back(&pickup);
            }
        }
    };
    // Each key takes its own kinds. The knife and the grenade came first; the guns came with
    // a key of their own, so a level written before them reads as it always did.
    place(level.weaponsPickup, [this](int kind) {
        return kind == 1 ? &KnifeContainer : kind == 4 ? &grenadeContainer : nullptr;
    });
    place(level.gunPickups, [this](int kind) {
        return kind == 2 ? &sleepGunContainer : kind == 3 ? &rifleContainer : nullptr;
    });
}

void MapMakerWFC::continueLoadingMap() {
    engine::debugLog("start map construction");
    destroyRemembered();

    MapStruct level;
    if (!readLevel(level)) {
        return;
    }
    currentTipsMsg = level.tips;
    mapObjectives.clear();
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    for (const MapPath& path : level.mapGuardPaths) {
        hub->addGuardPathsFromMap(MapPath::MapVector3ToVector3(path.paths), path.pathId);
    }
    int counter = buildBlocks(level);
    buildRamps(level, counter);
    placeSquad(level, counter);
    placeGuards(level);
    placeGoalsAndCameras(level);
    mapObjectives.insert(mapObjectives.end(), level.objectives.begin(), level.objectives.end());
    placePickups(level);
    placeMechanisms(level);

    mapLoaded = true;
    if (staticMap) {
        staticMap->setActive(false);
    }
    engine::debugLog(std::to_string(hub->allPlayerCount()));
    engine::debugLog(std::to_string(hub->allEvilGard().size()));
    engine::debugLog("original map disabled");
    engine::debugLog("loading the whole map done");
}

// [SECTION] Export --------------------------------------------------------------------------

namespace {

// Marker positions cut to whole cells, the way a level file holds them; remembers whether
// any lay beyond what a cell can hold.
class CellCutter {
public:
    std::vector<std::int32_t> operator()(engine::Vec3 p) {
        std::vector<std::int32_t> entry;
        for (const float v : {p.x, p.y, p.z}) {
            const std::optional<std::int32_t> whole = truncatedAsSet(v);
            tooFar_ = tooFar_ || !whole;
            entry.push_back(whole.value_or(0));
        }
        return entry;
    }
    MapCell mapCell(engine::Vec3 p) {
        const std::vector<std::int32_t> e = (*this)(p);
        return MapCell{e[0], e[1], e[2]};
    }
    bool tooFar() const { return tooFar_; }

private:
    bool tooFar_ = false;
};

// A pickup marker's entry: its cell and the weapon it holds.
std::vector<std::int32_t> pickupEntry(CellCutter& cell, engine::Vec3 p, std::int32_t weapon) {
    auto entry = cell(p);
    entry.push_back(weapon);
    return entry;
}

// The entry of a guard marker; false, with the reason in the debug log, when the marker
// carries no guard.
bool exportGuard(const engine::Transform& child, MapStruct& level) {
    const auto* guard = child.gameObject().getComponent<guards::EvilGard>();
    if (guard == nullptr) {
        engine::debugLog("authoring export: " + child.gameObject().name() +
                         " has no guard on it; nothing written");
        return false;
    }
    const engine::Vec3 p = child.position();
    level.guards.push_back(
        {p.x, p.y, p.z, child.eulerAngles().y, static_cast<float>(guard->soldiersColor)});
    level.guardsPathIds.push_back(guard->mapPathId);
    return true;
}

// The entry of a marker that is not a mechanism, known by a word in its name; markers with
// none of those words add nothing. False when the marker cannot be written.
bool exportMarker(const engine::Transform& child, MapStruct& level, CellCutter& cell) {
    const std::string& name = child.gameObject().name();
    const engine::Vec3 p = child.position();
    auto has = [&name](const char* marker) { return name.find(marker) != std::string::npos; };
    if (has("blue")) {
        level.staticBLocks.push_back(cell(p));
    } else if (has("Ramp")) {
        auto entry = cell(p);
        entry.push_back(wholeDegrees(child.localEulerAngles().y));
        level.staticRamps.push_back(entry);
    } else if (has("StartContainer")) {
        level.players.push_back(cell(p));
    } else if (has("EndContainer")) {
        level.endGoal.push_back(cell(p));
    } else if (has("Guard")) {
        return exportGuard(child, level);
    } else if (has("SecurityCamera")) {
        level.cameras.push_back({p.x, p.y, p.z, child.eulerAngles().y});
    } else if (has("GrenadeContainer")) {
        level.weaponsPickup.push_back(pickupEntry(cell, p, 4));
    } else if (has("KnifeContainer")) {
        level.weaponsPickup.push_back(pickupEntry(cell, p, 1));
    } else if (has("SleepGunContainer")) {
        level.gunPickups.push_back(pickupEntry(cell, p, 2));
    } else if (has("RifleContainer")) {
        level.gunPickups.push_back(pickupEntry(cell, p, 3));
    } else if (has("Objectives")) {
        if (const auto* objectives = child.gameObject().getComponent<game::Objectives>()) {
            const auto list = objectives->objectives();
            level.objectives.insert(level.objectives.end(), list.begin(), list.end());
        }
    }
    return true;
}

// Positions are cut to whole cells, so two markers a little apart can land in one; a file
// the game would refuse to build is not written, and the log says which limit it broke.
bool writeExport(const MapStruct& level, const std::filesystem::path& target) {
    if (std::string limit; !checkBuildLimits(level, limit)) {
        engine::debugLog("authoring export: " + limit + "; nothing written");
        return false;
    }
    std::string error;
    if (!engine::Files::writeText(target, writeMapStruct(level), &error)) {
        engine::debugLog("authoring export: " + error);
        return false;
    }
    engine::debugLog("authoring export: wrote " + target.string());
    return true;
}

}  // namespace

bool MapMakerWFC::exportLevel() {
    if (authoringFolder.empty()) {
        engine::debugLog("authoring export: no authoring folder is set");
        return false;
    }
    const std::string levelName = "Level" + std::to_string(levelToWrite);
    engine::Transform* source = staticMap ? staticMap->transform().find(levelName) : nullptr;
    if (source == nullptr) {
        engine::debugLog("authoring export: no " + levelName + " under the authoring container");
        return false;
    }
    MapStruct level;
    level.tips = "Fulfill all Mission Objectives bellow";
    CellCutter cell;
    const std::function<MapCell(engine::Vec3)> mapCell = [&cell](engine::Vec3 p) {
        return cell.mapCell(p);
    };
    for (engine::Transform* child : source->children()) {
        // Mechanisms are known by their components, whatever their names.
        if (!exportMechanism(child->gameObject(), level, mapCell) &&
            !exportMarker(*child, level, cell)) {
            return false;
        }
    }
    if (cell.tooFar()) {
        engine::debugLog("authoring export: a marker lies beyond any cell; nothing written");
        return false;
    }
    for (const auto& [id, path] : game::InGameManager::GetInstance(world())->mapGuardPaths) {
        if (path) {
            level.mapGuardPaths.push_back({id, MapPath::Vector3To3MapVector3(path->getPathing())});
        }
    }
    return writeExport(level, std::filesystem::path(authoringFolder) /
                                  ("training" + std::to_string(levelToWrite) + ".txt"));
}

// [SECTION] Cells ---------------------------------------------------------------------------

CellData* MapMakerWFC::findCell(engine::Vec3 position) {
    if (!gridMade_) {
        engine::debugLog(" no map");
        return nullptr;
    }
    return map.findCell(position);
}

void MapMakerWFC::unloadMap() {
    destroyRemembered();
}

void MapMakerWFC::generateMapObj(CellData& cell, int index, std::int32_t x, std::int32_t y,
                                 std::int32_t z) {
    cell.currentObjCode = index;
    if (index < 0 || static_cast<size_t>(index) >= variantTemplates.size() ||
        !variantTemplates[static_cast<size_t>(index)]) {
        engine::debugLog("no variant template " + std::to_string(index));
        return;
    }
    const engine::Vec3 at(5.0f * static_cast<float>(x), static_cast<float>(y),
                          5.0f * static_cast<float>(z));
    engine::GameObject& o = world().instantiate(variantTemplates[static_cast<size_t>(index)], at,
                                                kNoTurn, &transform(), true);
    cell.gObj = engine::Handle<engine::GameObject>(&o);
}

void MapMakerWFC::mapClicked(engine::Vec3 position, bool random) {
    engine::debugLog("========= clicked at ======" + engine::toString(position));
    const auto [x, y, z] = constructionCell(position);
    engine::debugLog(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z));
    if (!isInsideGrid(x, y, z) || map.at(x, y, z) != nullptr) {
        return;  // a claimed cell, block or empty, stays as it is
    }
    std::vector<std::int32_t> candidates = CityWFC::listPossibleObj(map, {x, y, z});
    if (!random) {
        candidates = {CityMapGenericConstants::waterBlock};
    }
    // The grid is a plain value that takes records whether or not a level was ever loaded
    // into it, so a scene without a level builds on it all the same.
    if (!map.put(x, y, z, std::make_unique<CellData>())) {
        engine::debugLog("mapClicked: no memory for the grid");
        return;
    }
    gridMade_ = true;
    CellData* cell = map.at(x, y, z);
    const std::int32_t kind =
        candidates[static_cast<size_t>(rnd.range(0, static_cast<int>(candidates.size())))];
    if (kind == CityMapGenericConstants::empty) {
        cell->currentObjCode = CityMapConstants::empty;
        return;
    }
    generateMapObj(*cell, CityWFC::getWaterBlockType(map, x, y, z), x, y, z);
    const CellIndex neighbours[] = {{x - 1, y, z}, {x + 1, y, z}, {x, y, z - 1}, {x, y, z + 1}};
    for (const CellIndex& n : neighbours) {
        const std::int32_t code = CityWFC::updatedNeighbor(map, n.x, n.y, n.z);
        if (code == CityMapConstants::empty) {
            continue;
        }
        CellData* next = map.at(n);
        if (next->gObj) {
            world().destroy(*next->gObj);
        }
        generateMapObj(*next, code, n.x, n.y, n.z);
    }
}

CellIndex MapMakerWFC::constructionCell(engine::Vec3 position) {
    return {constructionIndex(position.x, kConstructionWidth), constructionIndex(position.y, 1.0f),
            constructionIndex(position.z, kConstructionWidth)};
}

void MapMakerWFC::constructionCellBox(CellIndex cell, engine::Vec3& low, engine::Vec3& high) {
    low = {static_cast<float>(cell.x) * kConstructionWidth, static_cast<float>(cell.y),
           static_cast<float>(cell.z) * kConstructionWidth};
    high = low + engine::Vec3(kConstructionWidth, 1.0f, kConstructionWidth);
}

void MapMakerWFC::collapseStaticBlock(const MapGrid& grid, std::int32_t x, std::int32_t y,
                                      std::int32_t z) {
    level::collapseStaticBlock(grid, x, y, z, pieceLists(*this),
                               topPieces.FourSides ? &topPieces : nullptr);
}

}  // namespace level
