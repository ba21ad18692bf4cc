// Input state edges, the input script format and the recorder that writes it.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/Files.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

// Drives the engine's input state by hand, from parsed scripts and through a recorder, and checks
// what a game would read in each frame. A frame starts with beginFrame, which ends the previous
// frame's edges; then come the writes, then the reads. Script text becomes events through
// parseInputScript, and ScriptedInput applies them to an Input frame by frame. Three recorder
// tests close the loop: a live Input is recorded and copied each frame, and the parsed recording
// is replayed into a fresh Input that must match the copies. The last test queues UI actions in a
// world and lets simulate() run them.
TEST(Input, PressedAndReleasedHoldForOneFrame) {
    engine::Input in;
    in.beginFrame();
    in.setButton("Shoot", true);
    EXPECT_TRUE(in.getButtonDown("Shoot"));
    EXPECT_TRUE(in.getButton("Shoot"));
    in.beginFrame();
    in.setButton("Shoot", true);  // still held: no new press
    EXPECT_FALSE(in.getButtonDown("Shoot"));
    EXPECT_TRUE(in.getButton("Shoot"));
    in.beginFrame();
    in.setButton("Shoot", false);
    EXPECT_TRUE(in.getButtonUp("Shoot"));
    EXPECT_FALSE(in.getButton("Shoot"));
    // A tap inside one frame is still a press.
    in.beginFrame();
    in.setButton("Next", true);
    in.setButton("Next", false);
    EXPECT_TRUE(in.getButtonDown("Next"));
    EXPECT_FALSE(in.getButton("Next"));
    // Unknown names read as nothing and cannot be written.
    EXPECT_FALSE(in.hasButton("Jump"));
    // A write to an unknown name is refused by its return value and leaves no trace, so the read
    // below still finds no press.
    EXPECT_FALSE(in.setButton("Jump", true));
    EXPECT_FALSE(in.getButtonDown("Jump"));
    EXPECT_FLOAT_EQ(in.getAxisRaw("Sideways"), 0.0f);
}

