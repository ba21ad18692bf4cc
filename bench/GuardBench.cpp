// The stress level: 10,383 blocks, four squad members and 100 guards, each on a patrol
// path of its own. One iteration is one whole headless frame; the frames are timed one by
// one and their median is reported, with counters that show what the frames held: the
// guards registered, those that got their path from the file, and those that walked
// during the timed frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchLevels.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "templates/LevelTemplates.h"
#include "templates/SquadTemplates.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// Frames run after the navigation scan, so the guards have landed and set off.
constexpr int kSettleFrames = 120;
// A guard that covers less than this over the timed frames stood still; settling and
// being pushed by a neighbour move a guard by far less.
constexpr float kWalkedUnits = 1.0f;

std::vector<engine::Vec3> guardPositions(const game::InGameManager& hub) {
    std::vector<engine::Vec3> positions;
    for (const auto& guard : hub.allEvilGard()) {
        positions.push_back(guard ? guard->transform().position() : engine::Vec3{0.0f});
    }
    return positions;
}

int guardsWithPaths(const game::InGameManager& hub) {
    int count = 0;
    for (const auto& guard : hub.allEvilGard()) {
        if (guard && hub.getGuardPathsFromMap(guard->mapPathId).size() >= 2) {
            ++count;
        }
    }
    return count;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_GuardPatrolFrame(benchmark::State& state) {
    const bench_levels::TempLevelFolder folder(bench_levels::patrolLevel());
    std::unique_ptr<engine::World> world = bench_levels::startedScannedLevel(folder, kSettleFrames);
    if (!world) {
        state.SkipWithError("the patrol level did not start and scan within ten seconds");
        return;
    }
    const auto* hub = game::InGameManager::GetInstance(*world);
    std::vector<engine::Vec3> last = guardPositions(*hub);
    std::vector<float> walked(last.size(), 0.0f);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world->runFrame(kDt);
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // Walking is measured on the ground plane, so that landing and bobbing do not count.
        const std::vector<engine::Vec3> now = guardPositions(*hub);
        for (std::size_t i = 0; i < now.size() && i < last.size(); ++i) {
            walked[i] +=
                glm::distance(engine::Vec2(now[i].x, now[i].z), engine::Vec2(last[i].x, last[i].z));
        }
        last = now;
    }
    state.counters["median_ms"] = median(frameMs);
    state.counters["members"] = hub->allPlayerCount();
    state.counters["guards"] = static_cast<double>(hub->allEvilGard().size());
    state.counters["guards_with_path"] = guardsWithPaths(*hub);
    state.counters["guards_walked"] = static_cast<double>(
        std::count_if(walked.begin(), walked.end(), [](float w) { return w >= kWalkedUnits; }));
    state.counters["guards_alerted"] =
        static_cast<double>(std::count_if(hub->allEvilGard().begin(), hub->allEvilGard().end(),
                                          [](const auto& g) { return g && g->isAlerted; }));
    state.counters["members_alive"] = hub->playersAliveCount();
    world.reset();
}
// Ten seconds of play: long enough for every guard to walk a leg of its path.
BENCHMARK(BM_GuardPatrolFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// One sight test of a guard with a squad member 5 units ahead in plain view: the distance
// and cone tests and the head ray that sees it. `seen` counts the tests that saw it.
void BM_CheckForEnemy(benchmark::State& state) {
    engine::World world;
    const engine::Quat facingX = engine::eulerToQuat({0.0f, 90.0f, 0.0f});
    engine::GameObject& guardObject =
        world.instantiate(templates::guardTemplate(), {0.0f, 0.0f, 0.0f}, facingX, nullptr, true);
    world.instantiate(templates::squadMemberTemplate(0), {5.0f, 0.0f, 0.0f},
                      engine::eulerToQuat({0.0f, -90.0f, 0.0f}), nullptr, true);
    auto* guard = guardObject.getComponent<guards::EvilGard>();
    std::int64_t seen = 0;
    for (auto _ : state) {
        const bool sees = guard->checkForEnemy();
        benchmark::DoNotOptimize(sees);
        seen += sees ? 1 : 0;
    }
    state.counters["seen"] =
        benchmark::Counter(static_cast<double>(seen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckForEnemy)->Unit(benchmark::kNanosecond);

}  // namespace
