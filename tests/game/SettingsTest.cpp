// The player's settings: the file's text, where it lives, how a run chooses it, and what a
// change reaches (the mix, the text size, the window, the file).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/SettingsFile.h"
#include "engine/Application.h"
#include "engine/AudioMix.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/UiTextSize.h"
#include "engine/World.h"
#include "game/Settings.h"
#include "game/SettingsStore.h"

namespace {

using game::Settings;
using testing_support::TempDir;

struct LogLines final : engine::LogSink {
    LogLines() { engine::Log::addSink(this); }
    ~LogLines() override { engine::Log::removeSink(this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    void write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Settings, WrittenSettingsReadBackEqual) {
    Settings s;
    s.musicVolume = 0.25f;
    s.effectsVolume = 0.0f;
    s.fullscreen = true;
    s.textSize = 2;
    s.colourMarks = true;
    s.levelsWon = {0, 1, 3};
    Settings back;
    std::vector<std::string> problems;
    ASSERT_TRUE(game::readSettings(game::writeSettings(s), back, problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back, s);
    // The defaults are the designed game: full volume, medium text, no marks, a window.
    EXPECT_EQ(Settings{}.musicVolume, 1.0f);
    EXPECT_EQ(Settings{}.textSize, 1);
    EXPECT_FALSE(Settings{}.colourMarks);
    EXPECT_FALSE(Settings{}.fullscreen);
}

// A value that cannot be taken keeps what was there and is named; the others are taken.
TEST(Settings, AValueThatCannotBeTakenKeepsItsDefaultAndIsNamed) {
    struct Case {
        const char* text;
        const char* problem;  // "" for none
    };
    const Case cases[] = {
        {R"({"musicVolume": 1.01, "colourMarks": true})", "musicVolume: 1.01 is not a volume"},
        {R"({"effectsVolume": -0.01, "colourMarks": true})", "effectsVolume: -0.01 is not"},
        {R"({"musicVolume": "loud", "colourMarks": true})", "musicVolume: \"loud\" is not"},
        {R"({"textSize": 3, "colourMarks": true})", "textSize: 3 is not 0, 1 or 2"},
        {R"({"textSize": -1, "colourMarks": true})", "textSize: -1 is not 0, 1 or 2"},
        {R"({"textSize": 1.5, "colourMarks": true})", "textSize: 1.5 is not 0, 1 or 2"},
        {R"({"fullscreen": 1, "colourMarks": true})", "fullscreen: 1 is not true or false"},
        {R"({"future": [1, 2], "colourMarks": true})", ""},
        {R"({"musicVolume": 0, "effectsVolume": 1, "textSize": 0, "colourMarks": true})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s;
        std::vector<std::string> problems;
        ASSERT_TRUE(game::readSettings(c.text, s, problems));
        EXPECT_TRUE(s.colourMarks);  // the good value beside the bad one is taken
        if (*c.problem == '\0') {
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
            EXPECT_EQ(s.musicVolume, 1.0f);
            EXPECT_EQ(s.effectsVolume, 1.0f);
            EXPECT_EQ(s.textSize, 1);
            EXPECT_FALSE(s.fullscreen);
        }
    }
}

// The levels won: each training level's number once, in order; a list that cannot be taken
// whole is named and keeps the list before it.
TEST(Settings, TheLevelsWonAreWholeLevelNumbersFromZeroToSix) {
    struct Case {
        const char* text;
        std::vector<int> levels;
        const char* problem;  // "" for none
    };
    const std::vector<int> before{5};
    const Case cases[] = {
        {R"({"levelsWon": [0, 6]})", {0, 6}, ""},
        {R"({"levelsWon": [6, 0, 6, 2]})", {0, 2, 6}, ""},
        {R"({"levelsWon": []})", {}, ""},
        {R"({"levelsWon": [0, 7]})", before, "levelsWon[1]: 7 is not a level from 0 to 6"},
        {R"({"levelsWon": [-1]})", before, "levelsWon[0]: -1 is not a level from 0 to 6"},
        {R"({"levelsWon": [1.5]})", before, "levelsWon[0]: 1.5 is not a level"},
        {R"({"levelsWon": ["2"]})", before, "levelsWon[0]: \"2\" is not a level"},
        {R"({"levelsWon": [18446744073709551615]})", before, "levelsWon[0]: 18446744073709551615"},
        {R"({"levelsWon": 3})", before, "levelsWon: 3 is not a list of level numbers"},
        {R"({"levelsWon": {"0": true}})", before, "levelsWon: {\"0\":true} is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s;
        s.levelsWon = before;
        std::vector<std::string> problems;
        ASSERT_TRUE(game::readSettings(c.text, s, problems));
        EXPECT_EQ(s.levelsWon, c.levels);
        if (*c.problem == '\0') {
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        }
    }
    // A level won joins the list once, in its place.
    Settings s;
    s = s.withLevelWon(3).withLevelWon(1).withLevelWon(3);
    EXPECT_EQ(s.levelsWon, (std::vector<int>{1, 3}));
    EXPECT_TRUE(s.won(1));
    EXPECT_FALSE(s.won(2));
}

// A broken list in the player's file: the game starts with the rest of his settings and
// no level won, and the log says which entry.
TEST(SettingsFile, ABrokenListOfLevelsWonIsIgnoredWithALine) {
    TempDir dir("settings-won");
    writeFile(dir.path() / "won.json", R"({"musicVolume": 0.5, "levelsWon": [1, 9]})");
    LogLines log;
    const Settings read = app::readSettingsFile(dir.path() / "won.json");
    EXPECT_EQ(read.musicVolume, 0.5f);
    EXPECT_TRUE(read.levelsWon.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("levelsWon[1]: 9 is not a level from 0 to 6"), std::string::npos)
        << log.lines[0];
}

TEST(SettingsFile, LivesInTheConfigFolderOfTheXdgRules) {
    using std::filesystem::path;
    EXPECT_EQ(app::userSettingsFile("/cfg", "/home/p"), path("/cfg/lowlight/settings.json"));
    // A relative XDG_CONFIG_HOME is to be ignored.
    EXPECT_EQ(app::userSettingsFile("cfg", "/home/p"),
              path("/home/p/.config/lowlight/settings.json"));
    EXPECT_EQ(app::userSettingsFile(nullptr, "/home/p"),
              path("/home/p/.config/lowlight/settings.json"));
    EXPECT_EQ(app::userSettingsFile(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(app::userSettingsFile(nullptr, ""), std::nullopt);
}

// Whatever the file holds, the game starts: with the defaults and a line that says why.
TEST(SettingsFile, AMissingOrBrokenFileGivesTheDefaultsAndALine) {
    TempDir dir("settings");
    writeFile(dir.path() / "broken.json", "{\"musicVolume\": 0.5,");
    writeFile(dir.path() / "list.json", "[0.5]");
    writeFile(dir.path() / "empty.json", "");
    std::filesystem::create_directory(dir.path() / "folder.json");
    writeFile(dir.path() / "big.json", std::string(std::size_t{70} * 1024, ' ') + "{}");
    const char* const files[] = {"missing.json", "broken.json", "list.json",
                                 "empty.json",   "folder.json", "big.json"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        LogLines log;
        EXPECT_EQ(app::readSettingsFile(dir.path() / name), Settings{});
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("using the defaults"), std::string::npos) << log.lines[0];
    }
    writeFile(dir.path() / "half.json", R"({"musicVolume": 0.5, "textSize": 9})");
    LogLines log;
    const Settings half = app::readSettingsFile(dir.path() / "half.json");
    EXPECT_EQ(half.musicVolume, 0.5f);
    EXPECT_EQ(half.textSize, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("textSize: 9"), std::string::npos) << log.lines[0];
}

// A run that must come out the same every time never reads the player's file; --settings
// is the only way to give it one.
TEST(SettingsFile, ARepeatableRunTakesTheDefaultsUnlessItIsGivenAFile) {
    TempDir config("xdg");
    std::filesystem::create_directories(config.path() / "lowlight");
    writeFile(config.path() / "lowlight" / "settings.json", R"({"textSize": 2})");
    writeFile(config.path() / "mine.json", R"({"textSize": 0})");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);

    const app::SettingsChoice played = app::chooseSettings(std::nullopt, false);
    EXPECT_EQ(played.settings.textSize, 2);
    EXPECT_EQ(played.file, config.path() / "lowlight" / "settings.json");
    const app::SettingsChoice repeatable = app::chooseSettings(std::nullopt, true);
    EXPECT_EQ(repeatable.settings, Settings{});
    EXPECT_EQ(repeatable.file, std::nullopt);
    const std::string mine = (config.path() / "mine.json").string();
    EXPECT_EQ(app::chooseSettings(mine, true).settings.textSize, 0);
    EXPECT_EQ(app::chooseSettings(mine, true).file, config.path() / "mine.json");

    if (old != nullptr) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

TEST(SettingsStore, AChangeReachesTheMixTheTextTheWindowAndTheFile) {
    TempDir dir("store");
    engine::World world;
    auto& store = world.service<game::SettingsStore>();
    const auto file = dir.path() / "lowlight" / "settings.json";
    store.keepIn(file);
    Settings s;
    s.musicVolume = 0.5f;
    s.effectsVolume = 0.25f;
    s.textSize = 0;
    s.fullscreen = true;
    store.change(s);
    EXPECT_EQ(world.service<engine::AudioMix>().gain(engine::AudioGroup::Music), 0.5f);
    EXPECT_EQ(world.service<engine::AudioMix>().gain(engine::AudioGroup::Effects), 0.25f);
    EXPECT_EQ(world.service<engine::UiTextSize>().factor, 0.85f);
    EXPECT_TRUE(world.application().fullScreen);
    // Written whole, through a temporary file, into a folder made for it.
    const auto text = engine::Files::readText(file);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, game::writeSettings(s));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

    // Kept nowhere: the change holds for the run and touches no file.
    engine::World other;
    auto& loose = other.service<game::SettingsStore>();
    loose.change(s);
    EXPECT_EQ(loose.current(), s);
    EXPECT_EQ(other.service<engine::UiTextSize>().factor, 0.85f);
}

}  // namespace
