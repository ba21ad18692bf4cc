// File requests, whole-file writes and where the data folder comes from.

#include <gtest/gtest.h>

#include "TempDir.h"

#include <filesystem>

#include "engine/Files.h"
#include "engine/World.h"

namespace {
namespace fs = std::filesystem;

using testing_support::TempDir;

// Exercises text file access from two sides: through a component whose routine suspends on a
// request, and through direct calls of the static read and write functions. Loader's start
// launches the routine, which stores the text, the failure flag and the frame in which it resumed,
// for a test to read after running frames. Another test completes its requests by calling
// deliverPending itself. Data folder resolution runs against real directories, because its result
// depends on what exists on disk.
class Loader : public engine::Component {
public:
    std::string name;
    // Differs from the empty text of a failed request, so a test can tell failure from a routine
    // that never resumed.
    std::string text = "unset";
    bool failed = false;
    // Frame numbers begin at 0, so -1 means nothing has arrived.
    std::int64_t arrivedInFrame = -1;

    engine::Routine load() {
        auto request = world().files().request(name);
        co_await request;
        text = request->text();
        failed = request->failed();
        arrivedInFrame = world().time().frame();
    }

protected:
    void start() override { startRoutine(load()); }
};

TEST(Files, RequestDeliversTheTextOnALaterFrame) {
    TempDir dir;
    ASSERT_TRUE(engine::Files::writeText(dir.path() / "training3.txt", "{\"tips\":\"hi\"}"));
    engine::World world;
    world.files().setDataFolder(dir.path());
    auto& ok = world.createObject("ok").addComponent<Loader>();
    ok.name = "training3.txt";
    auto& missing = world.createObject("missing").addComponent<Loader>();
    missing.name = "training9.txt";

    world.runFrame(1.0 / 60.0);  // frame 0: both ask
    EXPECT_EQ(ok.arrivedInFrame, -1);
    world.runFrame(1.0 / 60.0);
    EXPECT_EQ(ok.arrivedInFrame, 1);
    EXPECT_EQ(ok.text, "{\"tips\":\"hi\"}");
    EXPECT_FALSE(ok.failed);
    EXPECT_EQ(missing.arrivedInFrame, 1);
    EXPECT_TRUE(missing.failed);
    EXPECT_EQ(missing.text, "");
}

TEST(Files, WriteReplacesTheWholeFileAndReportsFailure) {
    TempDir dir;
    const fs::path p = dir.path() / "out.txt";
    ASSERT_TRUE(engine::Files::writeText(p, "a much longer first version"));
    // Writing over the start without truncating would leave "shorth longer first version".
    ASSERT_TRUE(engine::Files::writeText(p, "short"));
    EXPECT_EQ(engine::Files::readText(p), "short");
    EXPECT_FALSE(fs::exists(dir.path() / "out.txt.part"));
    std::string error;
    EXPECT_FALSE(engine::Files::writeText(dir.path() / "no-such-dir" / "x.txt", "x", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(Files, ReadsRefuseAFileLargerThanTheLimitWithoutReadingItAll) {
    TempDir dir;
    const fs::path p = dir.path() / "five.txt";
    ASSERT_TRUE(engine::Files::writeText(p, "12345"));
    std::string error;
    // The limit is inclusive: five bytes pass at 5 and are refused at 4.
    EXPECT_EQ(engine::Files::readText(p, &error, 5), "12345");
    EXPECT_FALSE(engine::Files::readText(p, &error, 4));
    EXPECT_EQ(error, "it is larger than 4 bytes");
    // Endless: only reading no more than the limit ends.
    EXPECT_FALSE(engine::Files::readText("/dev/zero", &error));
    EXPECT_EQ(error, "it is larger than " + std::to_string(engine::kMaxTextBytes) + " bytes");
    EXPECT_FALSE(engine::Files::readText(dir.path(), &error));
    EXPECT_EQ(error, "it is a folder");

    engine::World world;
    world.files().setDataFolder(dir.path());
    const auto small = world.files().request("five.txt", 4);
    const auto missing = world.files().request("six.txt");
    // Completes both requests without running a frame.
    world.files().deliverPending();
    EXPECT_TRUE(small->failed());
    EXPECT_EQ(small->text(), "");
    EXPECT_EQ(small->error(), "cannot read " + p.string() + ": it is larger than 4 bytes");
    EXPECT_EQ(missing->error(),
              "cannot read " + (dir.path() / "six.txt").string() + ": No such file or directory");
}

TEST(Files, DataFolderComesFromTheStrongestSourceGiven) {
    // An install unpacked under dir/root, compiled for another prefix (dir/prefix).
    TempDir dir;
    const fs::path exeDir = dir.path() / "root" / "usr" / "bin";
    const fs::path unpacked = dir.path() / "root" / "usr" / "share" / "lowlight";
    const fs::path install = dir.path() / "prefix" / "share" / "lowlight";
    fs::create_directories(exeDir);
    fs::create_directories(install);
    engine::DataFolderSources s;
    s.executableDir = exeDir;
    // Relative to executableDir: from root/usr/bin it leads to root/usr/share/lowlight, the
    // unpacked folder.
    s.installDirFromExecutable = "../share/lowlight";
    s.installDir = install;
    // From here each step adds a stronger source and leaves the weaker ones in place, so a changed
    // result shows precedence.
    EXPECT_EQ(engine::resolveDataFolder(s), install);  // nothing beside the executable
    fs::create_directories(unpacked);
    EXPECT_EQ(engine::resolveDataFolder(s), unpacked);
    fs::create_directories(exeDir / "data");
    EXPECT_EQ(engine::resolveDataFolder(s), exeDir / "data");
    // This folder is never created, and neither is the command line one: an explicit choice wins
    // without having to exist.
    s.environment = dir.path() / "env";
    EXPECT_EQ(engine::resolveDataFolder(s), dir.path() / "env");
    s.commandLine = dir.path() / "cli";
    EXPECT_EQ(engine::resolveDataFolder(s), dir.path() / "cli");
    // With no explicit source, no install folder and nothing on disk, the answer falls back to
    // data beside the executable, although that does not exist either.
    s = {};
    s.executableDir = exeDir / "elsewhere";
    s.installDirFromExecutable = "../share/lowlight";
    EXPECT_EQ(engine::resolveDataFolder(s), exeDir / "elsewhere" / "data");
}

}  // namespace
