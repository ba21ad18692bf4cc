#pragma once
// The game's scenes: 0 the main menu, 1 the level, 2 the planning prototype.

namespace engine {
class Scenes;
class World;
}  // namespace engine

namespace templates {

inline constexpr int kMainMenuScene = 0;
inline constexpr int kLevelScene = 1;
inline constexpr int kPlanningScene = 2;
/// Scenes for developers, started with --demo NAME.
inline constexpr int kRenderDemoScene = 100;
inline constexpr int kBlocksBenchScene = 101;      ///< 10,000 blocks, drawn as fast as it can
inline constexpr int kEmptyBenchScene = 102;       ///< nothing to draw, as fast as it can
inline constexpr int kWideBlocksBenchScene = 103;  ///< the 10,000 blocks seen all at once

/// Registers the builders of every scene of the game.
void registerGameScenes(engine::Scenes& scenes);

void buildMainMenuScene(engine::World& world);
void buildLevelScene(engine::World& world);
void buildPlanningScene(engine::World& world);
void buildRenderDemoScene(engine::World& world);
void buildBlocksBenchScene(engine::World& world);
void buildEmptyBenchScene(engine::World& world);
void buildWideBlocksBenchScene(engine::World& world);

/// The render demo's block colours: tops lighter than sides.
inline constexpr float kDemoBlockTop[4] = {0.62f, 0.64f, 0.66f, 1.0f};
inline constexpr float kDemoBlockSide[4] = {0.42f, 0.44f, 0.48f, 1.0f};

/// The scene index of a developer demo by name ("render", "blocks", "blocks-wide", "empty"), or -1.
int demoSceneIndex(const char* name);

}  // namespace templates
