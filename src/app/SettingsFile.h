#pragma once
// Where the player's settings are kept, and reading them at the start of a run.

#include <filesystem>
#include <optional>
#include <string>

#include "game/Settings.h"

namespace app {

/// settings.json in the user's config folder: `$XDG_CONFIG_HOME/lowlight/` when that is an
/// absolute path, else `$HOME/.config/lowlight/`; nullopt when neither is set.
std::optional<std::filesystem::path> userSettingsFile(const char* xdgConfigHome, const char* home);

/// The settings in `file` over the defaults. A missing file, one that cannot be read or is
/// not a JSON object gives the defaults; each value that cannot be taken keeps its default.
/// Either way one line in the debug log says so ("settings: ...: not valid JSON; using the
/// defaults"); the game runs on.
game::Settings readSettingsFile(const std::filesystem::path& file);

/// Which settings a run uses and where it keeps changes: --settings FILE when given; else,
/// for a run that must repeat itself (headless, --input, --record), the defaults kept
/// nowhere; else the user's file.
struct SettingsChoice {
    game::Settings settings;
    std::optional<std::filesystem::path> file;
};
SettingsChoice chooseSettings(const std::optional<std::string>& option, bool repeatable);

}  // namespace app
