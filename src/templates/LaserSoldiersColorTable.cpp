// The colours' rows: the designer's values for each guard and gate colour, read by the game
// through guards/LaserSoldiersColor.h.

#include "guards/LaserSoldiersColor.h"

namespace guards {
namespace {

using engine::Vec4;

// Beam colours are picked on the 0..255 scale.
constexpr Vec4 rgb255(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// Strong hues on the torso tell the six uniforms apart from the game's camera; the dark
// band and trousers keep them from reading as squad members.
constexpr std::array<ColorInfo, 6> kColors{{
    {.name = "Green",
     .mark = 'G',
     .uniform = {.body = {0.16f, 0.62f, 0.20f, 1.0f},
                 .legs = {0.16f, 0.22f, 0.14f, 1.0f},
                 .band = {0.05f, 0.2f, 0.06f, 1.0f}},
     .beam = rgb255(90, 255, 90)},
    {.name = "Yellow",
     .mark = 'Y',
     .uniform = {.body = {0.95f, 0.82f, 0.10f, 1.0f},
                 .legs = {0.30f, 0.26f, 0.10f, 1.0f},
                 .band = {0.35f, 0.28f, 0.0f, 1.0f}},
     .beam = rgb255(154, 154, 56)},
    {.name = "Pink",
     .mark = 'P',
     .uniform = {.body = {0.98f, 0.40f, 0.72f, 1.0f},
                 .legs = {0.32f, 0.14f, 0.26f, 1.0f},
                 .band = {0.40f, 0.06f, 0.24f, 1.0f}},
     .beam = rgb255(131, 31, 172)},
    {.name = "Blue",
     .mark = 'B',
     .uniform = {.body = {0.16f, 0.38f, 0.98f, 1.0f},
                 .legs = {0.10f, 0.14f, 0.32f, 1.0f},
                 .band = {0.02f, 0.08f, 0.36f, 1.0f}},
     .beam = rgb255(90, 90, 255)},
    {.name = "Orange",
     .mark = 'O',
     .uniform = {.body = {1.0f, 0.46f, 0.06f, 1.0f},
                 .legs = {0.32f, 0.18f, 0.08f, 1.0f},
                 .band = {0.40f, 0.14f, 0.0f, 1.0f}},
     .beam = rgb255(193, 65, 0)},
    {.name = "White",
     .mark = 'W',
     .uniform = {.body = {0.93f, 0.93f, 0.93f, 1.0f},
                 .legs = {0.40f, 0.40f, 0.42f, 1.0f},
                 .band = {0.16f, 0.16f, 0.18f, 1.0f}},
     .beam = rgb255(255, 255, 255)},
}};

// A code no colour has. The empty name is found in every variant's name, so such a guard
// wears the first one; its beams are plain white light.
constexpr ColorInfo kUnknown{
    .name = "", .mark = '?', .uniform = kColors.front().uniform, .beam = rgb255(255, 255, 255)};

}  // namespace

const std::array<ColorInfo, 6>& colorTable() {
    return kColors;
}

const ColorInfo& colorInfo(std::int32_t code) {
    return isColorCode(code) ? kColors[static_cast<std::size_t>(code)] : kUnknown;
}

}  // namespace guards
