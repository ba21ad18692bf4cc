// A recording notes the text size it was made with, and its replay lays out with it,
// whatever the settings of the machine it is replayed on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/Session.h"
#include "engine/Files.h"
#include "game/SettingsStore.h"

namespace {

using testing_support::TempDir;

// Opens a session that runs headless for one frame on the source data, overwriting those three
// options and keeping the caller's record, input and settings. A failed open is only an EXPECT
// here, so null can come back and each caller asserts on it before use.
std::unique_ptr<app::Session> openSession(app::Options options) {
    options.headless = true;
    options.frames = 1;
    options.data = LOWLIGHT_SOURCE_DATA;
    std::string error;
    auto session = app::Session::open(options, "lowlight", error);
    EXPECT_NE(session, nullptr) << error;
    return session;
}

TEST(RecordedTextSize, ARecordingNotesItAndItsReplayLaysOutWithIt) {
    TempDir dir("textsize");
    const std::string settings = (dir.path() / "large.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the session opens it.
    std::ofstream(settings) << R"({"textSize": 2})";
    const std::string recording = (dir.path() / "rec.jsonl").string();
    {
        app::Options recorder;
        recorder.record = recording;
        recorder.settings = settings;
        auto session = openSession(recorder);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->world().service<game::SettingsStore>().current().textSize, 2);
        std::string error;
        // The recording is read back only after close has succeeded and the block's end has
        // destroyed the session.
        ASSERT_TRUE(session->close(error)) << error;
    }
    const auto text = engine::Files::readText(recording);
    ASSERT_TRUE(text.has_value());
    // The newline in the searched text requires the object to end its line, and the match is
    // exact, so a space after the colon would fail it.
    EXPECT_NE(text->find("{\"textSize\":2}\n"), std::string::npos) << *text;

    // Replayed without settings, as a test or another machine replays it.
    app::Options replay;
    replay.input = recording;
    auto session = openSession(replay);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->world().service<game::SettingsStore>().current().textSize, 2);
}

TEST(RecordedTextSize, AScriptsTextSizeIsZeroOneOrTwoOnALineOfItsOwn) {
    struct Case {
        const char* line;
        const char* error;  // "" when read
    };
    const Case cases[] = {
        {R"({"textSize": 0})", ""},
        {R"({"textSize": 2})", ""},
        {R"({"textSize": 3})", "\"textSize\" must be 0, 1 or 2"},
        {R"({"textSize": -1})", "\"textSize\" must be 0, 1 or 2"},
        {R"({"textSize": 1.5})", "\"textSize\" must be 0, 1 or 2"},
        {R"({"textSize": 1, "frame": 0})", "a \"textSize\" line holds nothing else"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = engine::parseInputScript(c.line, error);
        // Tests the first character because comparing the pointer with "" would not compare text.
        if (*c.error == '\0') {
            // Must be an ASSERT, since the next line dereferences the script.
            ASSERT_TRUE(script) << c.line << ": " << error;
            EXPECT_TRUE(script->textSize.has_value());
        } else {
            EXPECT_FALSE(script) << c.line;
            // A substring match, so the parser may put more text around the expected message.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        }
    }
}

}  // namespace
