// Engine costs: a frame of the object loop, transform maths, routine resumption.

#include <benchmark/benchmark.h>

#include "engine/World.h"

namespace {

class Spinner : public engine::Component {
public:
    float speed = 90.0f;

protected:
    void update() override { transform().rotate(engine::kUp, speed * world().time().deltaTime()); }
};

// Simulated frames per second of a scene of N objects, each turning every frame, nested
// four deep as the game's characters are.
void BM_FrameWithObjects(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform* parent = nullptr;
        for (int depth = 0; depth < 4; ++depth) {
            engine::GameObject& o = world.createObject("o", parent);
            o.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
            o.addComponent<Spinner>();
            parent = &o.transform();
        }
    }
    world.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        world.runFrame(1.0 / 60.0);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithObjects)->Arg(250)->Arg(2500);

// The world position of a child six levels down right after its root moved: the cached
// matrices of the whole chain are recomputed.
void BM_WorldPositionDeepChildAfterMove(benchmark::State& state) {
    engine::World world;
    engine::Transform* root = nullptr;
    engine::Transform* t = nullptr;
    for (int depth = 0; depth < 6; ++depth) {
        engine::GameObject& o = world.createObject("o", t);
        o.transform().setLocalEulerAngles({10.0f, 20.0f * static_cast<float>(depth), 5.0f});
        o.transform().setLocalPosition({0.5f, 1.0f, 0.0f});
        t = &o.transform();
        root = root == nullptr ? t : root;
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        root->setLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(t->position());
    }
}
BENCHMARK(BM_WorldPositionDeepChildAfterMove);

}  // namespace
