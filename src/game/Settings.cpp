/*
 * Turns settings into JSON text and back, treating each key by itself so that one bad value costs
 * only that value. readSettings parses the text and passes the root to a reader for each key; a
 * reader leaves its target alone when the key is missing or fails its check. The won levels stay
 * sorted and free of duplicates because withLevelWon does the inserting, for file input as for a
 * new win, and won() relies on that order.
 */
#include "game/Settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/TrainingLevels.h"

namespace game {
namespace {

using Json = nlohmann::json;

void readVolume(const Json& root, const char* key, float& value,
                std::vector<std::string>& problems) {
    if (!root.contains(key)) {
        return;
    }
    const Json& v = root[key];
    // is_number comes first because get<double> throws on a string or a list; both 0 and 1 are
    // accepted.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0 ||
        v.get<double>() > 1.0) {
        problems.push_back(std::string(key) + ": " + v.dump() + " is not a volume from 0 to 1");
        return;
    }
    value = v.get<float>();
}

void readFlag(const Json& root, const char* key, bool& value, std::vector<std::string>& problems) {
    if (!root.contains(key)) {
        return;
    }
    const Json& v = root[key];
    if (!v.is_boolean()) {
        problems.push_back(std::string(key) + ": " + v.dump() + " is not true or false");
        return;
    }
    value = v.get<bool>();
}

void readTextSize(const Json& root, int& value, std::vector<std::string>& problems) {
    if (!root.contains("textSize")) {
        return;
    }
    const Json& v = root["textSize"];
    // Compared as 64 bits so that 4294967297 is refused instead of narrowing to 1; 1.0 is refused
    // too, since JSON parsing stores it as a float.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 2) {
        problems.push_back("textSize: " + v.dump() + " is not 0, 1 or 2");
        return;
    }
    value = v.get<int>();
}

// Like any other value, a list that cannot be taken whole keeps its default: the game
// writes it itself, so a bad entry means the file was edited or damaged.
void readLevelsWon(const Json& root, std::vector<int>& value, std::vector<std::string>& problems) {
    if (!root.contains("levelsWon")) {
        return;
    }
    const Json& v = root["levelsWon"];
    if (!v.is_array()) {
        problems.push_back("levelsWon: " + v.dump() + " is not a list of level numbers");
        return;
    }
    // Collected in a scratch Settings, so a bad entry halfway returns with value untouched; [3, 1,
    // 3] comes out as {1, 3}.
    Settings read;
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& entry = v[i];
        if (!entry.is_number_integer() || !isTrainingLevelIndex(entry.get<std::int64_t>())) {
            problems.push_back("levelsWon[" + std::to_string(i) + "]: " + entry.dump() +
                               " is not a level from 0 to " +
                               std::to_string(kTrainingLevelCount - 1));
            return;
        }
        read = read.withLevelWon(entry.get<int>());
    }
    value = read.levelsWon;
}

}  // namespace

bool Settings::won(int level) const {
    return std::binary_search(levelsWon.begin(), levelsWon.end(), level);
}

Settings Settings::withLevelWon(int level) const {
    Settings s = *this;
    if (!won(level)) {
        // lower_bound finds the slot that keeps the order: 3 goes into {0, 2, 5} before the 5.
        s.levelsWon.insert(std::lower_bound(s.levelsWon.begin(), s.levelsWon.end(), level), level);
    }
    return s;
}

bool readSettings(std::string_view text, Settings& out, std::vector<std::string>& problems) {
    // With exceptions off, broken text gives a discarded value, and the return below comes before
    // any write to out.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.emplace_back(root.is_discarded() ? "not valid JSON" : "not a JSON object");
        return false;
    }
    readVolume(root, "musicVolume", out.musicVolume, problems);
    readVolume(root, "effectsVolume", out.effectsVolume, problems);
    readFlag(root, "fullscreen", out.fullscreen, problems);
    readTextSize(root, out.textSize, problems);
    readFlag(root, "colourMarks", out.colourMarks, problems);
    readLevelsWon(root, out.levelsWon, problems);
    return true;
}

std::string writeSettings(const Settings& s) {
    // ordered_json keeps the keys in the order written here, where plain json would sort them by
    // name.
    nlohmann::ordered_json root;
    root["musicVolume"] = s.musicVolume;
    root["effectsVolume"] = s.effectsVolume;
    root["fullscreen"] = s.fullscreen;
    root["textSize"] = s.textSize;
    root["colourMarks"] = s.colourMarks;
    root["levelsWon"] = s.levelsWon;
    return root.dump(2) + "\n";
}

}  // namespace game