// A pad button bound to a button or key counts as one control with the keyboard's: a pad
// press while the key is held is no new press, and the control stays held until both are
// up. A claimed pad button reaches nothing.
TEST(Input, APadButtonAndAKeyBoundTogetherAreOneControl) {
    engine::Input in;
    struct Step {
        const char* what;
        bool key;  // Space, the keyboard's fire
        bool pad;  // the pad's A
        bool claim;
        bool held, pressed, released;
    };
    // Each step starts from the state the one before it left, so the order of the rows matters. In
    // the third row, for example, the key comes up but the pad has been down since the second, so
    // the control is still held and no release is reported.
    const Step steps[] = {
        {"the key down", true, false, false, true, true, false},
        {"the pad too", true, true, false, true, false, false},
        {"the key up, the pad still down", false, true, false, true, false, false},
        {"the pad up", false, false, false, false, false, true},
        {"the pad down", false, true, false, true, true, false},
        {"the pad down but claimed", false, true, true, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        in.beginFrame();
        // Both sources are written in every step, changed or not. Writing the same state again
        // makes no edge, so only a change of the combined control shows as pressed or released.
        in.setButton("Shoot", s.key);
        in.setPadButton("A", s.pad);
        if (s.claim) {
            // The pad was already down in the previous step and stays down here. The claim hides
            // it from the bound control, which then reads as not held, and reports no release for
            // it either.
            in.claimPadButton("A");
        }
        EXPECT_EQ(in.getButton("Shoot"), s.held);
        EXPECT_EQ(in.getButtonDown("Shoot"), s.pressed);
        EXPECT_EQ(in.getButtonUp("Shoot"), s.released);
        // rawButton leaves the pad out. The recorder needs this split: a pad press written both as
        // a pad line and as the button it is bound to would be replayed from two sources.
        EXPECT_EQ(in.rawButton("Shoot").held, s.key) << "the recorder's view is the key's own";
    }
    // The d-pad's up is bound to three keys at once; a key goes down in anyKeyDown.
    in.beginFrame();
    in.setPadButton("DPadUp", true);
    EXPECT_TRUE(in.getKeyDown("R"));
    EXPECT_TRUE(in.getKeyDown("SwitchOn"));
    EXPECT_TRUE(in.getKeyDown("CloseGate"));
    EXPECT_FALSE(in.getKeyDown("SwitchOff"));
    EXPECT_TRUE(in.anyKeyDown());
    EXPECT_FALSE(in.setPadButton("Turbo", true));
}

TEST(Input, KeyboardInUseUntilAnotherDeviceAndAgainAfterAScriptedKey) {
    std::string error;
    auto script = engine::parseInputScript(
        "{\"frame\": 1, \"pointer\": [5, 5], \"down\": true}\n"
        "{\"frame\": 1, \"joystick\": [0.5, 0]}\n"
        "{\"frame\": 2, \"key\": \"Pause\", \"down\": true}\n"
        "{\"frame\": 3, \"key\": \"RunWalk\", \"down\": true}\n",
        error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput play(*script);
    engine::Input in;
    EXPECT_TRUE(in.keyboardInUse()) << "a keyboard is assumed until something else is used";
    // The starting value is true, so it has to be turned off first; otherwise the checks after
    // frame 1 and frame 2 could not tell a change from the default.
    in.setKeyboardInUse(false);  // the platform layer saw a touch or the game pad
    in.beginFrame();
    play.apply(1, in);
    EXPECT_FALSE(in.keyboardInUse()) << "a pointer or stick line says nothing of the device";
    EXPECT_FALSE(in.anyKeyDown());
    in.beginFrame();
    play.apply(2, in);
    EXPECT_TRUE(in.keyboardInUse());
    EXPECT_TRUE(in.getKeyDown("Pause"));
    in.beginFrame();
    play.apply(3, in);
    EXPECT_TRUE(in.getKeyDown("RunWalk"));
    // The script has no up line for Pause, so the key pressed in frame 2 is still held in frame 3,
    // while its press edge belonged to frame 2 alone.
    EXPECT_TRUE(in.getKey("Pause"));
    // Edges do not outlive their frame; keyboard use does.
    in.beginFrame();
    EXPECT_FALSE(in.getKeyDown("RunWalk"));
    EXPECT_TRUE(in.keyboardInUse());
}

TEST(InputScript, GoodLinesBecomeEventsInFrameOrder) {
    // The lines are out of frame order: the button of frame 5 stands before the events of frame 0.
    // One line ends in a carriage return and the last has no line break, and both still parse.
    const char* text =
        "# a comment, then a blank line\n"
        "\n"
        "{\"seed\": 42}\n"
        "{\"frame\": 5, \"button\": \"Shoot\", \"down\": true}\n"
        "{\"frame\": 0, \"axis\": \"Horizontal\", \"value\": 0.5}\n"
        "{\"frame\": 0, \"key\": \"LeftShift\", \"down\": true}\n"
        "{\"frame\": 1, \"joystick\": [0.25, -1]}\n"
        "{\"frame\": 1, \"screenButton\": \"A\", \"down\": true}\n"
        "{\"frame\": 2, \"pointer\": [640, 360], \"down\": true}\r\n"
        "{\"frame\": 3, \"ui\": \"MainMenu/Level 0\"}\n"
        "{\"frame\": 3, \"slider\": \"Panel/Zoom\", \"value\": 0.3, \"optional\": true}\n"
        "{\"frame\": 4, \"dt\": 0.02}\n"
        "{\"frame\": 4, \"wheel\": -1.5}";
    std::string error;
    auto script = engine::parseInputScript(text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed, 42u);
    // Of the 13 lines, the comment, the blank line and the seed make no event, which leaves 10. A
    // dt line does count as one.
    ASSERT_EQ(script->events.size(), 10u);
    // Two lines belong to frame 0, and the axis stands before the key in the text. The button
    // comes last because of its frame 5, although it is the first event line in the script.
    EXPECT_EQ(script->events.front().kind, engine::InputEvent::Kind::Axis);
    EXPECT_EQ(script->events.back().kind, engine::InputEvent::Kind::Button);

    engine::ScriptedInput play(*script);
    EXPECT_EQ(play.deltaFor(4), 0.02);
    // A delta holds for its own frame only. Frame 3 has no dt line, so there is no value for it,
    // and the one of frame 4 does not reach back.
    EXPECT_FALSE(play.deltaFor(3));
    engine::Input in;
    // Every frame is applied in turn, even those with a single line, because held buttons and axis
    // values build up from one frame to the next.
    for (int f = 0; f <= 5; ++f) {
        in.beginFrame();
        play.apply(f, in);
        if (f == 0) {
            EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), 0.5f);
            EXPECT_TRUE(in.leftShift());
        }
        if (f == 1) {
            EXPECT_EQ(in.joystick(), engine::Vec2(0.25f, -1.0f));
            EXPECT_TRUE(in.screenButton("A").pressed);
        }
        if (f == 2) {
            EXPECT_TRUE(in.pointerPressed());
            EXPECT_EQ(in.pointerPosition(), engine::Vec2(640, 360));
        }
        if (f == 3) {
            // Applying a ui or slider line only queues an action. Nothing is pressed until someone
            // takes the queue, and here the test does so in place of a world.
            const auto actions = in.takeUiActions();
            ASSERT_EQ(actions.size(), 2u);
            EXPECT_EQ(actions[0].path, "MainMenu/Level 0");
            EXPECT_EQ(actions[0].scriptLine, 10);  // the line a missing button is told by
            EXPECT_FALSE(actions[0].optional);
            EXPECT_TRUE(actions[1].isSlider);
            EXPECT_EQ(actions[1].scriptLine, 11);
            EXPECT_TRUE(actions[1].optional);
        }
        // Notches count for their own frame only.
        EXPECT_FLOAT_EQ(in.wheel(), f == 4 ? -1.5f : 0.0f) << f;
    }
    // The loop ended on frame 5 and no beginFrame has followed, so this frame's press edge can
    // still be read.
    EXPECT_TRUE(in.getButtonDown("Shoot"));
    EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), 0.5f);  // held until changed
}

