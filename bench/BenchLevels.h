#pragma once
// Levels the benchmarks share, so the figures of different benchmarks speak of one level.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "templates/LevelTemplates.h"

namespace bench_levels {

// The same order the game looks in: the environment, the build's `data` link next to the
// executable's folder, then the working directory.
inline std::filesystem::path dataFolder() {
    std::error_code ec;
    if (const char* env = std::getenv("LOWLIGHT_DATA");
        env != nullptr && std::filesystem::is_directory(env, ec)) {
        return env;
    }
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / ".." / "data";
        if (std::filesystem::is_directory(beside, ec)) {
            return beside;
        }
    }
    return "data";
}

// The text of training level `n`; false when the file cannot be read.
inline bool readTrainingLevel(int n, std::string& text) {
    std::ifstream in(dataFolder() / ("training" + std::to_string(n) + ".txt"));
    if (!in) {
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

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

// A 40 x 40 floor, one member in a corner and `guards` guards standing without paths:
// spread three cells apart, or all started on one spot (as a level file may place them).
inline std::string guardCrowd(int guards, bool stacked) {
    level::MapStruct m;
    for (int x = 0; x < 40; ++x) {
        for (int z = 0; z < 40; ++z) {
            m.staticBLocks.push_back({10 + x, 0, 10 + z});
        }
    }
    m.players.push_back({12, 1, 12});
    for (int i = 0; i < guards; ++i) {
        const int column = i % 10;
        const int row = i / 10;
        const float x = stacked ? 30.0f : static_cast<float>(15 + 3 * column);
        const float z = stacked ? 30.0f : static_cast<float>(15 + 3 * row);
        m.guards.push_back({x, 1.0f, z, 0.0f, static_cast<float>(i % 6)});
    }
    return level::writeMapStruct(m);
}

// A data folder of its own under the system's temporary folder, holding one level as
// "training0.txt"; removed with its contents when the object goes.
class TempLevelFolder {
public:
    explicit TempLevelFolder(const std::string& levelText)
        : path_(std::filesystem::temp_directory_path() /
                ("lowlight-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count_++))) {
        std::filesystem::create_directories(path_);
        std::ofstream(path_ / "training0.txt") << levelText;
    }
    ~TempLevelFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempLevelFolder(const TempLevelFolder&) = delete;
    TempLevelFolder& operator=(const TempLevelFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

// A fresh world with a level loader equipped and awake, ready for `mapData` and
// `continueLoadingMap`; `loader` is set to it.
inline std::unique_ptr<engine::World> loaderWorld(level::MapMakerWFC** loader) {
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
