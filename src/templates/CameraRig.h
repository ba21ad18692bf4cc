#pragma once
// The level scene's cameras and their controls.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace templates {

/// Builds the follow camera "Main Camera" (the screen view, which also turns the blocks
/// that hide the current member see-through; its child "Ears", where it looks, is the
/// scene's audio listener), the mini-map's camera
/// "MiniMapCamera" and, under `uiRoot` (the level's canvas): the screen-edge scroll areas
/// "ScreenScroll/Left", "/Right", "/Top" and "/Bottom", the mini-map image "MiniMap" in the
/// top-right corner on its frame "MiniMapFrame", and below it "CameraPanel" with the heading
/// buttons "TurnLeft" and "TurnRight" and the zoom slider "Zoom". The edge areas come first, so any
/// element added to `uiRoot` later lies above them and takes the pointer where they overlap.
void buildCameraRig(engine::World& world, engine::GameObject& uiRoot);
/// Only the screen-edge scroll areas "ScreenScroll/Left", "/Right", "/Top" and "/Bottom"
/// under `uiRoot`, for a view that scrolls without the rest of the rig.
void buildScreenScrollEdges(engine::World& world, engine::GameObject& uiRoot);

}  // namespace templates
