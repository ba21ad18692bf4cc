// Physics costs on a level-sized world of 10,000 static blocks: closest-hit rays of 8 and
// 40 units, and character controller moves.

#include <benchmark/benchmark.h>

#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

// A 90 x 90 floor with 1,900 wall blocks standing on it in short runs.
struct BlockWorld {
    engine::World world;
    // The fixed seed gives each BlockWorld the same walls, so runs can be compared.
    engine::Random random{7};

    BlockWorld() {
        const int block = engine::Layers::nameToLayer("Block");
        auto place = [&](int x, int y, int z) {
            engine::GameObject& o = world.createObject("b");
            o.setLayer(block);
            o.transform().setPosition(
                {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            o.addComponent<engine::BoxCollider>();
        };
        // The floor is 90 * 90 = 8,100 blocks at height 0; the 1,900 of the next loop bring the
        // total to 10,000.
        for (int x = 0; x < 90; ++x) {
            for (int z = 0; z < 90; ++z) {
                place(x, 0, z);
            }
        }
        // Cells are drawn independently, so two walls may land in the same one. The count of
        // blocks stays exact, the count of occupied cells does not.
        for (int i = 0; i < 1900; ++i) {
            place(random.range(0, 90), 1, random.range(0, 90));
        }
        // A second of play, as after a level load: the broadphase settles.
        for (int i = 0; i < 60; ++i) {
            world.runFrame(1.0 / 60.0);
        }
    }
};

void rays(benchmark::State& state) {
    BlockWorld w;
    const float length = static_cast<float>(state.range(0));
    engine::Random r(11);
    int hits = 0;
    for (auto _ : state) {
        // Origins keep 5 units from the floor's edges. The four random draws and the rotation are
        // timed along with the ray.
        const engine::Vec3 origin(r.range(5.0f, 85.0f), 1.6f, r.range(5.0f, 85.0f));
        const float yaw = r.range(0.0f, 360.0f);
        const engine::Vec3 dir =
            engine::eulerToQuat({r.range(0.0f, 12.0f), yaw, 0.0f}) * engine::kForward;
        engine::RaycastHit hit;
        hits += w.world.physics().raycast(origin, dir, length, engine::Layers::kAll, &hit) ? 1 : 0;
    }
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // For example, 750 hits in 1,000 rays give 0.75. A changed share between runs means the rays
    // meet different work, so their rates no longer compare.
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(rays)->Arg(8)->Arg(40)->Name("BM_Raycast/length");

void controllerMoves(benchmark::State& state) {
    BlockWorld w;
    engine::GameObject& o = w.world.createObject("walker");
    o.transform().setPosition({45.0f, 0.6f, 45.0f});
    auto& cc = o.addComponent<engine::CharacterController>();
    cc.setRadius(0.3f);
    cc.setHeight(1.8f);
    cc.setCenter({0.0f, 0.9f, 0.0f});
    engine::Random r(5);
    engine::Vec3 heading = engine::yawToForward(r.range(0.0f, 360.0f));
    int n = 0;
    for (auto _ : state) {
        // The heading changes on every 120th move. At 0.08 a move that is at most 9.6 units, more
        // than the 5-unit margin, so a walker can leave the floor between two checks; the height
        // test catches one that has fallen.
        if (++n % 120 == 0) {
            heading = engine::yawToForward(r.range(0.0f, 360.0f));
            const engine::Vec3 p = o.transform().position();
            if (p.x < 5 || p.x > 85 || p.z < 5 || p.z > 85 || p.y < 0) {
                // Back to the middle, 2 units above the first start; at 0.15 down per move it
                // needs up to 14 moves to land.
                o.transform().setPosition({45.0f, 2.6f, 45.0f});
            }
        }
        // The constant downward part keeps the walker pressed to the floor, so each move meets
        // ground as well as walls.
        cc.move(heading * 0.08f + engine::Vec3(0.0f, -0.15f, 0.0f));
    }
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(controllerMoves)->Name("BM_ControllerMove");

// Nothing is added to the blocks, so this is the base cost of a 0.02 s step when no body moves.
void fixedStep(benchmark::State& state) {
    BlockWorld w;
    for (auto _ : state) {
        w.world.physics().step(0.02);
    }
}
BENCHMARK(fixedStep)->Name("BM_PhysicsStepStaticWorld");

}  // namespace
