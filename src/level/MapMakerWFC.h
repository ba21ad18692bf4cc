#pragma once
// The level loader of a level scene: fetches the level file, builds the world of blocks
// and ramps, places the squad, the guards, the goal areas, the cameras and the pickups from
// their templates, sets up the level's mechanisms (platforms, switches, laser gates with their
// panels, camera marks), and answers which cell a point lies in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "level/BlockFaces.h"
#include "level/CellData.h"
#include "level/GridBounds.h"
#include "level/MapGrid.h"
#include "level/MapMechanisms.h"
#include "level/Objective.h"

namespace level {

struct MapStruct;

class MapMakerWFC : public engine::Component {
public:
    static constexpr std::int32_t maxX = GridBounds::maxX;
    static constexpr std::int32_t maxZ = GridBounds::maxZ;
    static constexpr std::int32_t maxY = GridBounds::maxY;
    /// Start points past the fourth build nothing: the squad is Black, White, Blue, Yellow.
    static constexpr std::size_t maxSquad = 4;
    /// Guard entries past the hundredth build nothing.
    static constexpr std::size_t maxGuards = 100;
    /// How far above its start point a squad member appears, in world units; it falls from
    /// there onto the floor below.
    static constexpr float memberDropHeight = 1.53f;

    // Designer-set ---------------------------------------------------------------------------

    /// The level to load when the scene was not started from the menu.
    std::int32_t levelToWrite = 0;
    /// Asks for the authoring export of level `levelToWrite`; cleared when served.
    bool generated = false;
    /// Where the authoring export writes "training{N}.txt"; empty offers no export (a
    /// request is then logged). Only that one file in this folder is ever written.
    std::string authoringFolder;
    /// Must be set for the level to load; cleared when served.
    bool loadGenerated = false;
    std::vector<engine::Template> variantTemplates;
    engine::Handle<engine::GameObject> staticMapContainer;
    engine::Handle<engine::GameObject> staticMap;
    std::vector<engine::Template> OneSide, TwoSideOposite, TwoSideCorner, ThreeSides, FourSides,
        NoSides;
    /// Lighter pieces for the tops of blocks; when empty the tops use the lists above.
    BlockFaceTemplates topPieces;
    std::vector<engine::Template> Ramps;
    std::vector<engine::Template> playerModels;
    engine::Template guardModel;
    engine::Template playerStartPositionEffect;
    engine::Template endGoalContainer;
    engine::Template cameraContainer;
    engine::Template grenadeContainer;
    engine::Template KnifeContainer;
    /// The guns of gunPickups: kind 2 and kind 3.
    engine::Template sleepGunContainer;
    engine::Template rifleContainer;
    /// The mechanisms of the level file's own keys. The loader sets what the file gives
    /// (codes, paths, colours, start states) and links each gate with its panel; each
    /// template carries its component (PlatformMoveCtr, PlatformSwitchCtr, LaserGateOpener,
    /// LaserCloser) on its root or a child. An empty template places nothing.
    engine::Template platformContainer;
    engine::Template switchContainer;
    engine::Template laserGateContainer;
    engine::Template laserPanelContainer;
    engine::Template laserCameraMarkContainer;

    // Run-time -------------------------------------------------------------------------------

    engine::Random rnd;
    MapGrid map;
    /// The level has been built; play starts.
    bool mapLoaded = false;
    std::string currentTipsMsg;
    bool readyToMarkLoaded = false;
    std::string mapData;
    /// For the player, once the level cannot start: what went wrong, naming the file.
    /// "Cannot read training9.txt" when the file could not be read, "Cannot play
    /// training9.txt" when it was read but refused (it does not parse, or asks for what the
    /// world may not build). Empty while the file is on its way and for a level that
    /// builds. The loading panel shows it, and a headless run ends on it.
    std::string loadFailure;
    /// Why, in one readable line of at most `maxReasonChars` characters: the file's path
    /// and the system's answer, or the entry that broke the checks. The debug log keeps the
    /// whole reason.
    std::string loadFailureReason;
    static constexpr std::size_t maxReasonChars = 160;
    std::vector<Objective> mapObjectives;
    std::vector<engine::Handle<engine::GameObject>> objectToRemainInMemory;

