#include "game/Settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

void readVolume(const Json& root, const char* key, float& value,
                std::vector<std::string>& problems) {
    if (!root.contains(key)) {
        return;
    }
    const Json& v = root[key];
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
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 2) {
        problems.push_back("textSize: " + v.dump() + " is not 0, 1 or 2");
        return;
    }
    value = v.get<int>();
}

}  // namespace

bool readSettings(std::string_view text, Settings& out, std::vector<std::string>& problems) {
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
    return true;
}

std::string writeSettings(const Settings& s) {
    nlohmann::ordered_json root;
    root["musicVolume"] = s.musicVolume;
    root["effectsVolume"] = s.effectsVolume;
    root["fullscreen"] = s.fullscreen;
    root["textSize"] = s.textSize;
    root["colourMarks"] = s.colourMarks;
    return root.dump(2) + "\n";
}

}  // namespace game