TEST(InputScript, MalformedLinesAreRefusedWithTheLineAndTheReason) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // The numbers sit just past a type's range or far beyond it. As 32-bit integers, 4294967297
    // and -4294967295 would both wrap to 1 and pass for a valid window side. 18446744073709551615
    // is 2^64 - 1, which would turn into -1 as a signed 64-bit frame, and 9223372036854775808 is
    // 2^63, one more than such a frame can hold.
    const Case cases[] = {
        {"not json", "line 2: not valid JSON"},
        {"[1, 2]", "line 2: expected a JSON object"},
        {"{\"button\": \"Shoot\", \"down\": true}", "line 2: \"frame\" is missing"},
        {"{\"frame\": -1, \"button\": \"Shoot\", \"down\": true}",
         "line 2: \"frame\" must be a non-negative integer"},
        {"{\"frame\": 1.5, \"button\": \"Shoot\", \"down\": true}",
         "line 2: \"frame\" must be a non-negative integer"},
        {"{\"frame\": 1}", "line 2: no event"},
        {"{\"frame\": 1, \"button\": \"Jump\", \"down\": true}", "line 2: unknown button \"Jump\""},
        {"{\"frame\": 1, \"button\": \"Shoot\"}", "line 2: \"down\": true or false is missing"},
        {"{\"frame\": 1, \"button\": \"Shoot\", \"down\": 1}",
         "line 2: \"down\" must be true or false"},
        {"{\"frame\": 1, \"axis\": \"Horizontal\", \"value\": 2}",
         "line 2: \"value\" 2 is outside"},
        {"{\"frame\": 1, \"axis\": \"Up\", \"value\": 0}", "line 2: unknown axis \"Up\""},
        {"{\"frame\": 1, \"joystick\": [1]}",
         "line 2: \"joystick\" must be an array of two numbers"},
        {"{\"frame\": 1, \"pointer\": \"here\"}",
         "line 2: \"pointer\" must be an array of two numbers"},
        {"{\"frame\": 1, \"ui\": 3}", "line 2: \"ui\" must be a UI path name"},
        {"{\"frame\": 1, \"dt\": 0}", "line 2: \"dt\" must be more than 0"},
        {"{\"frame\": 1, \"button\": \"Shoot\", \"down\": true, \"ui\": \"x\"}",
         "line 2: more than one event"},
        {"{\"frame\": 1, \"button\": \"Shoot\", \"down\": true, \"hold\": 3}",
         "line 2: unknown field \"hold\""},
        {"{\"seed\": -4}", "line 2: \"seed\" must be a non-negative integer"},
        {"{\"frame\": 1, \"window\": [0, 720]}", "line 2: \"window\" must be [width, height]"},
        {"{\"frame\": 1, \"window\": [1280.5, 720]}", "line 2: \"window\" must be [width, height]"},
        {"{\"frame\": 1, \"window\": [1280]}", "line 2: \"window\" must be [width, height]"},
        // Numbers a plain conversion would wrap, saturate or turn into infinity.
        {"{\"frame\": 1, \"window\": [4294967297, 720]}",
         "line 2: \"window\" must be [width, height]"},
        {"{\"frame\": 1, \"window\": [1280, -4294967295]}",
         "line 2: \"window\" must be [width, height]"},
        {"{\"frame\": 1, \"window\": [16385, 720]}", "line 2: \"window\" must be [width, height]"},
        {"{\"frame\": 1, \"pointer\": [1e300, 5]}",
         "line 2: \"pointer\" values must lie in -1000000..1000000"},
        {"{\"frame\": 1, \"pointer\": [5, -1000001]}", "line 2: \"pointer\" values must lie in"},
        {"{\"frame\": 1, \"joystick\": [1e300, 0]}",
         "line 2: \"joystick\" values must lie in -1..1"},
        {"{\"frame\": 1, \"joystick\": [0, -1.5]}",
         "line 2: \"joystick\" values must lie in -1..1"},
        {"{\"frame\": 1, \"axis\": \"Horizontal\", \"value\": -1e300}",
         "line 2: \"value\" -1e+300 is outside -1..1"},
        {"{\"frame\": 1, \"slider\": \"Panel/Zoom\", \"value\": 1e300}",
         "line 2: \"value\" 1e+300 is outside"},
        {"{\"frame\": 1, \"dt\": 1e300}", "line 2: \"dt\" must be more than 0"},
        {"{\"frame\": 1, \"dt\": -0.5}", "line 2: \"dt\" must be more than 0"},
        {"{\"frame\": 18446744073709551615, \"dt\": 0.1}",
         "line 2: \"frame\" must be a non-negative integer"},
        {"{\"frame\": 9223372036854775808, \"dt\": 0.1}",
         "line 2: \"frame\" must be a non-negative integer"},
        {"{\"frame\": 1e300, \"dt\": 0.1}", "line 2: \"frame\" must be a non-negative integer"},
        {"{\"seed\": 18446744073709551616}", "line 2: \"seed\" must be a non-negative integer"},
        {"{\"frame\": 1, \"ui\": \"Level/Pause\", \"optional\": 1}",
         "line 2: \"optional\" must be true or false"},
        {"{\"frame\": 1, \"key\": \"E\", \"down\": true, \"optional\": true}",
         "line 2: \"optional\" does not belong to a \"key\" event"},
        // Fingers are 1 to 10; the mouse is a line without one.
        {"{\"frame\": 1, \"pointer\": [5, 5], \"down\": true, \"finger\": 0}",
         "line 2: \"finger\" must be a whole number 1 to 10"},
        {"{\"frame\": 1, \"pointer\": [5, 5], \"down\": true, \"finger\": 11}",
         "line 2: \"finger\" must be a whole number 1 to 10"},
        {"{\"frame\": 1, \"pointer\": [5, 5], \"down\": true, \"finger\": 1.5}",
         "line 2: \"finger\" must be a whole number 1 to 10"},
        {"{\"frame\": 1, \"pointer\": [5, 5], \"down\": true, \"finger\": \"1\"}",
         "line 2: \"finger\" must be a whole number 1 to 10"},
        {"{\"frame\": 1, \"screenButton\": \"A\", \"down\": true, \"finger\": 1}",
         "line 2: \"finger\" does not belong to a \"screenButton\" event"},
        {"{\"frame\": 1, \"pad\": \"Turbo\", \"down\": true}", "line 2: unknown pad \"Turbo\""},
        {"{\"frame\": 1, \"pad\": \"A\"}", "line 2: \"down\": true or false is missing"},
        {"{\"frame\": 1, \"pad\": \"A\", \"down\": true, \"value\": 1}",
         "line 2: \"value\" does not belong to a \"pad\" event"},
        {"{\"frame\": 1, \"wheel\": \"up\"}", "line 2: \"wheel\" must be a number of notches"},
        {"{\"frame\": 1, \"wheel\": 1000.5}",
         "line 2: \"wheel\" must be a number of notches, -1000 to 1000"},
        {"{\"frame\": 1, \"wheel\": 1, \"value\": 2}",
         "line 2: \"value\" does not belong to a \"wheel\" event"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = std::string("{\"frame\": 0, \"dt\": 0.1}\n") + c.line + "\n";
        EXPECT_FALSE(engine::parseInputScript(text, error)) << c.line;
        // rfind with position 0 matches only at the start, so the expected text is a prefix of the
        // message and some rows leave out its end.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.line << " gave: " << error;
    }
}

