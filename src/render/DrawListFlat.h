#pragma once
// The flat pass's geometry: unlit, blended triangles that face the camera.

#include <vector>

#include "engine/Math.h"
#include "render/DrawList.h"

namespace engine {
class LineRenderer;
class ParticleEffect;
}  // namespace engine

namespace render {

/// The billboards of a playing effect, facing a camera whose right and up axes are given.
void addEffectBillboards(std::vector<FlatVertex>& out, const engine::ParticleEffect& e,
                         engine::Vec3 right, engine::Vec3 up);

/// A line's ribbon, two triangles a segment, turned towards `eye`; its colours are the
/// line's own times its material's colour.
void addLineRibbon(std::vector<FlatVertex>& out, const engine::LineRenderer& line,
                   engine::Vec3 eye);

}  // namespace render
