#include "ui/OptionsMenu.h"

#include "engine/UiButton.h"
#include "engine/UiSlider.h"
#include "engine/World.h"
#include "game/LevelHold.h"
#include "game/SettingsStore.h"

namespace ui {
namespace {

const char* onOff(bool on) {
    return on ? "On" : "Off";
}

// The chosen text size stands out in the accent colour, the others in the panel's own.
constexpr engine::Vec4 kChosenColor{0.85f, 0.62f, 0.20f, 1.0f};
constexpr engine::Vec4 kChosenLabel{0.08f, 0.08f, 0.10f, 1.0f};
constexpr engine::Vec4 kButtonColor{0.17f, 0.20f, 0.26f, 0.96f};
constexpr engine::Vec4 kButtonLabel{0.96f, 0.96f, 0.94f, 1.0f};

}  // namespace

OptionsMenu::OptionsMenu() {
    registerUiHandler("Open", [this] { open(); });
    registerUiHandler("Close", [this] { close(); });
    registerUiHandler("Controls", [this] { showControls(true); });
    registerUiHandler("ControlsBack", [this] { showControls(false); });
    registerUiHandler("TextSmall", [this] { setTextSize(0); });
    registerUiHandler("TextMedium", [this] { setTextSize(1); });
    registerUiHandler("TextLarge", [this] { setTextSize(2); });
    registerUiHandler("Fullscreen", [this] { toggleFullscreen(); });
    registerUiHandler("ColourMarks", [this] { toggleColourMarks(); });
}

bool OptionsMenu::isOpen() const {
    return panel && panel->activeSelf();
}

void OptionsMenu::open() {
    if (panel) {
        panel->setActive(true);
    }
    showControls(false);
    show();
}

void OptionsMenu::close() {
    showControls(false);
    if (panel) {
        panel->setActive(false);
    }
}

void OptionsMenu::showControls(bool shown) {
    if (controlsPage) {
        controlsPage->setActive(shown);
    }
}

void OptionsMenu::setTextSize(int size) {
    change([size](game::Settings& s) { s.textSize = size; });
}

void OptionsMenu::toggleFullscreen() {
    change([](game::Settings& s) { s.fullscreen = !s.fullscreen; });
}

void OptionsMenu::toggleColourMarks() {
    change([](game::Settings& s) { s.colourMarks = !s.colourMarks; });
}

void OptionsMenu::setMusicVolume(float volume) {
    change([volume](game::Settings& s) { s.musicVolume = volume; });
}

void OptionsMenu::setEffectsVolume(float volume) {
    change([volume](game::Settings& s) { s.effectsVolume = volume; });
}

void OptionsMenu::change(const std::function<void(game::Settings&)>& edit) {
    auto& store = world().service<game::SettingsStore>();
    game::Settings s = store.current();
    edit(s);
    store.change(s);
    show();
}

// The panel follows the store, so a change made elsewhere (another panel, the file read at
// the start) shows as soon as the panel is up.
void OptionsMenu::onGui() {
    // The pause, not the world's stillness: resumed over a tutorial page, the level is
    // still held, and the panel must go with the pause panel all the same.
    if (isOpen() && closeOnResume &&
        !world().service<game::LevelHold>().holds(game::LevelHold::Reason::Pause)) {
        close();
    }
    if (isOpen()) {
        show();
    }
}

void OptionsMenu::show() {
    const game::Settings& s = world().service<game::SettingsStore>().current();
    // Set directly, not through setValue: showing the value must not count as a change.
    if (musicSlider) {
        musicSlider->value = s.musicVolume;
    }
    if (effectsSlider) {
        effectsSlider->value = s.effectsVolume;
    }
    for (int i = 0; i < 3; ++i) {
        if (engine::UiButton* b = textSizeButtons[i].get()) {
            b->color = i == s.textSize ? kChosenColor : kButtonColor;
            b->labelColor = i == s.textSize ? kChosenLabel : kButtonLabel;
        }
    }
    if (fullscreenButton) {
        fullscreenButton->label = std::string("Fullscreen: ") + onOff(s.fullscreen);
    }
    if (colourMarksButton) {
        colourMarksButton->label = std::string("Colour marks: ") + onOff(s.colourMarks);
    }
}

}  // namespace ui
