// The lowlight program run as a player or a script would: command line, headless runs
// and their trace, scripted input, windowed runs with the offscreen video driver,
// screenshots, and a recorded run replayed headless.

// [SECTION] Fixture            — the program run in a scratch folder: exit code, stderr, trace
// [SECTION] Headless runs      — the trace, refused options and scripts, failed writes
// [SECTION] Scripts and levels — script edges, UI presses, level 0, the level checker
// [SECTION] Windowed runs      — screenshots, the render demo, a recorded run replayed
// [SECTION] A scripted squad   — a member walks, climbs a block and picks up a knife
// [SECTION] Replayed window    — the UI laid out on the recorded window
// [SECTION] Stops and files    — stop signals, files in use, named pipes, missing UI, budget

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/InputScript.h"
#include "engine/UiLayout.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "render/Lighting.h"
#include "templates/GameScenes.h"

namespace {
namespace fs = std::filesystem;

// [SECTION] Fixture -------------------------------------------------------------------------

class Program : public testing::Test {
protected:
    // The folder name joins the process id and the running test's name, so two tests, or two
    // processes running the same test, do not share files. The throwing overloads are used here on
    // purpose of order: whatever an earlier process with the same id left is removed first, and a
    // folder that cannot be emptied or made fails the test before its body runs.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lowlight-program-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Cleaning up takes an error code, so a folder that cannot be removed does not fail a test
    // that passed. `remove_all` deletes a symbolic link itself and not what it points to, which
    // matters because tests link the source audio folder and /dev/zero in here.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Only joins the path and creates nothing, which is why a test can also ask for a path such as
    // "no/such/dir/t.jsonl" to make a write fail.
    fs::path file(const std::string& name) const { return dir_ / name; }

    // The stream is a temporary, flushed and closed at the end of the statement, so the program
    // started next sees the whole text. Writing the same name again replaces the earlier content.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name)) << text;
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file. Tests that
    // compare two files for equality therefore first assert that one of them is not empty;
    // otherwise two runs that wrote nothing would compare equal.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the program with `args`; stderr goes to `stderrText`, stdout to `stdoutText`.
    // `env` comes first on the command line: variables, or a command such as `timeout`.
    int run(const std::string& args, const std::string& env = "") {
        const fs::path err = file("stderr.txt");
        const fs::path out = file("stdout.txt");
        const std::string cmd = env + " '" + std::string(LOWLIGHT_BIN) + "' " + args + " 2>'" +
                                err.string() + "' >'" + out.string() + "'";
        const int status = std::system(cmd.c_str());
        stderrText = read(err);
        stdoutText = read(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Element i is the line of frame i, since the trace starts at frame 0 and has one line per
    // frame. A line that is not complete JSON throws and fails the test. A file that cannot be
    // opened gives an empty list, so check the size before indexing when the run itself has not
    // been asserted.
    static std::vector<nlohmann::json> traceLines(const fs::path& p) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    // Windowed runs use the offscreen video driver. Mesa's software GL driver leaves
    // allocations behind in a module it unloads, which a sanitizer build would report as
    // the program's leaks.
    static constexpr const char* kWindowEnv =
        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

    // True when a windowed run that ended with `code` failed for want of an OpenGL context,
    // which some machines cannot make: such a test skips.
    bool noOpenGl(int code) const {
        // Reads the messages of the latest run, so call it directly after the windowed run whose
        // code is passed in. Both conditions are needed: a successful run may mention OpenGL, and
        // a failure that does not mention it must still fail the test.
        return code != 0 && stderrText.find("OpenGL") != std::string::npos;
    }

    std::string stderrText;
    std::string stdoutText;
    fs::path dir_;
};

// [SECTION] Headless runs -------------------------------------------------------------------

TEST_F(Program, HeadlessRunWritesOneTraceLinePerFrame) {
    ASSERT_EQ(run("--headless --frames 600 --trace '" + file("t.jsonl").string() + "'"), 0)
        << stderrText;
    // 600 frames are numbered 0 to 599, and the first one has time 0, so the last has 599 / 60 =
    // 9.98333 seconds. The fixed clock lags behind it because it moves in whole steps: 9.98 fits
    // 499 steps of 0.02, where a 500th would reach 10.0 and overtake the frame's time.
    const auto lines = traceLines(file("t.jsonl"));
    ASSERT_EQ(lines.size(), 600u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i]["frame"], i);
        ASSERT_TRUE(lines[i].contains("time") && lines[i].contains("fixedTime"));
        // Without an option or a press that opens another scene, the run stays in scene 0, the
        // main menu.
        ASSERT_EQ(lines[i]["scene"], 0);
    }
    EXPECT_NEAR(lines.back()["time"].get<double>(), 599.0 / 60.0, 1e-9);
    EXPECT_NEAR(lines.back()["fixedTime"].get<double>(), 9.98, 1e-9);
}

TEST_F(Program, BadOptionsAndScriptsAreRefusedBeforeTheFirstFrame) {
    write("bad.jsonl",
          "{\"frame\": 0, \"dt\": 0.02}\n{\"frame\": 2, \"button\": \"Jump\", \"down\": true}\n");
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--bogus", "--bogus"},
        {"--level 7", "--level"},
        {"--level seven", "--level"},
        {"--headless --frames 0", "--frames"},
        {"--headless --frames 10 --dt 2", "--dt"},
        {"--frames 10 --dt 0.02", "--dt"},
        {"--screenshot x.png", "--screenshot"},
        {"--headless --frames 3 --screenshot x.png", "--screenshot"},
        {"--headless --frames 3 --input '" + file("missing.jsonl").string() + "'", "--input"},
        {"--headless --frames 3 --input '" + file("bad.jsonl").string() + "'",
         "line 2: unknown button \"Jump\""},
        {"--headless --frames 3 --trace '" + file("no/such/dir/t.jsonl").string() + "'",
         "cannot write the trace"},
        // Numbers that a conversion would wrap, saturate or carry through as NaN.
        {"--headless --frames 3 --dt nan", "--dt"},
        {"--headless --frames 3 --dt inf", "--dt"},
        {"--headless --frames 3 --dt -0.02", "--dt"},
        {"--headless --frames 3 --dt 1e-400", "--dt"},
        {"--level 4294967296", "--level"},
        {"--level -4294967295", "--level"},
        {"--level 2.5", "--level"},
        {"--level nan", "--level"},
        {"--headless --frames 9223372036854775808", "--frames"},
        {"--headless --frames -1", "--frames"},
        {"--headless --frames 1e300", "--frames"},
        {"--headless --frames 3 --seed -1", "--seed"},
        {"--headless --frames 3 --seed 18446744073709551616", "--seed"},
        {"--headless --frames 3 --seed 0x10", "--seed"},
        {"--headless --frames 3 --window 720x1280", "--window: sizes the window"},
        {"--frames 3 --window 720", "--window: \"720\" is not WIDTHxHEIGHT"},
        {"--frames 3 --window 0x720", "--window"},
        {"--frames 3 --window 16385x720", "--window"},
        {"--frames 3 --window 720.5x1280", "--window"},
        {"--frames 3 --window 720x-1280", "--window"},
        {"--frames 3 --window 720x1280x1", "--window"},
        {"--frames 3 --window nanx720", "--window"},
        {"--headless --frames 3 --scene 3", "--scene"},
        {"--headless --frames 3 --scene -1", "--scene"},
        {"--headless --frames 3 --scene 2 --level 1", "--scene: --level starts the level"},
        {"--headless --frames 3 --scene 0 --level 1", "--scene: --level starts the level"},
        {"--headless --frames 3 --scene 2 --demo empty", "--scene: --demo opens its own"},
        {"--headless --frames 3 --demo empty --level 1", "--demo: opens its own scene"},
        {"--frames 3 --frame-budget 50", "--frame-budget: times the frames of a headless run"},
        {"--headless --frames 3 --frame-budget 0", "--frame-budget"},
        {"--headless --frames 3 --frame-budget nan", "--frame-budget"},
        {"--headless --frames 3 --frame-budget 60001", "--frame-budget"},
        {"--headless --frames 3 --uncapped", "--uncapped: frees a window's frame rate"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(run(c.args), 0) << c.args;
        EXPECT_NE(stderrText.find(c.message), std::string::npos)
            << c.args << " said: " << stderrText;
    }
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--version"), 0);
}

TEST_F(Program, AFailedWriteOrAnUnreadableScriptEndsTheRunWithAMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--headless --frames 3 --trace /dev/full",
         "lowlight: cannot write the trace /dev/full: No space left on device"},
        {"--headless --frames 3 --record /dev/full",
         "lowlight: cannot write the recording /dev/full: No space left on device"},
        {"--headless --frames 3 --log /dev/full",
         "lowlight: cannot write the log file /dev/full: No space left on device"},
        {"--headless --frames 3 --input /dev/zero",
         "lowlight: cannot read the input script /dev/zero: it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(run(c.args), 0) << c.args;
        EXPECT_NE(stderrText.find(c.message), std::string::npos)
            << c.args << " said: " << stderrText;
    }
    // The run stops at the first write that fails rather than playing on.
    EXPECT_NE(run("--headless --frames 1000 --trace /dev/full --record '" +
                  file("rec.jsonl").string() + "'"),
              0);
    const std::string recording = read(file("rec.jsonl"));
    size_t frames = 0;
    for (size_t at = recording.find("\"dt\""); at != std::string::npos;
         at = recording.find("\"dt\"", at + 1)) {
        ++frames;
    }
    EXPECT_GT(frames, 0u);
    EXPECT_LT(frames, 1000u);

