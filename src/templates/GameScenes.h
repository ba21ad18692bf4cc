#pragma once
// The game's scenes: 0 the main menu, 1 the level, 2 the planning prototype.

namespace engine {
class Scenes;
class World;
}

namespace templates {

inline constexpr int kMainMenuScene = 0;
inline constexpr int kLevelScene = 1;
inline constexpr int kPlanningScene = 2;
/// Scenes for developers, started with --demo NAME.
inline constexpr int kRenderDemoScene = 100;
inline constexpr int kBlocksBenchScene = 101;  ///< 10,000 blocks, drawn as fast as it can
inline constexpr int kEmptyBenchScene = 102;   ///< nothing to draw, as fast as it can

/// Registers the builders of every scene of the game.
void registerGameScenes(engine::Scenes& scenes);

void buildMainMenuScene(engine::World& world);
void buildLevelScene(engine::World& world);
void buildPlanningScene(engine::World& world);
void buildRenderDemoScene(engine::World& world);
void buildBlocksBenchScene(engine::World& world);
void buildEmptyBenchScene(engine::World& world);

/// The scene index of a developer demo by name ("render", "blocks", "empty"), or -1.
int demoSceneIndex(const char* name);

}  // namespace templates
