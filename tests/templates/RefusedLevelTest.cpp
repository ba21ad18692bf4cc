// A level that cannot start, because its file cannot be read or because it is refused,
// says so on its loading panel: what went wrong and why, inside the window both ways up,
// over a way back to the menu that Escape and a script's press both take. A headless run
// of it ends at once, failing, with the same words on stderr and in its trace.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Files.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "templates/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using engine::ScreenRect;
using engine::Vec2;
using testing_support::kDt;

// Takes level files that are missing or unacceptable through the game in two ways: inside a world
// stepped frame by frame, and as a separate headless process started through the shell. One table
// of cases feeds both, and each case is put on disk just before it is used. The fixture loads the
// level and runs ten frames, so its tests begin with the refusal already on the loading panel.
// From there they check the panel's words and layout, or leave for the menu by key or by button
// path.
struct Broken {
    const char* name;
    const char* text;      // training0.txt, or null for none at all
    const char* headline;  // the panel's first line
    const char* why;       // what its reason line says, in part
};

// Forty brackets open and forty close, so the text is balanced and only its depth is at issue. It
// must stay above the table below, which keeps a pointer into this string and is initialised after
// it.
const std::string kDeep = "{\"tips\": " + std::string(40, '[') + std::string(40, ']') + "}";

// The reasons are matched as substrings, so each holds just enough to tell its case apart. In the
// third case 900 is the first number of the first guard, hence guards[0][0].
const std::vector<Broken> kBroken{
    {"InvalidUtf8", "{\"tips\": \"caf\xff\xfe\", \"players\": [[3, 1, 3]]}",
     "Cannot play training0.txt", "ill-formed UTF-8"},
    {"DeepNesting", kDeep.c_str(), "Cannot play training0.txt", "nested deeper than"},
    {"GuardOutsideTheGrid", R"({"players": [[3, 1, 3]], "guards": [[900, 1, 3, 90, 1]]})",
     "Cannot play training0.txt", "guards[0][0]: x 900 is outside the grid"},
    {"NoFile", nullptr, "Cannot read training0.txt", "training0.txt: No such file or directory"},
};

void writeLevel(const fs::path& folder, const Broken& b) {
    // A null text leaves the folder without the file, which is the missing-file case itself. The
    // stream is a temporary, closed at the end of its statement, so the bytes are written out
    // before a level is loaded.
    if (b.text != nullptr) {
        std::ofstream(folder / "training0.txt", std::ios::binary) << b.text;
    }
}

class RefusedLevel : public testing::TestWithParam<Broken> {
protected:
    void SetUp() override {
        writeLevel(data.path(), GetParam());
        templates::registerGameScenes(world.scenes());
        // The data folder has to be set before the load is asked for, or level 0 would be looked
        // for elsewhere.
        world.files().setDataFolder(data.path());
        hub().loadTrainingLevel(0);
        for (int i = 0; i < 10; ++i) {
            world.runFrame(kDt);
        }
    }

    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world); }

    // A missing object or text component is recorded as a failure and read as an empty string, so
    // the test carries on without following a null pointer.
    std::string text(const std::string& path) {
        const engine::GameObject* o = world.find(path);
        const auto* t = o != nullptr ? o->getComponent<engine::UiText>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->text : "";
    }

    // A missing object counts as not shown, so expecting false does not prove that the object
    // exists.
    bool shown(const std::string& path) {
        const engine::GameObject* o = world.find(path);
        return o != nullptr && o->activeInHierarchy();
    }

    ScreenRect rect(const std::string& path) {
        const engine::GameObject* o = world.find(path);
        const auto r = o != nullptr ? engine::uiScreenRect(*o) : std::nullopt;
        EXPECT_TRUE(r.has_value()) << path;
        return r.value_or(ScreenRect{});
    }

    // Declared before the world so that it is destroyed after it: the folder object outlives the
    // world that reads from it.
    testing_support::TempDir data{"refused"};
    engine::World world;
};

// Edges that touch still count as inside.
bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

