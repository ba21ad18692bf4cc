/*
 * Holds the run's current settings and pushes them out to the audio mix, the UI text size and the
 * window. start and change both replace current_ before calling apply, which reads only from it;
 * change alone goes on to the file.
 */
#include "game/SettingsStore.h"

#include <string>

#include "engine/Application.h"
#include "engine/AudioMix.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/UiTextSize.h"
#include "engine/World.h"

namespace game {

SettingsStore::SettingsStore(engine::World& world) : world_(world) {
    apply();
}

void SettingsStore::start(const Settings& settings) {
    current_ = settings;
    apply();
}

void SettingsStore::change(const Settings& settings) {
    // Equal settings end here, so winning a level already won writes no file.
    if (settings == current_) {
        return;
    }
    current_ = settings;
    apply();
    if (!file_) {
        return;
    }
    std::error_code ec;
    // ec is left unread: writeText's result alone decides whether a failure is logged.
    std::filesystem::create_directories(file_->parent_path(), ec);
    std::string error;
    if (!engine::Files::writeText(*file_, writeSettings(current_), &error)) {
        engine::debugLog("settings: not kept: " + error);
    }
}

void SettingsStore::apply() {
    auto& mix = world_.service<engine::AudioMix>();
    mix.setGain(engine::AudioGroup::Music, current_.musicVolume);
    mix.setGain(engine::AudioGroup::Effects, current_.effectsVolume);
    world_.service<engine::UiTextSize>().factor = current_.textScale();
    // The window follows at the end of its frame; a headless run has none to change.
    world_.application().fullScreen = current_.fullscreen;
}

}  // namespace game
