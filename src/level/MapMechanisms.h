#pragma once
// The level file's records of mechanisms: moving platforms, floor switches, laser gates with
// their wall panels, and laser camera marks. Each is a JSON object in the file (a mark is a
// bare cell); every cell is a grid cell [x, y, z] as in staticBLocks.

#include <cstdint>
#include <optional>
#include <vector>

namespace level {

/// A grid cell [x, y, z] of the mechanism keys; the object it stands for is centred on the
/// world point (x, y, z).
struct MapCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const MapCell&, const MapCell&) = default;
};

/// `{"code", "points", "speed", "stopTime", "stat"}`: a one-cell platform block whose centre
/// travels through `points`; whoever stands in the cell above it rides along.
struct MapPlatform {
    /// The switches of this code drive it.
    std::int32_t code = 1;
    /// The path, first the start, last the end; the platform is built at the first.
    std::vector<MapCell> points;
    /// Units per second, above 0.
    float speed = 1.0f;
    /// Pause after each arrival at a point, whole seconds.
    std::int32_t stopTime = 0;
    /// The starting PlatformStat: 0 Off, 1 On, 2 ToEnd, 3 ToStart.
    std::int32_t stat = 0;

    friend bool operator==(const MapPlatform&, const MapPlatform&) = default;
};

/// `{"code", "position"}`: a floor switch in the cell where a member stands to use it (its
/// floor is the block of the cell below).
struct MapSwitch {
    /// The code of the platforms it drives.
    std::int32_t code = 1;
    MapCell position;

    friend bool operator==(const MapSwitch&, const MapSwitch&) = default;
};

/// `{"position", "yaw", "color", "startOn", "panel"}`: a gate post whose three beams point
/// along `yaw`, and the cell of its wall panel when it has one.
struct MapLaserGate {
    MapCell position;
    /// Degrees about the vertical axis, the world's convention (90 faces +x).
    float yaw = 0.0f;
    /// A LaserSoldiersColor, 0 Green to 5 White; 3 is Blue.
    std::int32_t color = 3;
    /// The beams are on when the level starts.
    bool startOn = true;
    /// The cell of the wall panel that switches the gate back on; none when left out.
    std::optional<MapCell> panel;

    friend bool operator==(const MapLaserGate&, const MapLaserGate&) = default;
};

}  // namespace level
