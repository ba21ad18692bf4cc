#pragma once
// Levels the benchmarks share, so the figures of different benchmarks speak of one level.

#include <memory>
#include <string>

#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "templates/LevelTemplates.h"

namespace bench_levels {

// A 90 x 90 floor and 1,900 wall blocks in short runs: 10,000 blocks, one member.
inline std::string tenThousandBlocks() {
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

// A fresh world with a level loader equipped and awake, ready for `mapData` and
// `continueLoadingMap`; `loader` is set to it.
inline std::unique_ptr<engine::World> loaderWorld(level::MapMakerWFC** loader) {
    game::InGameManager::resetForTests();
    auto world = std::make_unique<engine::World>();
    auto& made = world->createObject("MapMaker").addComponent<level::MapMakerWFC>();
    made.staticMapContainer =
        engine::Handle<engine::GameObject>(&world->createObject("staticMapContainer"));
    templates::equipLevelLoader(made);
    world->runFrame(1.0 / 60.0);
    *loader = &made;
    return world;
}

}  // namespace bench_levels
