// The path-finding service: scanning each shipped level and a 10,000-block one into a
// navigation mesh (the level build itself is not timed), and route queries on the largest
// shipped level, with the median and 99th percentile of single queries.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "BenchLevels.h"
#include "engine/World.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "nav/NavGraph.h"
#include "templates/LevelTemplates.h"

namespace {

using bench_levels::readTrainingLevel;
using bench_levels::tenThousandBlocks;

// A fresh world with the level built from `text`; null when the level did not build.
std::unique_ptr<engine::World> builtLevel(const std::string& text) {
    level::MapMakerWFC* loader = nullptr;
    std::unique_ptr<engine::World> world = bench_levels::loaderWorld(&loader);
    loader->mapData = text;
    loader->continueLoadingMap();
    if (!loader->mapLoaded) {
        return nullptr;
    }
    return world;
}

// Each iteration builds the level untimed in a new world, then times the scan alone, as
// the game makes it: a fresh NavGraph gathering the static colliders and building on them.
void scanEachIteration(benchmark::State& state, const std::string& text) {
    int polygons = 0;
    int tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = builtLevel(text);
        if (!world) {
            state.SkipWithError("the level did not build");
            break;
        }
        auto& graph = world->createObject("Pathfinder").addComponent<nav::NavGraph>();
        state.ResumeTiming();
        const bool scanned = graph.scan();
        state.PauseTiming();
        if (!scanned) {
            state.SkipWithError("the scan built no navigation mesh");
            break;
        }
        polygons = graph.mesh().polygonCount();
        tiles = graph.mesh().tileCount();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = tiles;
}

void BM_ScanShippedLevel(benchmark::State& state) {
    std::string text;
    if (!readTrainingLevel(static_cast<int>(state.range(0)), text)) {
        state.SkipWithError("level file not found (set LOWLIGHT_DATA to the data folder)");
        return;
    }
    scanEachIteration(state, text);
}
BENCHMARK(BM_ScanShippedLevel)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_ScanTenThousandBlockLevel(benchmark::State& state) {
    scanEachIteration(state, tenThousandBlocks());
}
BENCHMARK(BM_ScanTenThousandBlockLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

using Pair = std::pair<engine::Vec3, engine::Vec3>;

// `count` start and destination pairs with a route between them, at the centroids of
// random surface triangles. A fixed seed so every run asks the same queries. Fewer than
// `count` when the mesh is so broken up that most pairs have no route.
std::vector<Pair> reachablePairs(nav::NavMesh& mesh, std::size_t count, int* tried) {
    const std::vector<engine::Vec3> surface = mesh.surfaceTriangles();
    std::vector<Pair> pairs;
    *tried = 0;
    if (surface.size() < 3) {
        return pairs;
    }
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<std::size_t> pick(0, surface.size() / 3 - 1);
    auto randomPoint = [&] {
        const std::size_t t = pick(rng) * 3;
        return (surface[t] + surface[t + 1] + surface[t + 2]) / 3.0f;
    };
    const int attempts = static_cast<int>(count) * 100;
    while (pairs.size() < count && *tried < attempts) {
        ++*tried;
        const Pair pair{randomPoint(), randomPoint()};
        if (mesh.findRoute(pair.first, pair.second).found) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

// The value below which `fraction` of the sorted samples lie (nearest rank).
double percentile(const std::vector<double>& sorted, double fraction) {
    const auto rank =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(sorted.size() - 1)));
    return sorted[std::min(rank, sorted.size() - 1)];
}

// One iteration is all 1,000 queries; the mean per query is the normal timing divided by
// the items. Each query is also clocked alone so the slow tail shows.
void BM_PathQueryLargestLevel(benchmark::State& state) {
    constexpr std::size_t kQueries = 1000;
    std::string text;
    if (!readTrainingLevel(6, text)) {
        state.SkipWithError("level file not found (set LOWLIGHT_DATA to the data folder)");
        return;
    }
    std::unique_ptr<engine::World> world = builtLevel(text);
    if (!world) {
        state.SkipWithError("the level did not build");
        return;
    }
    auto& graph = world->createObject("Pathfinder").addComponent<nav::NavGraph>();
    if (!graph.scan()) {
        state.SkipWithError("the scan built no navigation mesh");
        return;
    }
    nav::NavMesh& mesh = graph.mesh();
    int tried = 0;
    const std::vector<Pair> pairs = reachablePairs(mesh, kQueries, &tried);
    if (pairs.size() < kQueries) {
        state.SkipWithError("too few reachable pairs on the mesh");
        return;
    }

    std::vector<double> micros;
    micros.reserve(kQueries * static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        for (const Pair& pair : pairs) {
            const auto begin = std::chrono::steady_clock::now();
            nav::Route route = mesh.findRoute(pair.first, pair.second);
            benchmark::DoNotOptimize(route);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        }
    }
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kQueries));
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["reachable"] = static_cast<double>(kQueries) / static_cast<double>(tried);
}
BENCHMARK(BM_PathQueryLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
