#pragma once
// The Options panel, reached from the main menu and from the pause panel: music and effects
// volume, the text size, fullscreen, colour marks, and a page listing the controls.

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class UiButton;
class UiSlider;
}  // namespace engine

namespace game {
struct Settings;
}  // namespace game

namespace ui {

/// Every change goes to the world's SettingsStore at once (and so to the player's file),
/// and the panel shows what the store holds: the sliders' values, which text size is
/// chosen, and On or Off on the two switches.
class OptionsMenu : public engine::Component {
public:
    OptionsMenu();

    /// Designer-set: the panel, its controls page, and the controls that show the settings.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::GameObject> controlsPage;
    engine::Handle<engine::UiSlider> musicSlider;
    engine::Handle<engine::UiSlider> effectsSlider;
    engine::Handle<engine::UiButton> textSizeButtons[3];
    engine::Handle<engine::UiButton> fullscreenButton;
    engine::Handle<engine::UiButton> colourMarksButton;
    /// Opened from the pause panel: the level resuming (the pause key) closes it too.
    bool closeOnResume = false;

    bool isOpen() const;
    /// Handlers "Open" and "Close" (the panel's Back button).
    void open();
    void close();
    /// Handlers "Controls" and "ControlsBack": the page of keys, pad buttons and touch.
    void showControls(bool shown);
    /// Handlers "TextSmall", "TextMedium", "TextLarge".
    void setTextSize(int size);
    /// Handlers "Fullscreen" and "ColourMarks": each press switches it.
    void toggleFullscreen();
    void toggleColourMarks();
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

protected:
    void onGui() override;

private:
    void change(const std::function<void(game::Settings&)>& edit);
    void show();
};

}  // namespace ui