    const int code =
        run("--frames 2 --screenshot '" + file("no/such/dir/x.png").string() + "'", kWindowEnv);
    if (noOpenGl(code)) {
        GTEST_SKIP() << "no OpenGL context here: " << stderrText;
    }
    EXPECT_NE(code, 0);
    EXPECT_NE(stderrText.find("lowlight: cannot write"), std::string::npos) << stderrText;
    // A screenshot cut short by a full disk is no screenshot either.
    EXPECT_NE(run("--frames 2 --screenshot /dev/full", kWindowEnv), 0);
    EXPECT_NE(stderrText.find("lowlight: cannot write /dev/full: No space left on device"),
              std::string::npos)
        << stderrText;
}

// No frame takes a minute, and every frame of a level takes more than a microsecond: the
// budget names each frame over it on stderr and fails the run, but the loading frames (the
// switch into the level and the frame that builds it) and the trace are left alone.
TEST_F(Program, AFrameBudgetNamesTheFramesOverItButNotTheLoadingOnesAndLeavesTheTrace) {
    // The string ends inside an open quote after --trace; each run below appends its own file name
    // and closes the quote. The three runs therefore differ only in the trace file and the budget.
    const std::string run12 = "--headless --level 0 --frames 12 --trace '";
    ASSERT_EQ(run(run12 + file("plain.jsonl").string() + "'"), 0) << stderrText;
    // 60000 ms is the largest budget accepted, as 60001 is among the refused options above. The
    // loading messages must appear even though no frame goes over it.
    ASSERT_EQ(run(run12 + file("loose.jsonl").string() + "' --frame-budget 60000"), 0)
        << stderrText;
    EXPECT_EQ(stderrText.find("over the frame budget"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("lowlight: frame 0 switched scenes in "), std::string::npos)
        << stderrText;
    EXPECT_NE(stderrText.find(" built the level in "), std::string::npos) << stderrText;

    // Exit code 3 sets an exceeded budget apart from a plain failure. Of the 12 frames, numbered 0
    // to 11, frame 0 switches scenes and one more builds the level; neither counts, which leaves
    // the 10 that the message must report.
    ASSERT_EQ(run(run12 + file("tight.jsonl").string() + "' --frame-budget 0.001"), 3);
    EXPECT_NE(stderrText.find("lowlight: frame 11 took "), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("lowlight: 10 frames over the frame budget of 0.001 ms"),
              std::string::npos)
        << stderrText;
    // The traces are compared as whole texts, so timing the frames may not change a single byte of
    // them. The check for an empty file comes first because unreadable files would compare equal.
    const std::string plain = read(file("plain.jsonl"));
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain, read(file("loose.jsonl")));
    EXPECT_EQ(plain, read(file("tight.jsonl")));
}

// [SECTION] Scripts and levels --------------------------------------------------------------

