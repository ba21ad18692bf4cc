#pragma once
// 3D text labels, drawn over the frame where their anchors stand (speech bubbles stay
// readable in front of walls).

struct ImFont;

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace render {

/// Inside an ImGui frame: draws every active TextMesh seen by `camera` on a
/// `width` x `height` window.
void drawWorldText(const engine::World& world, const engine::Camera& camera, ImFont* font,
                   float width, float height);

}  // namespace render
