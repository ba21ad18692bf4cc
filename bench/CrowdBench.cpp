// The frame budget of a crowd at work: the patrol level's 100 guards on their paths, 20 each
// of platforms with switches, laser gates with panels and security cameras among them, and
// the squad's four members standing in the open where the guards walk. Guards see a member,
// raise the alert, call their neighbours to the place, aim and fire; the neighbours and the
// guards that lost sight walk routes to it and back. A member who is shot lies for half a
// second and then stands up in another room, as a retry would put him back, so that over the
// timed frames the sightings, the chases and the shots go on all over the level.
//
// One iteration is one whole headless frame, timed alone; the median and the 99th
// percentile of the frames are reported, with counters that show the frames were busy.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "BenchLevels.h"
#include "characters/Player.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// After the navigation scan: the guards land and set off, and the first ones see a member.
constexpr int kSettleFrames = 120;
// How long a shot member lies before standing up in the next room of his round.
constexpr int kLyingFrames = 30;

using State = guards::EvilGard::GuardState;
namespace crowd = bench_levels::crowd;

// The value below which `share` of the frames lie (nearest rank).
double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())) - 1.0);
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::min(rank, values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

bool walksRoute(const guards::EvilGard& g) {
    switch (g.guardState) {
        case State::PathingToPlayer:
        case State::PathingToPlayerBlind:
        case State::PathingBackToPatrol:
            return !g.subPathsToPlayer.empty();
        default:
            return false;
    }
}

// What the timed frames held, gathered between them.
struct CrowdTally {
    std::set<const guards::EvilGard*> sighted;  // counted a member ten frames running
    std::set<const guards::EvilGard*> routed;   // walked waypoints of a route
    std::set<const guards::EvilGard*> fired;
    int shots = 0;  // members shot (one bullet is a death)
    int respawns = 0;
    int alertFrames = 0;

    void look(const game::InGameManager& hub, const std::vector<float>& lastFire) {
        for (std::size_t i = 0; i < hub.allEvilGard().size(); ++i) {
            const guards::EvilGard* g = hub.allEvilGard()[i].get();
            if (g == nullptr) {
                continue;
            }
            if (g->canSeePlayetCount >= 10) {
                sighted.insert(g);
            }
            if (walksRoute(*g)) {
                routed.insert(g);
            }
            if (i < lastFire.size() && g->lastTimefire != lastFire[i]) {
                fired.insert(g);
            }
        }
        alertFrames += hub.alertActive() ? 1 : 0;
    }
};

std::vector<float> lastShotTimes(const game::InGameManager& hub) {
    std::vector<float> times;
    for (const auto& g : hub.allEvilGard()) {
        times.push_back(g ? g->lastTimefire : 0.0f);
    }
    return times;
}

// Each member goes round the guarded rooms: member k's n-th place is spot k + 4n.
class SquadRounds {
public:
    explicit SquadRounds(const game::InGameManager& hub) {
        for (std::size_t k = 0; k < hub.allPlayer().size() && k < lying_.size(); ++k) {
            next_[k] = static_cast<int>(k) + 4;
        }
    }

    // Counts the members shot this frame and stands up those who have lain long enough.
    void step(game::InGameManager& hub, CrowdTally& tally) {
        for (std::size_t k = 0; k < hub.allPlayer().size() && k < lying_.size(); ++k) {
            characters::Player* member = hub.allPlayer()[k].get();
            if (member == nullptr || !member->isDead) {
                continue;
            }
            if (lying_[k] == 0) {
                ++tally.shots;
            }
            if (++lying_[k] < kLyingFrames) {
                continue;
            }
            const int room = crowd::spotRoom(next_[k]);
            next_[k] += 4;
            member->startPosition = {static_cast<float>(crowd::cellX(room, crowd::memberCellX)),
                                     member->startPosition.y,
                                     static_cast<float>(crowd::cellZ(room, crowd::memberCellZ))};
            member->gameRetry();
            lying_[k] = 0;
            ++tally.respawns;
        }
    }

private:
    std::array<int, 4> lying_{};
    std::array<int, 4> next_{};
};

void BM_CrowdFrame(benchmark::State& state) {
    const bench_levels::TempLevelFolder folder(bench_levels::crowdLevel());
    std::unique_ptr<engine::World> world = bench_levels::startedScannedLevel(folder, kSettleFrames);
    if (!world) {
        state.SkipWithError("the crowd level did not start and scan within ten seconds");
        return;
    }
    game::InGameManager& hub = *game::InGameManager::GetInstance(*world);
    SquadRounds rounds(hub);
    CrowdTally tally;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const std::vector<float> lastFire = lastShotTimes(hub);
        const auto start = std::chrono::steady_clock::now();
        world->runFrame(kDt);
        const auto end = std::chrono::steady_clock::now();
        const std::chrono::duration<double> spent = end - start;
        state.SetIterationTime(spent.count());
        frameMs.push_back(spent.count() * 1000.0);
        tally.look(hub, lastFire);
        rounds.step(hub, tally);
    }
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    state.counters["max_ms"] = percentile(frameMs, 1.0);
    state.counters["guards"] = static_cast<double>(hub.allEvilGard().size());
    state.counters["guards_sighting"] = static_cast<double>(tally.sighted.size());
    state.counters["guards_on_routes"] = static_cast<double>(tally.routed.size());
    state.counters["guards_fired"] = static_cast<double>(tally.fired.size());
    state.counters["members_shot"] = tally.shots;
    state.counters["respawns"] = tally.respawns;
    state.counters["alert_share"] =
        frameMs.empty() ? 0.0 : tally.alertFrames / static_cast<double>(frameMs.size());
    state.counters["platforms"] = static_cast<double>(hub.platforms.size());
    state.counters["cameras"] = static_cast<double>(hub.securityCameras.size());
    world.reset();
}
// Fifteen seconds of play: every member is shot and stands up again several times. The time
// column is the mean of the frames alone, without the tally between them.
BENCHMARK(BM_CrowdFrame)->Iterations(900)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