TEST_F(Program, AScriptAtTheEdgesOfItsRangesRecordsARunThatReplaysToTheSameTrace) {
    write("edges.jsonl",
          "{\"seed\": 18446744073709551615}\n"
          "{\"frame\": 0, \"window\": [16384, 1]}\n"
          "{\"frame\": 1, \"dt\": 1}\n"
          "{\"frame\": 2, \"dt\": 1e-300}\n"
          "{\"frame\": 2, \"axis\": \"Horizontal\", \"value\": -1}\n"
          "{\"frame\": 3, \"joystick\": [1, -1]}\n"
          "{\"frame\": 4, \"pointer\": [1000000, -1000000], \"down\": true}\n"
          "{\"frame\": 5, \"pointer\": [-0.1, 0.3], \"down\": false}\n"
          "{\"frame\": 6, \"slider\": \"Level/CameraPanel/Zoom\", \"value\": -3.4e38}\n"
          "{\"frame\": 7, \"window\": [1, 16384]}\n"
          "{\"frame\": 7, \"axis\": \"Vertical\", \"value\": 0.1}\n"
          "{\"frame\": 9007199254740991, \"key\": \"E\", \"down\": true}\n");
    const std::string rec = file("rec.jsonl").string();
    ASSERT_EQ(run("--headless --level 0 --frames 12 --input '" + file("edges.jsonl").string() +
                  "' --record '" + rec + "' --trace '" + file("first.jsonl").string() + "'"),
              0)
        << stderrText;
    ASSERT_EQ(run("--headless --level 0 --frames 12 --input '" + rec + "' --trace '" +
                  file("replay.jsonl").string() + "'"),
              0)
        << stderrText;
    const std::string first = read(file("first.jsonl"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, read(file("replay.jsonl")));
    const std::string recording = read(rec);
    EXPECT_EQ(recording.find("null"), std::string::npos) << recording;
    EXPECT_NE(recording.find("[1000000.0,-1000000.0]"), std::string::npos) << recording;
}

TEST_F(Program, ScriptedUiPressesAndLevelOptionSwitchScenes) {
    write("menu.jsonl",
          "{\"frame\": 3, \"ui\": \"MainMenu/Level 4\"}\n"
          "{\"frame\": 10, \"ui\": \"Level/Pause\"}\n"
          "{\"frame\": 11, \"ui\": \"Level/PausePanel/Panel/BackToMenu\"}\n"
          "{\"frame\": 20, \"ui\": \"MainMenu/Quit\"}\n");
    ASSERT_EQ(
        run("--headless --frames 100 --input '" + file("menu.jsonl").string() + "' --trace '" +
            file("t.jsonl").string() + "' --log '" + file("log.txt").string() + "'"),
        0)
        << stderrText;
    const auto lines = traceLines(file("t.jsonl"));
    ASSERT_EQ(lines.size(), 21u);  // Quit ends the run after frame 20
    EXPECT_EQ(lines[3]["scene"], 0);
    EXPECT_EQ(lines[4]["scene"], 1);
    EXPECT_EQ(lines[11]["scene"], 1);
    EXPECT_EQ(lines[12]["scene"], 0);
    const std::string log = read(file("log.txt"));
    EXPECT_NE(log.find("ui press MainMenu/Level 4"), std::string::npos);
    // Both hold exactly one run, so this only works before the next `run` replaces `stderrText`.
    EXPECT_EQ(log, stderrText);  // the log file gets the same lines as stderr

    ASSERT_EQ(run("--headless --frames 3 --level 2 --trace '" + file("l.jsonl").string() + "'"), 0);
    const auto level = traceLines(file("l.jsonl"));
    EXPECT_EQ(level[0]["scene"], 0);
    EXPECT_EQ(level[1]["scene"], 1);

    // --scene opens a scene as its button would; --scene 1 alone is level 0.
    for (const auto& [args, scene, trainingLevel] :
         {std::tuple{"--scene 0", 0, -1}, std::tuple{"--scene 1", 1, 0},
          std::tuple{"--scene 1 --level 3", 1, 3}, std::tuple{"--scene 2", 2, -1}}) {
        // Names the case in each failure message, since the loop's runs share the same file names
        // and checks.
        SCOPED_TRACE(args);
        ASSERT_EQ(run(std::string("--headless --frames 3 ") + args + " --trace '" +
                      file("s.jsonl").string() + "' --log '" + file("s.txt").string() + "'"),
                  0)
            << stderrText;
        // The last line is compared, not the first, because a scene that is asked for at the start
        // may only be reached after frame 0.
        EXPECT_EQ(traceLines(file("s.jsonl")).back()["scene"], scene);
        // A training level of -1 marks a case that loads none. The scene number is 1 for every
        // training level, so the level is told by the file name in the log: "--scene 1 --level 3"
        // has to mention training3.txt.
        if (trainingLevel >= 0) {
            EXPECT_NE(read(file("s.txt")).find("training" + std::to_string(trainingLevel) + ".txt"),
                      std::string::npos);
        }
    }
    // The menu's Prototype button opens the prototype.
    write("proto.jsonl", "{\"frame\": 2, \"ui\": \"MainMenu/Prototype\"}\n");
    ASSERT_EQ(run("--headless --frames 5 --input '" + file("proto.jsonl").string() + "' --trace '" +
                  file("p.jsonl").string() + "'"),
              0)
        << stderrText;
    EXPECT_EQ(traceLines(file("p.jsonl")).back()["scene"], 2);
}

TEST_F(Program, ShippedLevelZeroStartsWithTheSquadRestingOnTheFloor) {
    // The tutorial page holds the level until its Got it, pressed as every replay does.
    write("got-it.jsonl", "{\"frame\": 5, \"ui\": \"Level/Tutorial/Level0/Close\"}\n");
    ASSERT_EQ(run("--headless --level 0 --frames 120 --input '" + file("got-it.jsonl").string() +
                  "' --trace '" + file("t.jsonl").string() + "'"),
              0)
        << stderrText;
    const auto lines = traceLines(file("t.jsonl"));
    ASSERT_EQ(lines.size(), 120u);
    const auto& last = lines.back();
    EXPECT_EQ(last["scene"], 1);
    EXPECT_EQ(last["gameStarted"], true);
    EXPECT_EQ(last["levelDone"], false);
    EXPECT_EQ(last["currentPlayerIndex"], 0);
    ASSERT_EQ(last["players"].size(), 1u);
    EXPECT_EQ(last["players"][0]["name"], "Black");
    EXPECT_TRUE(last["guards"].is_array());
    // The member's feet (its origin) rest on the floor's top at 0.5, and it has stopped
    // falling.
    const double y = last["players"][0]["position"][1].get<double>();
    EXPECT_NEAR(y, 0.5, 0.05);
    EXPECT_NEAR(lines[lines.size() - 10]["players"][0]["position"][1].get<double>(), y, 1e-3);

    // The rules' fields and what the UI shows: the level's title, the loading panel's
    // text only until the level has started.
    EXPECT_EQ(last["paused"], false);
    EXPECT_EQ(last["level"], 0);
    for (const char* flag : {"alert", "alertedOnce", "win", "allPlayersDied"}) {
        EXPECT_EQ(last[flag], false) << flag;
    }
    EXPECT_EQ(last["guardsKilled"], 0);
    EXPECT_EQ(last["panels"]["missionCompleted"], false);
    EXPECT_EQ(last["texts"]["Level/Title"], "Level 0");
    EXPECT_FALSE(last["texts"].contains("Level/Loading/Text"));
    EXPECT_EQ(lines[1]["texts"]["Level/Loading/Text"], "Loading ...");
    EXPECT_EQ(lines[0]["texts"]["MainMenu/Level 0"], "Level 0");

    // Escape no longer leaves the level for the menu: it pauses.
    write("escape.jsonl", "{\"frame\": 60, \"key\": \"Escape\", \"down\": true}\n");
    ASSERT_EQ(run("--headless --level 0 --frames 70 --input '" + file("escape.jsonl").string() +
                  "' --trace '" + file("e.jsonl").string() + "'"),
              0)
        << stderrText;
    const auto escaped = traceLines(file("e.jsonl"));
    EXPECT_EQ(escaped[69]["scene"], 1);
}

TEST_F(Program, LevelCheckerPassesTheShippedLevelsAndNamesWhatIsWrongWithBrokenOnes) {
    std::string shipped;
    for (int i = 0; i < 7; ++i) {
        shipped +=
            " '" + std::string(LOWLIGHT_SOURCE_DATA) + "/training" + std::to_string(i) + ".txt'";
    }
    const fs::path out = file("out.txt");
    const std::string cmd =
        "'" + std::string(LOWLIGHT_BIN) + "' --check-level" + shipped + " > '" + out.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << read(out);
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"{\"guards\": [[1, 1, 1, 90]]}", "guards[0]"},
        {"{\"staticRamps\": [[3, 40, 3, 0]]}", "staticRamps[0]"},
        {"{\"weaponsPickup\": [[3, 1, 3, 2]]}", "weaponsPickup[0]: kind 2"},
        {"{\"guards\": [[1, 1, 1, 90, 0]], \"guardsPathIds\": [\"north\"]}",
         "no patrol path \"north\""},
        {"[1, 2", "not valid JSON"},
        // The guns have a key of their own; each key names the kinds it takes.
        {"{\"gunPickups\": [[1, 1, 1, 3], [2, 1, 1, 4]]}",
         "gunPickups[1]: kind 4 is not a gun (2 a sleep gun, 3 a rifle)"},
        {"{\"weaponsPickup\": [[1, 1, 1, 3]]}",
         "weaponsPickup[0]: kind 3 is not a pickup (1 a knife, 4 a smoke grenade)"},
        {"{\"staticBLocks\": [[1, 0, 1]], \"switches\": [{\"position\": [1, 0, 1]}]}",
         "switches[0].position: cell (1, 0, 1) is inside a static block"},
        {"{\"platforms\": [{\"points\": []}]}",
         "platforms[0].points: a platform needs at least one point"},
        {"{\"laserGates\": [{\"position\": [1, 1, 1], \"color\": 6}]}",
         "laserGates[0].color: color 6"},
    };
    for (const Case& c : cases) {
        write("bad.txt", c.text);
        const std::string bad = "'" + std::string(LOWLIGHT_BIN) + "' --check-level '" +
                                file("bad.txt").string() + "' > '" + out.string() + "'";
        EXPECT_NE(std::system(bad.c_str()), 0) << c.text;
        EXPECT_NE(read(out).find(c.says), std::string::npos) << c.text << " said: " << read(out);
    }
    // Mechanisms that stand free in the grid pass, and guns under their own key.
    write("mechanisms.txt",
          R"({"staticBLocks": [[1, 0, 1]], "switches": [{"position": [1, 1, 1]}],)"
          R"( "platforms": [{"points": [[2, 1, 1], [2, 1, 4]]}],)"
          R"( "laserGates": [{"position": [3, 1, 3], "panel": [4, 1, 3]}],)"
          R"( "laserCameraMarks": [[5, 1, 5]], "gunPickups": [[6, 1, 6, 2], [7, 1, 6, 3]]})");
    const std::string good = "'" + std::string(LOWLIGHT_BIN) + "' --check-level '" +
                             file("mechanisms.txt").string() + "' > '" + out.string() + "'";
    EXPECT_EQ(std::system(good.c_str()), 0) << read(out);
    EXPECT_NE(read(out).find("mechanisms.txt: ok"), std::string::npos) << read(out);
    // A level file linked to an endless device is refused after the size limit, at once.
    fs::create_symlink("/dev/zero", file("zero.txt"));
    const std::string zero = "'" + std::string(LOWLIGHT_BIN) + "' --check-level '" +
                             file("zero.txt").string() + "' > '" + out.string() + "'";
    EXPECT_NE(std::system(zero.c_str()), 0);
    EXPECT_EQ(read(out).rfind(file("zero.txt").string() + ": ", 0), 0u) << read(out);
    EXPECT_EQ(read(out).find(": ok"), std::string::npos) << read(out);
}

