// Building a level of 10,000 blocks: the file's parse alone, and the whole build (grid,
// anchors, 60,000 face pieces, colliders) in one frame step.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchLevels.h"
#include "engine/Files.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "templates/FacePieces.h"
#include "templates/LevelTemplates.h"

namespace {

using bench_levels::tenThousandBlocks;

// The level text is made once, outside the loop, so its cost stays out of the timing. The fresh
// MapStruct and error string of each pass are built and destroyed inside it.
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
        level::MapMakerWFC* made = nullptr;
        // loaderWorld hands back the world and fills in the loader pointer, which must be set
        // before it is dereferenced on the next line.
        auto world = bench_levels::loaderWorld(&made);
        level::MapMakerWFC& loader = *made;
        loader.mapData = text;
        state.ResumeTiming();
        loader.continueLoadingMap();
        state.PauseTiming();
        if (!loader.mapLoaded) {
            state.SkipWithError("the level did not build");
        }
        // The world is torn down while the clock is stopped, so destroying the 10,000 blocks does
        // not count as building them.
        world.reset();
        state.ResumeTiming();
    }
}
// Five passes are fixed here, because the untimed setup and teardown would otherwise make a run
// chosen by timed work alone much longer.
BENCHMARK(BM_BuildTenThousandBlockLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