    /// The record of the cell a world point lies in, or null (outside the grid, empty, or
    /// no grid yet — which says " no map" in the debug log).
    CellData* findCell(engine::Vec3 position);
    /// Destroys the markers, goal areas, cameras, pickups and mechanisms it built. Called by
    /// the hub.
    virtual void unloadMap();
    /// Construction mode's click at a world point on buildable ground: claims the
    /// construction cell (x / 5, y, z / 5) the point lies in, unless it is outside the grid
    /// or already claimed. `random` false always places a block; true makes it a block or a
    /// claimed empty cell, one chance in two, drawn from `rnd`. A block gets its CityWFC
    /// variant and object, and its four horizontal neighbours are given theirs again.
    /// Logs the point and the cell.
    virtual void mapClicked(engine::Vec3 position, bool random);
    /// The construction cell a world point lies in: (x / 5, y, z / 5), each truncated
    /// toward zero (a point past 32 bits gives an index far outside the grid).
    static CellIndex constructionCell(engine::Vec3 position);
    /// The world box construction cell `cell` fills: from (5x, y, 5z) to (5x + 5, y + 1,
    /// 5z + 5).
    static void constructionCellBox(CellIndex cell, engine::Vec3& low, engine::Vec3& high);
    /// Gives a construction cell variant `index`: a new active instance of
    /// variantTemplates[index] at (5x, y, 5z) under the loader's own object.
    void generateMapObj(CellData& cell, int index, std::int32_t x, std::int32_t y, std::int32_t z);
    /// Builds the face pieces of the block in cell (x, y, z).
    void collapseStaticBlock(const MapGrid& grid, std::int32_t x, std::int32_t y, std::int32_t z);

    /// The level request: waits for the file's text without holding up the frame. A file
    /// that cannot be read is logged with its path and reason and sets `loadFailure`; the
    /// build is then never attempted.
    engine::Routine androidLoadMap();
    /// Writes the hand-built level "Level{levelToWrite}" under `staticMap` as a level file.
    /// False, with the reason in the debug log, when it wrote nothing.
    bool exportLevel();
    /// Builds the whole world from `mapData` in one frame step. Stops with the reason in
    /// the debug log, leaving `mapLoaded` false for good, when the text is not a level or
    /// asks for more than the world may build (checkBuildLimits).
    void continueLoadingMap();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void destroyRemembered();
    /// "training{N}.txt" of the level this scene plays.
    std::string levelFileName() const;
    void refuse(std::string headline, std::string_view reason);
    // The steps of continueLoadingMap, in the order it runs them. The counter names the
    // block anchors and counts ramps and squad members too.
    bool readLevel(MapStruct& level);
    int buildBlocks(const MapStruct& level);
    void buildRamps(const MapStruct& level, int& counter);
    void placeSquad(const MapStruct& level, int& counter);
    void placeGuards(const MapStruct& level);
    void placeGoalsAndCameras(const MapStruct& level);
    void placePickups(const MapStruct& level);
    // The mechanisms, after everything else (MapMakerWFCMechanisms.cpp).
    void placeMechanisms(const MapStruct& level);
    void placePlatforms(const MapStruct& level);
    void placeSwitches(const MapStruct& level);
    void placeLaserGates(const MapStruct& level);
    void placeCameraMarks(const MapStruct& level);
    /// The export of one child of the hand-built level that carries a mechanism's component:
    /// appends its entry and answers true (a gate's panel is written with its gate, so a
    /// panel alone adds nothing); false for any other child.
    static bool exportMechanism(const engine::GameObject& child, MapStruct& level,
                                const std::function<MapCell(engine::Vec3)>& cellOf);
    /// The trace's platforms, switches, laserGates and cameras.
    void traceMechanisms(nlohmann::ordered_json& line) const;

    bool buildFailed_ = false;
    bool gridMade_ = false;
};

}  // namespace level