TEST_P(RefusedLevel, ThePanelSaysWhyOverTheWayBackToTheMenu) {
    const Broken& b = GetParam();
    // Asserted, not just expected, because the next line goes through this handle.
    ASSERT_TRUE(hub().mapMakerWFC);
    EXPECT_FALSE(hub().mapMakerWFC->mapLoaded);
    EXPECT_FALSE(hub().gameStarted());
    EXPECT_TRUE(shown("Level/Loading"));
    EXPECT_TRUE(shown("Level/LoadingBackdrop"));
    EXPECT_EQ(text("Level/Loading/Text"), b.headline);
    const std::string reason = text("Level/Loading/Reason");
    EXPECT_TRUE(shown("Level/Loading/Reason"));
    EXPECT_NE(reason.find(b.why), std::string::npos) << reason;
    // This counts bytes, so a character outside ASCII takes more than one of the 160.
    EXPECT_LE(reason.size(), 160u);
    // Taken whole by the trace, which takes only text.
    EXPECT_NO_THROW((void)nlohmann::json(reason).dump()) << reason;
    EXPECT_TRUE(shown("Level/Loading/BackToMenu"));

    // No frame is run after the window size changes, so the rectangles must follow from the size
    // set here. Screen y grows downward: the headline's max.y may equal the reason's min.y but not
    // pass it.
    for (const Vec2 window : {Vec2(1280, 720), Vec2(720, 1280)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        world.application().windowWidth = static_cast<int>(window.x);
        world.application().windowHeight = static_cast<int>(window.y);
        const ScreenRect panel = rect("Level/Loading");
        EXPECT_TRUE(inside(panel, {{0.0f, 0.0f}, window})) << "the panel leaves the window";
        const ScreenRect parts[] = {rect("Level/Loading/Text"), rect("Level/Loading/Reason"),
                                    rect("Level/Loading/BackToMenu")};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(inside(parts[i], panel)) << "part " << i << " leaves the panel";
        }
        EXPECT_LE(parts[0].max.y, parts[1].min.y) << "the headline runs into the reason";
        EXPECT_LE(parts[1].max.y, parts[2].min.y) << "the reason runs into the button";
    }
}

TEST_P(RefusedLevel, EscapeLeadsBackToTheMenuAndTheMenuStartsALevelAgain) {
    // The frame is taken in its separate steps so that the key goes down after beginFrame and
    // before simulate.
    world.beginFrame(kDt);
    world.input().setKey("Escape", true);
    world.simulate();
    world.endFrame();
    EXPECT_EQ(world.scenes().current(), templates::kMainMenuScene);
    EXPECT_FALSE(hub().mapMakerWFC);
    EXPECT_TRUE(hub().players.empty());

    // The shipped level 1 from here on: the menu's button plays it.
    world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
    world.input().setKey("Escape", false);
    world.input().queueUiAction({"MainMenu/Level 1"});
    // Stops at the first frame in which the game has started; after ten without a start, the
    // expectation below fails.
    for (int i = 0; i < 10 && !hub().gameStarted(); ++i) {
        world.runFrame(kDt);
    }
    EXPECT_TRUE(hub().gameStarted());
    EXPECT_FALSE(shown("Level/Loading/BackToMenu"));
}

TEST_P(RefusedLevel, AScriptPressesTheWayBackByItsPath) {
    world.input().queueUiAction({"Level/Loading/BackToMenu"});
    world.runFrame(kDt);
    EXPECT_EQ(world.scenes().current(), templates::kMainMenuScene);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedLevel, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& param) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

// Headless, nothing is left to play: the run ends in the frame that finds it, exit 1, with
// the headline and the reason on stderr, and its last trace line shows the panel.
TEST(RefusedLevelProgram, AHeadlessRunEndsAtOnceWithTheReason) {
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.name);
        const testing_support::TempDir dir("refused-run");
        const fs::path data = dir.path() / "data";
        // The level gets a subfolder of its own, which keeps the stderr and trace files out of the
        // data folder.
        fs::create_directories(data);
        writeLevel(data, b);
        const fs::path err = dir.path() / "stderr.txt";
        const fs::path trace = dir.path() / "trace.jsonl";
        const std::string cmd = "'" + std::string(LOWLIGHT_BIN) +
                                "' --headless --frames 100000 --level 0 --data '" + data.string() +
                                "' --trace '" + trace.string() + "' 2>'" + err.string() +
                                "' >/dev/null";
        const int status = std::system(cmd.c_str());
        // The exit code means something only if the shell ended normally. A crash of the program
        // either fails here or comes back as 128 plus the signal number, so it cannot pass for
        // exit 1.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string said = engine::Files::readText(err).value_or("");
        // For the missing file this looks for "lowlight: Cannot read training0.txt: ", with the
        // reason checked separately.
        EXPECT_NE(said.find(std::string("lowlight: ") + b.headline + ": "), std::string::npos)
            << said;
        EXPECT_NE(said.find(b.why), std::string::npos) << said;

        std::ifstream in(trace);
        std::string line;
        std::string last;
        int lines = 0;
        while (std::getline(in, line)) {
            last = line;
            ++lines;
        }
        // With 100000 frames allowed, a short trace shows that the failure ended the run and not
        // the frame limit.
        EXPECT_LT(lines, 10) << "the run went on past the failure";
        const nlohmann::json texts = nlohmann::json::parse(last, nullptr, false)["texts"];
        ASSERT_TRUE(texts.is_object()) << last;
        // A missing key reads as an empty string, which fails the comparison instead of throwing.
        EXPECT_EQ(texts.value("Level/Loading/Text", ""), b.headline);
        EXPECT_NE(texts.value("Level/Loading/Reason", "").find(b.why), std::string::npos);
        EXPECT_EQ(texts.value("Level/Loading/BackToMenu", ""), "Back to menu");
    }
}

}  // namespace