// [SECTION] Windowed runs -------------------------------------------------------------------

TEST_F(Program, WindowedRunWritesANonBlankScreenshot) {
    const fs::path shot = file("menu.png");
    const int code = run("--frames 5 --screenshot '" + shot.string() + "'", kWindowEnv);
    if (noOpenGl(code)) {
        GTEST_SKIP() << "no OpenGL context here: " << stderrText;
    }
    ASSERT_EQ(code, 0) << stderrText;
    int w = 0;
    int h = 0;
    int n = 0;
    // The final 3 asks for three bytes per pixel whatever the file stores, so indexing by i * 3
    // holds; `n` receives the file's own channel count. The buffer has to be released with
    // `stbi_image_free`.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << "no readable PNG written";
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Not blank: the menu's light text and buttons stand out from the dark background.
    size_t bright = 0;
    // The sum of the three channels runs from 0 to 765. Above 600 a pixel averages over 200 per
    // channel and counts as bright; below 120 it averages under 40 and counts as dark. At 1280 by
    // 720 more than 460800 pixels, half the picture, have to be dark.
    size_t dark = 0;
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) {
        const int sum = pixels[i * 3] + pixels[i * 3 + 1] + pixels[i * 3 + 2];
        bright += sum > 600 ? 1 : 0;
        dark += sum < 120 ? 1 : 0;
    }
    stbi_image_free(pixels);
    EXPECT_GT(bright, 2000u);
    EXPECT_GT(dark, static_cast<size_t>(w * h / 2));
}

