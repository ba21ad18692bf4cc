// Building a level of 10,000 blocks: the file's parse alone, and the whole build (grid,
// anchors, 60,000 face pieces, colliders) in one frame step.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Files.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "templates/FacePieces.h"
#include "templates/LevelTemplates.h"

namespace {

// A 90 x 90 floor and 1,900 wall blocks in short runs: 10,000 blocks, one member.
std::string tenThousandBlocks() {
    level::MapStruct m;
    for (int x = 0; x < 90; ++x) {
        for (int z = 0; z < 90; ++z) {
            m.staticBLocks.push_back({10 + x, 0, 10 + z});
        }
    }
    for (int i = 0; i < 1900; ++i) {
        m.staticBLocks.push_back({10 + (i * 7) % 90, 1, 10 + (i * 13) % 90});
    }
    m.players.push_back({55, 1, 55});
    return level::writeMapStruct(m);
}

void BM_ParseTenThousandBlockLevel(benchmark::State& state) {
    const std::string text = tenThousandBlocks();
    for (auto _ : state) {
        level::MapStruct m;
        std::string error;
        benchmark::DoNotOptimize(level::parseMapStruct(text, m, error));
    }
}
BENCHMARK(BM_ParseTenThousandBlockLevel)->Unit(benchmark::kMillisecond);

void BM_BuildTenThousandBlockLevel(benchmark::State& state) {
    const std::string text = tenThousandBlocks();
    for (auto _ : state) {
        state.PauseTiming();
        game::InGameManager::resetForTests();
        auto world = std::make_unique<engine::World>();
        auto& loader = world->createObject("MapMaker").addComponent<level::MapMakerWFC>();
        loader.staticMapContainer = engine::Handle<engine::GameObject>(&world->createObject("staticMapContainer"));
        templates::equipLevelLoader(loader);
        world->runFrame(1.0 / 60.0);
        loader.mapData = text;
        state.ResumeTiming();
        loader.continueLoadingMap();
        state.PauseTiming();
        if (!loader.mapLoaded) {
            state.SkipWithError("the level did not build");
        }
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTenThousandBlockLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
