#pragma once
// The colour of a guard and of a laser gate: a guard passes the gates of its colour.
//
// Everything the game shows of a colour is one row of colorTable(): its name, the letter
// drawn for it, the guard's uniform and the gate's beams. The guards' looks, the gates, the
// level reader and the scenes read the rows; none of them tells the colours apart by
// itself. The rows are designer data, written with the templates
// (templates/LaserSoldiersColorTable.cpp).

#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace guards {

/// The trace and the level files write the int values.
enum class LaserSoldiersColor : std::int32_t {
    Green = 0,
    Yellow = 1,
    Pink = 2,
    Blue = 3,
    Orange = 4,
    White = 5
};

/// The codes a level file may give a guard or a gate: Green (0) to White (5). Every code in
/// between has its row.
inline constexpr LaserSoldiersColor kFirstColor = LaserSoldiersColor::Green;
inline constexpr LaserSoldiersColor kLastColor = LaserSoldiersColor::White;

/// A guard's uniform, RGBA 0..1 per channel: the colours of its torso, legs and chest band.
struct UniformColors {
    engine::Vec4 body;
    engine::Vec4 legs;
    engine::Vec4 band;
};

struct ColorInfo {
    /// "Green" ... "White", as the game writes it: the guard template names each uniform
    /// variant after it ("SoldierGreen") and a guard finds its variant by it.
    const char* name;
    /// 'G', 'Y', 'P', 'B', 'O' or 'W': one letter to mark a cap or a gate post with.
    char mark;
    UniformColors uniform;
    /// The gate's beams and the cap of its post, RGBA 0..1 per channel, alpha 1.
    engine::Vec4 beam;
};

/// One row per colour, in the order of the codes: row 0 is Green, row 5 White.
const std::array<ColorInfo, 6>& colorTable();

/// Whether a level file's code names a colour (kFirstColor to kLastColor).
constexpr bool isColorCode(std::int64_t code) {
    return code >= static_cast<std::int64_t>(kFirstColor) &&
           code <= static_cast<std::int64_t>(kLastColor);
}

/// The row of any code, also one no colour has (the loader turns those away, but a value
/// may come from a test, a trace or a hand-edited scene). Outside the six it is the unknown
/// row: name "" (so a guard wears the first variant its scene holds, Green's, which is what
/// the guard template dresses it in), mark '?', Green's uniform and white beams.
const ColorInfo& colorInfo(std::int32_t code);
/// The same for a colour held as the type; it holds any int32, so it may be none of the six.
inline const ColorInfo& colorInfo(LaserSoldiersColor color) {
    return colorInfo(static_cast<std::int32_t>(color));
}

}  // namespace guards