TEST_F(Program, RenderDemoDrawsABlockTopInItsLitColour) {
    const fs::path shot = file("demo.png");
    const int code =
        run("--demo render --frames 5 --screenshot '" + shot.string() + "'", kWindowEnv);
    if (noOpenGl(code)) {
        GTEST_SKIP() << "no OpenGL context here: " << stderrText;
    }
    ASSERT_EQ(code, 0) << stderrText;
    int w = 0;
    int h = 0;
    int n = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    // The floor's top fills the lower middle of the view, in front of every figure.
    const engine::Vec3 base(templates::kDemoBlockTop[0], templates::kDemoBlockTop[1],
                            templates::kDemoBlockTop[2]);
    // The expected colour comes from the same lighting function and block colour that the code
    // declares, scaled from 0..1 to 0..255, so the test follows a deliberate change to either of
    // them. The up vector is the normal of a block's top.
    const engine::Vec3 want = render::Lighting::shade(base, engine::kUp) * 255.0f;
    // Picks the middle pixel of the row 86 percent of the way down. The division comes before the
    // multiplication by the width, so the result is a whole row: at 1280 by 720 that is row 619
    // and column 640, or byte (619 * 1280 + 640) * 3 = 2378880.
    const unsigned char* p = pixels + (static_cast<size_t>(h) * 86 / 100 * static_cast<size_t>(w) +
                                       static_cast<size_t>(w) / 2) *
                                          3;
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(p[c], want[c], 6.0f) << "channel " << c;
    }
    // Side faces are darker than tops, figures and effects add colours of their own.
    std::set<int> colours;
    // Every 97th pixel is enough to count colours. 97 does not divide a width of 1280, so the
    // sampled columns shift from row to row instead of forming vertical lines. Each colour is
    // packed into one integer so that the set can compare it.
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); i += 97) {
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u);
}

TEST_F(Program, RecordedWindowedRunReplaysHeadlessToTheSameTrace) {
    write("play.jsonl",
          "{\"frame\": 2, \"axis\": \"Horizontal\", \"value\": -1}\n"
          "{\"frame\": 4, \"button\": \"Shoot\", \"down\": true}\n"
          "{\"frame\": 4, \"button\": \"Shoot\", \"down\": false}\n"
          "{\"frame\": 5, \"ui\": \"MainMenu/Level 2\"}\n"
          "{\"frame\": 9, \"pointer\": [100, 200], \"down\": true}\n"
          "{\"frame\": 30, \"ui\": \"Level/Pause\"}\n"
          "{\"frame\": 31, \"ui\": \"Level/PausePanel/Panel/BackToMenu\"}\n");
    // The script presses and releases Shoot within the same frame 4, so the recording has to keep
    // both events and their order, not just the state at the frame's end.
    const std::string rec = file("rec.jsonl").string();
    const int code = run("--frames 45 --input '" + file("play.jsonl").string() + "' --record '" +
                             rec + "' --trace '" + file("window.jsonl").string() + "'",
                         kWindowEnv);
    if (noOpenGl(code)) {
        GTEST_SKIP() << "no OpenGL context here: " << stderrText;
    }
    ASSERT_EQ(code, 0) << stderrText;
    // The replay gets only the recording and the frame count; the seed and the steps that the
    // windowed run used must come out of the recording for the traces to match.
    ASSERT_EQ(run("--headless --frames 45 --input '" + rec + "' --trace '" +
                  file("replay.jsonl").string() + "'"),
              0)
        << stderrText;
    const std::string window = read(file("window.jsonl"));
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window, read(file("replay.jsonl")));
    const auto lines = traceLines(file("replay.jsonl"));
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[6]["scene"], 1);
    EXPECT_EQ(lines[32]["scene"], 0);
    const std::string recording = read(rec);
    // The script names no seed, yet the recording must open with one, since the run it replays
    // used one.
    EXPECT_EQ(recording.rfind("{\"seed\":", 0), 0u);
    EXPECT_NE(recording.find("\"button\":\"Shoot\""), std::string::npos);
}

}  // namespace

// [SECTION] A scripted squad ----------------------------------------------------------------

namespace {

TEST_F(Program, AScriptedMemberWalksToABlockClimbsItAndPicksUpTheKnifeOnTop) {
    // The squad fixture: member 0 starts at (12, 11); the block is at (15, 1, 12) with a
    // knife on it. A training level's camera looks toward +x: the stick's up is +x and its
    // left +z.
    fs::create_directories(file("data"));
    fs::copy_file(fs::path(LOWLIGHT_TEST_FIXTURES) / "squad" / "training0.txt",
                  file("data") / "training0.txt");
    fs::create_directory_symlink(fs::path(LOWLIGHT_SOURCE_DATA) / "audio", file("data") / "audio");
    write("climb.jsonl",
          "{\"seed\": 5}\n"
          "{\"frame\": 5, \"ui\": \"Level/Tutorial/Level0/Close\"}\n"
          "{\"frame\": 90, \"axis\": \"Horizontal\", \"value\": -1}\n"
          "{\"frame\": 140, \"axis\": \"Horizontal\", \"value\": 0}\n"
          "{\"frame\": 140, \"axis\": \"Vertical\", \"value\": 1}\n"
          "{\"frame\": 260, \"axis\": \"Vertical\", \"value\": 0}\n"
          "{\"frame\": 262, \"key\": \"E\", \"down\": true}\n"
          "{\"frame\": 263, \"key\": \"E\", \"down\": false}\n"
          "{\"frame\": 330, \"button\": \"Next\", \"down\": true}\n"
          "{\"frame\": 331, \"button\": \"Next\", \"down\": false}\n");
    ASSERT_EQ(
        run("--headless --level 0 --frames 360 --data '" + file("data").string() + "' --input '" +
            file("climb.jsonl").string() + "' --trace '" + file("t.jsonl").string() + "'"),
        0)
        << stderrText;
    const auto lines = traceLines(file("t.jsonl"));
    ASSERT_EQ(lines.size(), 360u);
    auto black = [&](int frame) { return lines[static_cast<size_t>(frame)]["players"][0]; };
    auto at = [&](int frame, int axis) { return black(frame)["position"][axis].get<double>(); };

    EXPECT_NEAR(at(89, 1), 0.52, 0.02) << "standing on the floor before the script starts";
    EXPECT_NEAR(at(139, 2), 12.0, 0.05) << "left moved it one unit toward +z";
    EXPECT_NEAR(at(259, 0), 14.18, 0.05) << "up moved it toward +x until the block stopped it";
    EXPECT_EQ(black(259)["isClimbing"], false);
    EXPECT_EQ(black(265)["isClimbing"], true) << "E pressed the climb button";
    EXPECT_EQ(black(320)["isClimbing"], false);
    EXPECT_NEAR(at(320, 1), 1.52, 0.05) << "on the block's top";
    EXPECT_EQ(black(329)["currentWeapon"], 0) << "taking the knife leaves the hands empty";
    EXPECT_EQ(black(335)["currentWeapon"], 1) << "the next weapon is the knife it picked up";
    for (int f : {89, 259, 320, 359}) {
        EXPECT_EQ(black(f)["isDead"], false);
        EXPECT_EQ(black(f)["health"], 100.0);
        EXPECT_EQ(black(f)["state"], 0);
        EXPECT_EQ(black(f)["gunPointGuard"], nullptr);
        EXPECT_EQ(black(f)["isHiddenInSmoke"], false);
        EXPECT_EQ(black(f)["SmokeGrenadCount"], 0);
        EXPECT_EQ(lines[static_cast<size_t>(f)]["cameraDirection"], 2);
    }
}

}  // namespace

