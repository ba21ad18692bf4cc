#pragma once
// What the player chooses in the Options panel, and its file: settings.json in the user's
// config folder (`$XDG_CONFIG_HOME/lowlight/`, else `~/.config/lowlight/`).

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The three text sizes: the UI's text is drawn at this share of its designed size (a larger
/// one as far as its element has room: engine::UiTextSize).
inline constexpr float kTextSizeScales[] = {0.85f, 1.0f, 1.2f};
inline constexpr const char* kTextSizeNames[] = {"Small", "Medium", "Large"};

struct Settings {
    float musicVolume = 1.0f;    ///< 0..1
    float effectsVolume = 1.0f;  ///< 0..1
    bool fullscreen = false;     ///< windowed runs only
    int textSize = 1;            ///< 0 small, 1 medium (the designed size), 2 large
    /// A letter on each guard's cap and laser gate's post naming its colour.
    bool colourMarks = false;
    /// The training levels won so far, each once, in ascending order; the main menu marks
    /// their buttons.
    std::vector<int> levelsWon;

    bool won(int level) const;
    /// These settings with `level` (a training level's number) among the levels won.
    Settings withLevelWon(int level) const;

    /// The text's share of its designed size; a textSize out of range counts as medium.
    float textScale() const {
        return textSize >= 0 && textSize <= 2 ? kTextSizeScales[textSize] : 1.0f;
    }
    friend bool operator==(const Settings&, const Settings&) = default;
};

/// Reads a settings file's text over `out`'s values: keys left out keep them, unknown keys
/// are passed over, and a value of the wrong type or out of its range keeps the value
/// before it and adds a line to `problems` ("textSize: 7 is not 0, 1 or 2"; a levelsWon
/// with an entry that is no training level's number names that entry). False, with
/// `out` untouched and the reason in `problems`, when the text is not a JSON object.
bool readSettings(std::string_view text, Settings& out, std::vector<std::string>& problems);
/// The settings as a small JSON object, one key a line; readSettings gives them back.
std::string writeSettings(const Settings& settings);

}  // namespace game
