// Fuzz target: the bytes of one level file. Each input goes through what
// `lowlight --check-level` runs, and a level it accepts is then built in a world of the game's
// scenes as the level menu would start it, and played for a few hundred frames with random
// input seeded from the input's bytes: walking, crouching, climbing, weapons, member
// switches, the switch and gate buttons, pauses and retries. Platforms travel, gates and
// cameras sweep and guards patrol over that time; whatever the checker lets through must
// build and run without a fault, and keep every member, guard and platform at a position
// that is a number.

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzPlay.h"
#include "characters/Player.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "level/LevelFileCheck.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "templates/GameScenes.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60.0;
// As many frames as the fixture levels of the tests get to start, then five seconds of
// play: long enough for a platform to cross a few cells and a camera to sweep, short
// enough for a few executions a second under the sanitizers.
constexpr int kFramesToStart = 10;
constexpr int kFramesOfPlay = 300;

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

// The control panel's buttons a player may press anywhere in a level; a press that does not
// apply where the member stands is taken as any other.
constexpr std::array<const char*, 16> kPanel{
    "Level/Panel/NextWeapon",
    "Level/Panel/RunWalk",
    "Level/Panel/MakeNoise",
    "Level/DangerView",
    "Level/Panel/ClimbGroup/Buttons/Climb",
    "Level/Panel/GunPointGroup/Buttons/Stop",
    "Level/Panel/GunPointGroup/Buttons/Left",
    "Level/Panel/GunPointGroup/Buttons/Right",
    "Level/Panel/LaserGroup/Buttons/Close",
    "Level/Panel/SwitchGroup/Buttons/On",
    "Level/Panel/SwitchGroup/Buttons/Off",
    "Level/Panel/SwitchGroup/Buttons/ToStart",
    "Level/Panel/SwitchGroup/Buttons/ToEnd",
    "Level/CameraPanel/TurnLeft",
    "Level/RetryDialog/Retry",
    "Level/Pause",
};
constexpr std::array<const char*, 2> kAfterPause{"Level/PausePanel/Panel/Resume",
                                                 "Level/PausePanel/Panel/Retry"};

// One frame's worth of random play: the axes held until changed, presses that last a frame
// (the keys and buttons go up again in the next one, as a tap would), a button of the panel
// now and then, and a pause answered by Resume or Retry a few frames later.
class RandomPlayer {
public:
    explicit RandomPlayer(std::string_view bytes) : rng_(bytes) {}

    void write(engine::Input& in) {
        if (rng_.oneIn(20)) {
            in.setAxis(engine::Input::kAxes[static_cast<size_t>(rng_.below(2))], rng_.axis());
        }
        for (const std::string_view name : engine::Input::kButtons) {
            in.setButton(name, rng_.oneIn(40));
        }
        for (const std::string_view name : engine::Input::kKeys) {
            // Escape and Pause would leave the level paused: the panel's pause is answered.
            const bool pauses = name == "Escape" || name == "Pause";
            in.setKey(name, !pauses && rng_.oneIn(90));
        }
        if (pauseAnswerIn_ > 0 && --pauseAnswerIn_ == 0) {
            in.queueUiAction({kAfterPause[static_cast<size_t>(rng_.below(2))]});
        } else if (rng_.oneIn(12)) {
            const char* button = kPanel[static_cast<size_t>(rng_.below(kPanel.size()))];
            if (std::string_view(button) == "Level/Pause") {
                pauseAnswerIn_ = 1 + rng_.below(10);
            }
            in.queueUiAction({button});
        }
    }

private:
    fuzz::FuzzRandom rng_;
    int pauseAnswerIn_ = 0;
};

void requirePositionsFinite(const game::InGameManager& hub) {
    for (const auto& p : hub.allPlayer()) {
        if (p) {
            fuzz::requireFinite(p->transform().position());
        }
    }
    for (const auto& g : hub.allEvilGard()) {
        if (g) {
            fuzz::requireFinite(g->transform().position());
        }
    }
    for (const auto& platform : hub.platforms) {
        if (platform) {
            fuzz::requireFinite(platform->transform().position());
        }
    }
}

// The level, started as its menu button would start it, then played at random.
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
    fuzz::frameWithInput(
        world, kDt, [](engine::Input& in) { in.queueUiAction({"Level/Tutorial/Level0/Close"}); });
    RandomPlayer player(text);
    for (int i = 0; i < kFramesOfPlay; ++i) {
        fuzz::frameWithInput(world, kDt, [&](engine::Input& in) { player.write(in); });
        requirePositionsFinite(*hub);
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