// [SECTION] Replayed window -----------------------------------------------------------------

namespace {

// Where the main menu's "Level 0" button is centred in a window of `size`.
engine::Vec2 levelZeroButton(engine::Vec2 size) {
    // Builds the menu in a world inside the test process and asks the layout for its rectangles,
    // without running the program. The size has to be set before the layout, which has no other
    // source for it. If no element has the button's path, the result stays (-1, -1), which callers
    // can test for.
    engine::World world;
    world.application().windowWidth = static_cast<int>(size.x);
    world.application().windowHeight = static_cast<int>(size.y);
    templates::buildMainMenuScene(world);
    engine::Vec2 centre(-1.0f);
    for (const engine::UiElement& e : engine::layoutUi(world)) {
        if (e.object->path() == "MainMenu/Level 0") {
            centre = e.rect.centre();
        }
    }
    return centre;
}

TEST_F(Program, AHeadlessReplayLaysTheUiOutOnTheRecordedWindow) {
    // A tall phone window puts the level buttons where a wide one has none.
    const engine::Vec2 tall = levelZeroButton({720.0f, 1280.0f});
    // A negative x means that the button was not found. The distance of more than 40 pixels keeps
    // the two layouts apart, so that a click meant for the tall one can miss the button in the
    // wide one.
    ASSERT_GE(tall.x, 0.0f);
    ASSERT_GT(glm::distance(tall, levelZeroButton({1280.0f, 720.0f})), 40.0f);
    const std::string click = "{\"frame\": 3, \"pointer\": [" + std::to_string(tall.x) + ", " +
                              std::to_string(tall.y) + "], \"down\": true}\n" +
                              "{\"frame\": 4, \"pointer\": [" + std::to_string(tall.x) + ", " +
                              std::to_string(tall.y) + "], \"down\": false}\n";
    write("tall.jsonl", "{\"frame\": 0, \"window\": [720, 1280]}\n" + click);
    // Both scripts hold the same click and differ only in the window line. The tall one must
    // therefore open the level and the wide one must stay in the menu, which ties the difference
    // to the window size alone.
    write("wide.jsonl", click);
    for (const auto& [script, scene] : {std::pair{"tall.jsonl", 1}, std::pair{"wide.jsonl", 0}}) {
        SCOPED_TRACE(script);
        ASSERT_EQ(run("--headless --frames 10 --input '" + file(script).string() + "' --trace '" +
                      file("t.jsonl").string() + "'"),
                  0)
            << stderrText;
        EXPECT_EQ(traceLines(file("t.jsonl")).back()["scene"], scene);
    }
}

TEST_F(Program, APortraitWindowIsShotAtItsSizeFromTheOptionOrTheScript) {
    int w = 0;
    int h = 0;
    int n = 0;
    const int code = run("--window 720x1280 --frames 3 --screenshot '" + file("a.png").string() +
                             "' --record '" + file("a.jsonl").string() + "'",
                         kWindowEnv);
    if (noOpenGl(code)) {
        GTEST_SKIP() << "no OpenGL context here: " << stderrText;
    }
    ASSERT_EQ(code, 0) << stderrText;
    ASSERT_EQ(stbi_info(file("a.png").string().c_str(), &w, &h, &n), 1);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // The game lays its UI out on the window it has, which a recording keeps for its replay.
    EXPECT_NE(read(file("a.jsonl")).find("\"window\":[720,1280]"), std::string::npos)
        << read(file("a.jsonl"));

    // A script turns the wide window tall at frame 2 and clicks the menu's Level 0 button
    // where the tall layout has it: the window follows, and the UI is laid out on it.
    const engine::Vec2 tall = levelZeroButton({720.0f, 1280.0f});
    const std::string at = std::to_string(tall.x) + ", " + std::to_string(tall.y);
    write("tall.jsonl",
          "{\"frame\": 2, \"window\": [720, 1280]}\n"
          "{\"frame\": 4, \"pointer\": [" +
              at +
              "], \"down\": true}\n"
              "{\"frame\": 5, \"pointer\": [" +
              at + "], \"down\": false}\n");
    ASSERT_EQ(run("--frames 8 --input '" + file("tall.jsonl").string() + "' --screenshot '" +
                      file("b.png").string() + "' --trace '" + file("t.jsonl").string() + "'",
                  kWindowEnv),
              0)
        << stderrText;
    ASSERT_EQ(stbi_info(file("b.png").string().c_str(), &w, &h, &n), 1);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    EXPECT_EQ(traceLines(file("t.jsonl")).back()["scene"], 1);
    // The whole picture is drawn, not the part the first size had room for: its top rows
    // hold the level's view, not the black of a surface that never grew.
    unsigned char* pixels = stbi_load(file("b.png").string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    size_t black = 0;
    for (size_t i = 0; i < static_cast<size_t>(w) * 200; ++i) {
        black += pixels[i * 3] + pixels[i * 3 + 1] + pixels[i * 3 + 2] == 0 ? 1 : 0;
    }
    stbi_image_free(pixels);
    EXPECT_LT(black, static_cast<size_t>(w) * 100);
}

}  // namespace

// [SECTION] Stops and files ------------------------------------------------------------------

namespace {
using Clock = std::chrono::steady_clock;

// A program started in the background with `argv`, stdout and stdin on /dev/null and
// stderr into `stderrFile`; killed and reaped when still running at the end.
class Background {
public:
    Background(const std::vector<std::string>& argv, const fs::path& stderrFile,
               const std::vector<std::string>& env = {}) {
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        std::vector<std::string> vars(env);
        for (char** e = environ; *e != nullptr; ++e) {
            vars.emplace_back(*e);
        }
        std::vector<char*> envp;
        envp.reserve(vars.size() + 1);
        for (std::string& v : vars) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int null = ::open("/dev/null", O_RDWR);
            (void)::dup2(null, 0);
            (void)::dup2(null, 1);
            (void)::dup2(err, 2);
            ::execve(args[0], args.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Background() {
        if (pid_ > 0 && !status_) {
            (void)::kill(pid_, SIGKILL);
            (void)::waitpid(pid_, nullptr, 0);
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int sig) const { (void)::kill(pid_, sig); }
    /// Its wait status once it has ended; nullopt while it runs on after `seconds`.
    std::optional<int> wait(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!status_ && Clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// True once `p` holds `lines` lines, waiting at most `seconds` (or while `alive` holds).
template <typename Alive>
bool waitForLines(const fs::path& p, size_t lines, double seconds, Alive alive) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until && alive()) {
        std::ifstream in(p);
        size_t n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
        }
        if (n >= lines) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The number after `prefix` in `text`, or -1.
long long numberAfter(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + prefix.size());
}

// SIGTERM and SIGINT stop a run after the frame it is in: the trace holds every frame up
// to it, the recording replays to the very same trace, the log ends with a whole line,
// and the program ends as the signal ends a program, as a shell expects (143, 130).
TEST_F(Program, AStopSignalEndsTheRunAfterItsFrameWithEveryFileWholeAndReplayable) {
    for (const bool windowed : {false, true}) {
        for (const int sig : {SIGTERM, SIGINT}) {
            const std::string name = std::string(windowed ? "windowed " : "headless ") +
                                     (sig == SIGTERM ? "SIGTERM" : "SIGINT");
            SCOPED_TRACE(name);
            const fs::path trace = file("t.jsonl");
            const fs::path rec = file("rec.jsonl");
            for (const char* old : {"t.jsonl", "rec.jsonl", "log.txt", "err.txt"}) {
                fs::remove(file(old));  // the last case's
            }
            std::vector<std::string> argv{LOWLIGHT_BIN,
                                          "--level",
                                          "0",
                                          "--frames",
                                          "100000000",
                                          "--trace",
                                          trace.string(),
                                          "--record",
                                          rec.string(),
                                          "--log",
                                          file("log.txt").string()};
            if (!windowed) {
                argv.emplace_back("--headless");
            }
            Background game(argv, file("err.txt"),
                            windowed ? std::vector<std::string>{"SDL_VIDEODRIVER=offscreen",
                                                                "ASAN_OPTIONS=detect_leaks=0"}
                                     : std::vector<std::string>{});
            ASSERT_TRUE(game.started());
            const bool running = waitForLines(trace, 40, 60, [&] { return !game.wait(0); });
            if (windowed && !running && read(file("err.txt")).find("OpenGL") != std::string::npos) {
                GTEST_SKIP() << "no OpenGL context here: " << read(file("err.txt"));
            }
            ASSERT_TRUE(running) << read(file("err.txt"));
            game.signal(sig);
            const std::optional<int> status = game.wait(30);
            ASSERT_TRUE(status) << "still running 30 s after the signal";
            ASSERT_TRUE(WIFSIGNALED(*status)) << "exit code " << WEXITSTATUS(*status);
            EXPECT_EQ(WTERMSIG(*status), sig);
            const std::string said = read(file("err.txt"));
            const long long last = numberAfter(said, std::string("lowlight: ") +
                                                         (sig == SIGTERM ? "SIGTERM" : "SIGINT") +
                                                         ": stopped after frame ");
            ASSERT_GE(last, 39) << said;

            const auto lines = traceLines(trace);  // throws on a cut line
            ASSERT_EQ(lines.size(), static_cast<size_t>(last + 1));
            EXPECT_EQ(lines.back()["frame"], last);
            const std::string log = read(file("log.txt"));
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), '\n');
            ASSERT_EQ(
                run("--headless --level 0 --frames " + std::to_string(last + 1) + " --input '" +
                    rec.string() + "' --trace '" + file("replay.jsonl").string() + "'"),
                0)
                << stderrText;
            EXPECT_EQ(read(file("replay.jsonl")), read(trace));
        }
    }
}

// A run that is killed outright leaves files that end at the end of a frame: no line cut,
// and the recording as far on as the trace.
TEST_F(Program, AKilledRunLeavesItsTraceAndRecordingWholeUpToTheSameFrame) {
    const fs::path trace = file("t.jsonl");
    const fs::path rec = file("rec.jsonl");
    Background game({LOWLIGHT_BIN, "--headless", "--level", "0", "--frames", "100000000", "--trace",
                     trace.string(), "--record", rec.string()},
                    file("err.txt"));
    ASSERT_TRUE(waitForLines(trace, 200, 60, [&] { return !game.wait(0); }))
        << read(file("err.txt"));
    game.signal(SIGKILL);
    ASSERT_TRUE(game.wait(30));
    const auto lines = traceLines(trace);  // throws on a cut line
    ASSERT_GE(lines.size(), 200u);
    std::string error;
    const auto script = engine::parseInputScript(read(rec), error);
    ASSERT_TRUE(script) << error;
    ASSERT_FALSE(script->events.empty());
    // Killed between the two files' writes of a frame, the trace may hold one frame less.
    const std::int64_t recorded = script->events.back().frame;
    const std::int64_t traced = lines.back()["frame"].get<std::int64_t>();
    EXPECT_GE(recorded, traced);
    EXPECT_LE(recorded, traced + 1);
}

TEST_F(Program, ASecondRunOnAFileInUseIsRefusedAndTheFirstRunsFileStaysWhole) {
    const fs::path trace = file("t.jsonl");
    Background first({LOWLIGHT_BIN, "--headless", "--level", "0", "--frames", "100000000",
                      "--trace", trace.string()},
                     file("err.txt"));
    ASSERT_TRUE(waitForLines(trace, 20, 60, [&] { return !first.wait(0); }))
        << read(file("err.txt"));
    const std::string t = "'" + trace.string() + "'";
    struct Case {
        std::string args;
        std::string says;
    };
    const std::vector<Case> cases{
        {"--trace " + t, "lowlight: cannot write the trace " + trace.string()},
        {"--record " + t, "lowlight: cannot write the recording " + trace.string()},
        {"--log " + t, "lowlight: cannot write the log file " + trace.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run("--headless --frames 3 " + c.args), 2);
        EXPECT_NE(stderrText.find(c.says + ": another run is writing it"), std::string::npos)
            << stderrText;
    }
    // One run given one file twice is refused the same way.
    const std::string u = "'" + file("u.jsonl").string() + "'";
    EXPECT_EQ(run("--headless --frames 3 --record " + u + " --trace " + u), 2);
    EXPECT_NE(stderrText.find("cannot write the trace " + file("u.jsonl").string() +
                              ": another run is writing it"),
              std::string::npos)
        << stderrText;

    first.signal(SIGTERM);
    ASSERT_TRUE(first.wait(30));
    const auto lines = traceLines(trace);
    ASSERT_GE(lines.size(), 20u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i]["frame"], i);
    }
    // Its file free again, the next run writes it.
    EXPECT_EQ(run("--headless --frames 3 --trace " + t), 0) << stderrText;
    EXPECT_EQ(traceLines(trace).size(), 3u);
}

// Named pipes wait for a writer that never comes: each file the game reads is refused by
// name at once instead. `timeout` turns a hang back into a failure.
TEST_F(Program, ANamedPipeInPlaceOfAFileIsRefusedByNameAtOnce) {
    const auto fifo = [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p; };
    fifo(file("pipe.txt"));
    const std::string pipe = "'" + file("pipe.txt").string() + "'";
    const std::string kPipe = "it is a named pipe (FIFO), not a regular file";
    EXPECT_EQ(run("--check-level " + pipe, "timeout 20"), 1);
    EXPECT_EQ(stdoutText, file("pipe.txt").string() + ": cannot be read: " + kPipe + "\n");
    EXPECT_EQ(run("--headless --frames 3 --input " + pipe, "timeout 20"), 2);
    EXPECT_NE(
        stderrText.find("cannot read the input script " + file("pipe.txt").string() + ": " + kPipe),
        std::string::npos)
        << stderrText;

    // A data folder whose level is a pipe: the level is refused as unreadable.
    fs::create_directories(file("data"));
    fifo(file("data") / "training0.txt");
    EXPECT_EQ(run("--headless --level 0 --frames 30 --data '" + file("data").string() + "'",
                  "timeout 20"),
              1);
    EXPECT_NE(stderrText.find("lowlight: Cannot read training0.txt"), std::string::npos)
        << stderrText;
    EXPECT_NE(stderrText.find(kPipe), std::string::npos) << stderrText;

    // Sound clips that are pipes are clips that do not load, headless and in a window.
    fs::remove(file("data") / "training0.txt");
    fs::copy_file(fs::path(LOWLIGHT_SOURCE_DATA) / "training0.txt", file("data") / "training0.txt");
    fs::create_directories(file("data") / "audio");
    for (const auto& clip : fs::directory_iterator(fs::path(LOWLIGHT_SOURCE_DATA) / "audio")) {
        if (clip.path().extension() == ".wav") {
            fifo(file("data") / "audio" / clip.path().filename());
        }
    }
    const std::string level = "--level 0 --frames 90 --data '" + file("data").string() + "'";
    EXPECT_EQ(run("--headless " + level, "timeout 20"), 0) << stderrText;
    EXPECT_NE(stderrText.find("theme_main.wav"), std::string::npos) << stderrText;
    const int code = run(level, std::string(kWindowEnv) + " timeout 60");
    if (noOpenGl(code)) {
        GTEST_SKIP() << "no OpenGL context here: " << stderrText;
    }
    EXPECT_EQ(code, 0) << stderrText;
}

// A script that presses what is not there has lost its way: the run fails at that frame
// with the line to mend. A button that is there but hidden or disabled is a press the game
// takes, and a line marked optional may find nothing.
TEST_F(Program, AScriptLineNamingNoButtonOrSliderFailsTheRunWithItsLine) {
    struct Case {
        std::string script;
        std::string args;
        int code;
        size_t frames;
        std::string says;
    };
    const std::string m = file("m.jsonl").string();
    const std::vector<Case> cases{
        {"{\"frame\": 3, \"ui\": \"MainMenu/Nope\"}\n", "", 2, 4,
         "lowlight: " + m + ": line 1: no button \"MainMenu/Nope\" in frame 3"},
        {"# a slider there is none of\n{\"frame\": 2, \"slider\": \"MainMenu/Level 0\", "
         "\"value\": 1}\n",
         "", 2, 3, "lowlight: " + m + ": line 2: no slider \"MainMenu/Level 0\" in frame 2"},
        {"{\"frame\": 3, \"ui\": \"MainMenu/Nope\", \"optional\": true}\n", "", 0, 10,
         "ui press MainMenu/Nope: no button there"},
        {"{\"frame\": 5, \"ui\": \"Level/RetryDialog/Retry\"}\n", "--level 0", 0, 10,
         "ui press Level/RetryDialog/Retry: not interactable now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        write("m.jsonl", c.script);
        EXPECT_EQ(run("--headless --frames 10 " + c.args + " --input '" + m + "' --trace '" +
                      file("t.jsonl").string() + "'"),
                  c.code);
        EXPECT_NE(stderrText.find(c.says), std::string::npos) << stderrText;
        EXPECT_EQ(traceLines(file("t.jsonl")).size(), c.frames);
    }
}

// The budget times the game's frame: a trace writer held up (here a reader that lets the
// pipe fill for two seconds) is no frame over a budget of one second.
TEST_F(Program, AFrameBudgetLeavesOutTheTimeTheTraceWriterWaits) {
    ASSERT_EQ(::mkfifo(file("trace.fifo").c_str(), 0600), 0);
    Background reader({"/bin/sh", "-c", "exec 3<\"$0\"; sleep 2; cat <&3 >/dev/null",
                       file("trace.fifo").string()},
                      file("reader.txt"));
    const auto began = Clock::now();
    EXPECT_EQ(run("--headless --level 0 --frames 200 --frame-budget 1000 --trace '" +
                      file("trace.fifo").string() + "'",
                  "timeout 60"),
              0)
        << stderrText;
    EXPECT_EQ(stderrText.find("over the frame budget"), std::string::npos) << stderrText;
    // 200 lines of a level are more than a pipe holds: the writer did wait for the reader.
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - began).count(), 1.9);
    EXPECT_TRUE(reader.wait(30));
}

}  // namespace
