/*
 * Finds the settings file for a run and reads it over the defaults. `chooseSettings` picks the
 * path, from the option or the environment, and `readSettingsFile` loads it; trouble with the file
 * goes to the debug log and does not stop the run.
 */
#include "app/SettingsFile.h"

#include <cstdlib>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace app {
namespace fs = std::filesystem;

namespace {
// A settings file is a few lines; anything much larger is not one.
constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024;
}  // namespace

std::optional<fs::path> userSettingsFile(const char* xdgConfigHome, const char* home) {
    // The XDG rule: a relative XDG_CONFIG_HOME is to be ignored.
    if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute()) {
        return fs::path(xdgConfigHome) / "lowlight" / "settings.json";
    }
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".config" / "lowlight" / "settings.json";
    }
    return std::nullopt;
}

game::Settings readSettingsFile(const fs::path& file) {
    game::Settings settings;
    std::error_code ec;
    // With `ec` passed, a failed lookup answers false instead of throwing, and is treated as a
    // missing file.
    if (!fs::exists(file, ec)) {
        engine::debugLog("settings: no file at " + file.string() + " yet; using the defaults");
        return settings;
    }
    std::string why;
    const auto text = engine::Files::readText(file, &why, kMaxSettingsBytes);
    if (!text) {
        engine::debugLog("settings: " + why + "; using the defaults");
        return settings;
    }
    std::vector<std::string> problems;
    if (!game::readSettings(*text, settings, problems)) {
        // `front()` relies on `readSettings` listing at least one problem whenever it returns
        // false.
        engine::debugLog("settings: " + file.string() + ": " + problems.front() +
                         "; using the defaults");
        return settings;
    }
    for (const std::string& problem : problems) {
        engine::debugLog("settings: " + file.string() + ": " + problem + "; keeping the default");
    }
    return settings;
}

SettingsChoice chooseSettings(const std::optional<std::string>& option, bool repeatable) {
    std::optional<fs::path> file;
    if (option) {
        file = fs::path(*option);
    } else if (!repeatable) {
        file = userSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    }
    if (!file) {
        return {};
    }
    // The path is kept even when nothing could be read from it, so changes still have a place to
    // go.
    return {readSettingsFile(*file), file};
}

}  // namespace app