// A line is refused at the value past kMaxInputLineValues, before its document is built:
// a deep nesting or a long array in one line would otherwise cost many times its text in
// memory (a 60 MB line of brackets took 2 GB). The fixtures are such lines, found fuzzing.
TEST(InputScript, LinesOfMoreValuesThanAnEventHoldsAreRefusedUnbuilt) {
    for (const char* fixture : {"deep-nesting.jsonl", "long-array.jsonl"}) {
        const auto text = engine::Files::readText(std::filesystem::path(LOWLIGHT_TEST_FIXTURES) /
                                                  "fuzz" / "input-script" / fixture);
        ASSERT_TRUE(text) << fixture;
        std::string error;
        EXPECT_FALSE(engine::parseInputScript(*text, error)) << fixture;
        EXPECT_EQ(error, "line 2: more than 64 values in one line") << fixture;
    }
    // The limit counts every value, the line's object included: a repeated key (the last
    // one holds) fills a line to exactly 64, and one more is refused.
    std::string line = "{\"frame\": 3";
    // The object and its frame number are already two values, so the count starts at 2. The loop
    // adds one dt for each of 2 to 63, which is 62 more, and the line holds exactly 64.
    for (int values = 2; values < engine::kMaxInputLineValues; ++values) {
        line += ", \"dt\": 0.5";
    }
    std::string error;
    const auto script = engine::parseInputScript(line + "}", error);
    ASSERT_TRUE(script) << error;
    // The 62 repeated dt fields make one event, not 62: a repeated key is one field by the time
    // the events are made.
    ASSERT_EQ(script->events.size(), 1u);
    EXPECT_EQ(script->events[0].dt, 0.5);
    // The same line with one more dt has 65 values. It is refused for its count alone, as its
    // fields are the ones accepted above.
    EXPECT_FALSE(engine::parseInputScript(line + ", \"dt\": 0.5}", error));
    EXPECT_EQ(error, "line 1: more than 64 values in one line");
}

