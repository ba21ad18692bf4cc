#pragma once
// The player's settings while the game runs: what the Options panel shows and changes, and
// what the mix, the UI, the colour marks and the window follow.

#include <filesystem>
#include <optional>

#include "game/Settings.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

/// A service of the world (`world.service<SettingsStore>()`). It starts with the defaults,
/// which is what a run that must repeat itself (headless, --input, --record) keeps unless it
/// is given --settings.
class SettingsStore {
public:
    explicit SettingsStore(engine::World& world);

    const Settings& current() const { return current_; }
    /// The file changes are written to; none keeps them for this run only.
    void keepIn(std::optional<std::filesystem::path> file) { file_ = std::move(file); }
    const std::optional<std::filesystem::path>& file() const { return file_; }

    /// Settings read at the start: applied, not written back.
    void start(const Settings& settings);
    /// A change from the Options panel: applied at once and written to the file, if the run
    /// keeps one (a write that fails is logged; the change still holds for the run).
    void change(const Settings& settings);
    /// A training level was won: it joins the levels won, kept as any change is.
    void levelWon(int level) { change(current_.withLevelWon(level)); }

private:
    void apply();

    engine::World& world_;
    Settings current_;
    std::optional<std::filesystem::path> file_;
};

}  // namespace game
