// Fuzz target: the bytes of one level file. Each input goes through what
// `lowlight --check-level` runs, and a level it accepts is then built in a world of the game's
// scenes as the level menu would start it, and played for a few frames: whatever the checker
// lets through must build and run without a fault.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/LevelFileCheck.h"
#include "templates/GameScenes.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60.0;
// As many frames as the fixture levels of the tests get to start, then two of play.
constexpr int kFramesToStart = 10;
constexpr int kFramesOfPlay = 2;

// The data folder the built levels are read from: this process's own, holding the level
// under test as training0.txt and the game's audio beside it.
class FuzzDataFolder {
public:
    FuzzDataFolder()
        : path_(fs::temp_directory_path() / ("lowlight-fuzz-level-" + std::to_string(::getpid()))) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
        fs::create_directory_symlink(fs::path(LOWLIGHT_SOURCE_DATA) / "audio", path_ / "audio");
    }
    ~FuzzDataFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    FuzzDataFolder(const FuzzDataFolder&) = delete;
    FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;

    const fs::path& path() const { return path_; }
    void writeLevel(std::string_view text) const {
        std::ofstream out(path_ / "training0.txt", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            std::abort();  // the harness itself is broken: no finding is worth anything
        }
    }

private:
    fs::path path_;
};

// The level, started as its menu button would start it, then a few frames of play.
void buildAndPlay(std::string_view text) {
    static const FuzzDataFolder data;
    data.writeLevel(text);
    engine::World world;
    templates::registerGameScenes(world.scenes());
    world.files().setDataFolder(data.path());
    game::InGameManager* hub = game::InGameManager::GetInstance(world);
    hub->loadTrainingLevel(0);
    for (int i = 0; i < kFramesToStart && !hub->gameStarted(); ++i) {
        world.runFrame(kDt);
    }
    if (!hub->gameStarted()) {
        return;  // a level without a squad, say: the game waits on it as it would
    }
    for (int i = 0; i < kFramesOfPlay; ++i) {
        world.runFrame(kDt);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    level::MapStruct level;
    std::string error;
    if (!level::checkLevelText(text, level, error)) {
        if (error.empty()) {
            std::abort();  // a refusal must say why
        }
        return 0;
    }
    buildAndPlay(text);
    return 0;
}