// A recorder writing to a run file in a scratch folder; `text` closes it and reads it back.
struct Recording {
    // The order of the members matters. The folder must exist, and error must be constructed,
    // before file is opened with both. They are destroyed in reverse, so the file goes before its
    // folder does.
    testing_support::TempDir dir{"recording"};
    std::string error;
    std::unique_ptr<engine::RunFile> file =
        engine::RunFile::open((dir.path() / "rec.jsonl").string(), error);

    // Closing comes first because lines may still be kept in memory. Call this after the last
    // recorded frame, since a line written later is dropped.
    std::string text() {
        EXPECT_TRUE(file->close()) << file->error();
        return engine::Files::readText(dir.path() / "rec.jsonl").value_or("");
    }
};

TEST(InputRecorder, RecordingReplaysToTheSameInput) {
    Recording out;
    ASSERT_TRUE(out.file) << out.error;
    engine::InputRecorder rec(*out.file, 77, 1);
    engine::Input live;
    std::vector<engine::Input> seen;
    // The window turns to portrait at frame 2.
    auto frame = [&](std::int64_t n, auto write, const std::vector<engine::UiAction>& ui = {}) {
        // The recorder has to run after the writes and before the next beginFrame, which would
        // wipe the edges it records. The copy taken last is what the replay of the same frame is
        // compared with.
        live.beginFrame();
        write(live);
        rec.recordFrame(n, 0.016, live, ui,
                        n < 2 ? engine::Vec2(1280.0f, 720.0f) : engine::Vec2(720.0f, 1280.0f));
        seen.push_back(live);
    };
    frame(0, [](engine::Input& i) { i.setAxis("Vertical", 1.0f); });
    // Crouch ends this frame up, just as it began. A recorder that only compared held states
    // between frames would miss the tap, so the press edge has to be recorded as well.
    frame(1, [](engine::Input& i) {
        i.setButton("Crouch", true);
        i.setButton("Crouch", false);  // a tap within one frame
        i.setKey("LeftShift", true);
    });
    // The action's fields are the path, slider or not, the value, the script line and optional.
    // Optional is set here and has to survive the recording.
    frame(2,
          [](engine::Input& i) {
              i.setPointer({10, 20}, true);
          },
          {{"MainMenu/Quit", false, 0.0f, 0, true}});
    frame(3, [](engine::Input& i) {
        i.setPointer({12, 20}, false);
        i.setJoystick({0.5f, 0.0f});
        i.setAxis("Vertical", 0.0f);
    });
    // The pointer comes down and up again in one frame, and the wheel is turned twice. The replay
    // has to show a press that is no longer held and a wheel of 1 + 0.25 = 1.25 notches.
    frame(4, [](engine::Input& i) {
        i.setPointer({30, 40}, true);
        i.setPointer({30, 40}, false);  // a tap within one frame
        i.addWheel(1.0f);
        i.addWheel(0.25f);  // a smooth wheel's fractions add up within a frame
    });

    std::string error;
    auto script = engine::parseInputScript(out.text(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed, 77u);
    engine::ScriptedInput play(*script);
    engine::Input replay;
    for (std::int64_t n = 0; n < 5; ++n) {
        // The replay keeps the same order as the live run, with beginFrame before the events, so
        // that its edges last for the same single frame.
        replay.beginFrame();
        play.apply(n, replay);
        const engine::Input& want = seen[static_cast<size_t>(n)];
        SCOPED_TRACE(n);
        EXPECT_EQ(play.deltaFor(n), 0.016);
        // The window is asked for in every frame but changes only at frame 2, so frames 0 and 1
        // give the wide size and frames 2 to 4 the tall one.
        EXPECT_EQ(play.windowAt(n),
                  n < 2 ? engine::Vec2(1280.0f, 720.0f) : engine::Vec2(720.0f, 1280.0f));
        EXPECT_EQ(replay.getAxisRaw("Vertical"), want.getAxisRaw("Vertical"));
        EXPECT_EQ(replay.getButtonDown("Crouch"), want.getButtonDown("Crouch"));
        EXPECT_EQ(replay.getButton("Crouch"), want.getButton("Crouch"));
        EXPECT_EQ(replay.leftShift(), want.leftShift());
        EXPECT_EQ(replay.pointerPressed(), want.pointerPressed());
        EXPECT_EQ(replay.pointerHeld(), want.pointerHeld());
        EXPECT_EQ(replay.pointerPosition(), want.pointerPosition());
        EXPECT_EQ(replay.joystick(), want.joystick());
        EXPECT_EQ(replay.wheel(), want.wheel());
        const auto ui = replay.takeUiActions();
        // The UI action must come back in frame 2 and in no other. This is an ASSERT because the
        // check below reads the first element.
        ASSERT_EQ(ui.size(), n == 2 ? 1u : 0u);
        if (n == 2) {
            EXPECT_TRUE(ui[0].optional) << "a press the recorded run took without a button";
        }
    }
}

// Two thumbs: finger 1 holds on while finger 2 comes down, taps within one frame and comes
// down again, and the mouse moves between them. Each is its own pointer from its down to
// its up, the mouse's lines name no finger, and a finger is gone the frame after its up.
TEST(InputRecorder, FingersRecordAsTheirOwnPointersAndReplayAsThey) {
    Recording out;
    ASSERT_TRUE(out.file) << out.error;
    engine::InputRecorder rec(*out.file, 3, 1);
    engine::Input live;
    // Copies of the pointers by id, one map for each frame. The live map changes with every frame,
    // so a reference to it would show only the last state.
    std::vector<std::map<int, engine::PointerState>> seen;
    auto frame = [&](std::int64_t n, auto write) {
        live.beginFrame();
        write(live);
        rec.recordFrame(n, 0.016, live, {}, engine::Vec2(1280.0f, 720.0f));
        seen.push_back(live.pointers());
    };
    frame(0, [](engine::Input& i) { i.setPointer(1, {100, 600}, true); });
    frame(1, [](engine::Input& i) {
        i.setPointer(1, {130, 580}, true);
        i.setPointer(2, {1100, 600}, true);
        i.setPointer({640, 360}, false);  // the mouse
    });
    // Finger 2 is up after this but stays in the map until the next beginFrame, so that its
    // release can be read for one frame.
    frame(2, [](engine::Input& i) { i.setPointer(2, {1100, 600}, false); });
    frame(3, [](engine::Input& i) {
        i.setPointer(2, {1000, 500}, true);
        i.setPointer(2, {1000, 500}, false);  // a tap within one frame
    });
    frame(4, [](engine::Input& i) { i.setPointer(1, {130, 580}, false); });
    // Nothing is written in this frame. It is here so that finger 1, lifted in frame 4, has a
    // frame in which to be gone.
    frame(5, [](engine::Input&) {});

    const std::string text = out.text();
    EXPECT_NE(text.find("{\"frame\":1,\"pointer\":[640.0,360.0],\"down\":false}"),
              std::string::npos)
        << "the mouse's line as a run without touches writes it:\n"
        << text;
    std::string error;
    auto script = engine::parseInputScript(text, error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput play(*script);
    engine::Input replay;
    for (std::int64_t n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        replay.beginFrame();
        play.apply(n, replay);
        const auto& want = seen[static_cast<size_t>(n)];
        // The loop below walks only the expected pointers, so a finger that the replay kept too
        // long would go unnoticed without this comparison of sizes.
        ASSERT_EQ(replay.pointers().size(), want.size());
        for (const auto& [id, p] : want) {
            SCOPED_TRACE(id);
            const engine::PointerState& got = replay.pointer(id);
            EXPECT_EQ(got.position, p.position);
            EXPECT_EQ(got.button.held, p.button.held);
            EXPECT_EQ(got.button.pressed, p.button.pressed);
            EXPECT_EQ(got.button.released, p.button.released);
        }
    }
    EXPECT_EQ(seen[2].count(2), 1u) << "in the frame it came up";
    EXPECT_EQ(seen[3].at(2).button.pressed, true) << "down again: a new press";
    // The mouse moved in frame 1 and is still listed four frames later, without a button held.
    // Unlike a finger, it does not leave the map after coming up.
    EXPECT_EQ(seen[5].size(), 1u) << "only the mouse is left";
    EXPECT_FALSE(replay.keyboardInUse()) << "a finger's line is touch use";
}

// A pad's buttons record as "pad" lines, tap and all, and not as the buttons and keys they
// are bound to; a replay of them is pad use and binds them again.
TEST(InputRecorder, PadButtonsRecordAsPadLinesAndReplayToTheSameGame) {
    Recording out;
    ASSERT_TRUE(out.file) << out.error;
    engine::InputRecorder rec(*out.file, 9, 1);
    engine::Input live;
    std::vector<engine::Input> seen;
    auto frame = [&](std::int64_t n, auto write) {
        live.beginFrame();
        write(live);
        rec.recordFrame(n, 0.016, live, {}, engine::Vec2(1280.0f, 720.0f));
        seen.push_back(live);
    };
    frame(0, [](engine::Input& i) { i.setPadButton("Start", true); });
    frame(1, [](engine::Input& i) {
        i.setPadButton("Start", false);
        i.setPadButton("DPadDown", true);
        i.setPadButton("DPadDown", false);  // a tap within one frame
    });
    // Nothing changes here, so the replay has to show that the tapped DPadDown is neither held nor
    // pressed any more.
    frame(2, [](engine::Input&) {});
    const std::string text = out.text();
    // Start also presses the Pause key through its binding. If that showed up as a key line, a
    // replay would press the key by itself and count it as keyboard use.
    EXPECT_EQ(text.find("\"key\""), std::string::npos) << "no key lines:\n" << text;
    std::string error;
    auto script = engine::parseInputScript(text, error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput play(*script);
    engine::Input replay;
    for (std::int64_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        replay.beginFrame();
        play.apply(n, replay);
        const engine::Input& want = seen[static_cast<size_t>(n)];
        for (const char* pad : {"Start", "DPadDown"}) {
            EXPECT_EQ(replay.padButton(pad).held, want.padButton(pad).held) << pad;
            EXPECT_EQ(replay.padButton(pad).pressed, want.padButton(pad).pressed) << pad;
        }
        // Compares the bound keys as well as the pad buttons: the replay gets pad lines only, so
        // these keys can come from nothing but the binding.
        EXPECT_EQ(replay.getKeyDown("Pause"), want.getKeyDown("Pause"));
        EXPECT_EQ(replay.getKeyDown("SwitchOff"), want.getKeyDown("SwitchOff"));
    }
    // Without these two checks the comparisons in the loop would also pass if no key had gone down
    // in either run.
    EXPECT_TRUE(seen[0].getKeyDown("Pause"));
    EXPECT_TRUE(seen[1].getKeyDown("SwitchOff"));
    EXPECT_TRUE(replay.padInUse());
}

TEST(InputRecorder, WritesOnlyWhatReplays) {
    // A minimised window's 0 by 0 is no size a script may give: the replay keeps the last.
    Recording out;
    ASSERT_TRUE(out.file) << out.error;
    {
        // The recorder lives in its own block and is gone before out.text() closes the file it
        // writes to.
        engine::InputRecorder rec(*out.file, 1, 1);
        engine::Input in;
        std::int64_t frame = 0;
        for (const engine::Vec2 window :
             {engine::Vec2(1280.0f, 720.0f), engine::Vec2(0.0f), engine::Vec2(1280.0f, 720.0f)}) {
            in.beginFrame();
            rec.recordFrame(frame++, 0.016, in, {}, window);
        }
    }
    const std::string text = out.text();
    std::string error;
    const auto script = engine::parseInputScript(text, error);
    // A window line with a side of 0 is refused by the parser and would make the whole recording
    // unreadable, so a parsed script already shows that none was written.
    ASSERT_TRUE(script) << error << "\n" << text;
    // Frame 1 was recorded with the 0 by 0 window. With no size written for it, the size from
    // frame 0 still holds.
    EXPECT_EQ(engine::ScriptedInput(*script).windowAt(1), engine::Vec2(1280.0f, 720.0f));
}

TEST(UiActions, ScriptedPressRunsTheButtonInTheGuiPass) {
    engine::LogCapture log;
    engine::World world;
    engine::GameObject& menu = world.createObject("Menu");
    engine::GameObject& b = world.createObject("Go", &menu.transform());
    int presses = 0;
    b.addComponent<engine::UiButton>().onClick = [&] { ++presses; };
    engine::GameObject& hidden = world.createObject("Hidden", &menu.transform());
    // Adding 100 instead of 1 makes a wrong press easy to tell: one run of this handler would give
    // 101, not a count that might pass for a second press of Go.
    hidden.addComponent<engine::UiButton>().onClick = [&] { presses += 100; };
    hidden.setActive(false);

    world.beginFrame(1.0 / 60.0);
    world.input().queueUiAction({"Menu/Go", false, 0.0f});
    world.input().queueUiAction({"Menu/Hidden", false, 0.0f});
    world.input().queueUiAction({"Menu/Nothing", false, 0.0f, 7});
    world.input().queueUiAction({"Menu/Go", true, 0.5f, 8});  // a button is no slider
    world.input().queueUiAction({"Menu/Gone", false, 0.0f, 9, true});
    // The queued actions run in here, not when they are queued, and each one is logged, whether it
    // found its target or not.
    world.simulate();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(log.has("ui press Menu/Go"));
    EXPECT_TRUE(log.has("ui press Menu/Hidden: not interactable now"));
    EXPECT_TRUE(log.has("ui press Menu/Nothing: no button there"));
    EXPECT_TRUE(log.has("ui slider Menu/Go: no slider there"));
    EXPECT_TRUE(log.has("ui press Menu/Gone: no button there"));
    // A hidden button is there, only not now; an optional line may find nothing.
    const auto missed = world.input().takeMissedUiActions();
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0].scriptLine, 7);
    EXPECT_EQ(missed[1].scriptLine, 8);
    // Taking the missed actions empties the list, so a caller that asks after every frame is told
    // of each miss once.
    EXPECT_TRUE(world.input().takeMissedUiActions().empty());
}

}  // namespace
