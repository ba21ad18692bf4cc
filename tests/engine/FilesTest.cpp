// File requests, whole-file writes, what is read (regular files only), a run's own files
// (whole lines, one writer) and where the data folder comes from.

#include <gtest/gtest.h>

#include "TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Files.h"
#include "engine/RunFile.h"
#include "engine/World.h"

namespace {
namespace fs = std::filesystem;

using testing_support::TempDir;

// Runs the engine's file code against real files, links, pipes and devices, mostly in a scratch
// folder that each test makes for itself. Requests are queued on a world's files and settled
// later: by running frames, where the Loader component awaits one in a routine, or by a direct
// deliverPending call. Run files go through open, writeLine, flush and close, and the tests read
// the disk between those steps. The data folder test adds one source at a time and checks which
// one wins.
class Loader : public engine::Component {
public:
    std::string name;
    std::string text = "unset";
    bool failed = false;
    // No frame has the number -1, as frames count from 0, so this value shows that load() is still
    // waiting.
    std::int64_t arrivedInFrame = -1;

    engine::Routine load() {
        auto request = world().files().request(name);
        // The routine stops here until the request is settled, well or badly, so the lines below
        // read a finished result.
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
    // The name has to be in place before the first runFrame, because that is when load() makes its
    // request with it.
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
    // Empty rather than the initial "unset": the routine did go on past its wait, and a failed
    // request carries no text.
    EXPECT_EQ(missing.text, "");
}

TEST(Files, WriteReplacesTheWholeFileAndReportsFailure) {
    TempDir dir;
    const fs::path p = dir.path() / "out.txt";
    ASSERT_TRUE(engine::Files::writeText(p, "a much longer first version"));
    // The shorter second text shows that the old one is cut off: writing over its bytes alone
    // would leave the tail of the first version.
    ASSERT_TRUE(engine::Files::writeText(p, "short"));
    EXPECT_EQ(engine::Files::readText(p), "short");
    EXPECT_FALSE(fs::exists(dir.path() / "out.txt.part"));
    std::string error;
    // The parent folder does not exist, and writing does not create it.
    EXPECT_FALSE(engine::Files::writeText(dir.path() / "no-such-dir" / "x.txt", "x", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(Files, ReadsRefuseAFileLargerThanTheLimitWithoutReadingItAll) {
    TempDir dir;
    const fs::path p = dir.path() / "five.txt";
    ASSERT_TRUE(engine::Files::writeText(p, "12345"));
    std::string error;
    // The limit is inclusive: five bytes pass a limit of 5 and fail a limit of 4.
    EXPECT_EQ(engine::Files::readText(p, &error, 5), "12345");
    EXPECT_FALSE(engine::Files::readText(p, &error, 4));
    EXPECT_EQ(error, "it is larger than 4 bytes");

    engine::World world;
    world.files().setDataFolder(dir.path());
    const auto small = world.files().request("five.txt", 4);
    const auto missing = world.files().request("six.txt");
    // Settles both requests in one call, without running a frame. They fail for different reasons,
    // the first by its own limit of 4 bytes.
    world.files().deliverPending();
    EXPECT_TRUE(small->failed());
    EXPECT_EQ(small->text(), "");
    EXPECT_EQ(small->error(), "cannot read " + p.string() + ": it is larger than 4 bytes");
    EXPECT_EQ(missing->error(),
              "cannot read " + (dir.path() / "six.txt").string() + ": No such file or directory");
}

// Opens `fifo` for writing, and so lets a reader blocked on it go, unless `done` turns true
// first: a read that waits for a writer fails its test rather than hanging it.
class FifoWriterStandIn {
public:
    explicit FifoWriterStandIn(fs::path fifo)
        : thread_([this, fifo = std::move(fifo)] {
              // 2000 tries 5 ms apart end after about ten seconds, even if done_ is never set.
              for (int i = 0; i < 2000 && !done_; ++i) {
                  // Opens only while some reader has the pipe open.
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                  // Without a reader, a non-blocking open for writing fails at once. When it
                  // succeeds, closing the descriptor gives the waiting reader an end of file.
                  if (fd >= 0) {
                      (void)::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~FifoWriterStandIn() {
        // Set before the join, which could otherwise wait out the remaining tries. The join itself
        // is needed because destroying a std::thread that is still joinable ends the program, and
        // because the thread reads done_ in this object.
        done_ = true;
        thread_.join();
    }
    FifoWriterStandIn(const FifoWriterStandIn&) = delete;
    FifoWriterStandIn& operator=(const FifoWriterStandIn&) = delete;

private:
    // Declared before thread_ because members are initialised in this order, and the thread may
    // read the flag as soon as it is constructed.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(Files, OnlyRegularFilesAreReadAndTheRestAreRefusedByNameAtOnce) {
    TempDir dir;
    ASSERT_TRUE(engine::Files::writeText(dir.path() / "level.txt", "{}"));
    fs::create_symlink(dir.path() / "level.txt", dir.path() / "link.txt");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.txt").c_str(), 0600), 0);
    EXPECT_EQ(engine::Files::readText(dir.path() / "link.txt"), "{}");
    EXPECT_TRUE(engine::Files::isRegularFile(dir.path() / "link.txt"));
    const struct {
        fs::path path;
        std::string why;
    } refused[] = {
        {dir.path() / "fifo.txt", "it is a named pipe (FIFO), not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},  // endless, too
        {dir.path(), "it is a folder, not a regular file"},
        {dir.path() / "none.txt", "No such file or directory"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path.string());
        std::string error;
        {
            // Lives only for the read: its destructor joins the thread at the closing brace,
            // before the error text is compared.
            const FifoWriterStandIn writer(dir.path() / "fifo.txt");
            EXPECT_FALSE(engine::Files::readText(r.path, &error));
        }
        EXPECT_EQ(error, r.why);
        EXPECT_FALSE(engine::Files::isRegularFile(r.path, &error));
        EXPECT_EQ(error, r.why);
    }
    // A level in the data folder that is a pipe fails its request the same way.
    engine::World world;
    world.files().setDataFolder(dir.path());
    const auto request = world.files().request("fifo.txt");
    {
        const FifoWriterStandIn writer(dir.path() / "fifo.txt");
        world.files().deliverPending();
    }
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), "cannot read " + (dir.path() / "fifo.txt").string() +
                                    ": it is a named pipe (FIFO), not a regular file");
}

// An unreadable file gives a text that no test here expects, so the comparison fails with a
// message instead of throwing on an empty optional.
std::string fileText(const fs::path& p) {
    return engine::Files::readText(p).value_or("(unreadable)");
}

TEST(RunFile, LinesReachTheFileWholeAtEachFlush) {
    TempDir dir;
    const fs::path p = dir.path() / "trace.jsonl";
    ASSERT_TRUE(engine::Files::writeText(p, "an older run's lines, longer than this one's\n"));
    std::string error;
    auto file = engine::RunFile::open(p.string(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(fileText(p), "") << "an older run's file is emptied";
    file->writeLine("{\"frame\": 0}");
    EXPECT_EQ(fileText(p), "") << "kept until the frame's flush";
    EXPECT_TRUE(file->flush());
    EXPECT_EQ(fileText(p), "{\"frame\": 0}\n");
    file->writeLine("{\"frame\": 1}");
    // No flush comes before this, so close() has to write out the line that is still kept.
    EXPECT_TRUE(file->close());
    file->writeLine("after the close");
    EXPECT_EQ(fileText(p), "{\"frame\": 0}\n{\"frame\": 1}\n");
    // A full disk fails the flush with its reason.
    auto full = engine::RunFile::open("/dev/full", error);
    if (!full) {
        GTEST_SKIP() << "no /dev/full here: " << error;
    }
    full->writeLine("x");
    // writeLine only keeps the line, so the device's refusal first shows at the flush, and close()
    // reports failure after it.
    EXPECT_FALSE(full->flush());
    EXPECT_EQ(full->error(), std::strerror(ENOSPC));
    EXPECT_FALSE(full->close());
}

TEST(RunFile, ASecondWriterOfOneFileIsRefusedAndTheFirstKeepsItsLines) {
    TempDir dir;
    const std::string p = (dir.path() / "trace.jsonl").string();
    std::string error;
    auto first = engine::RunFile::open(p, error);
    ASSERT_TRUE(first) << error;
    first->writeLine("first");
    ASSERT_TRUE(first->flush());
    // The refused open must not empty the file either: the line flushed above is still there in
    // the final comparison.
    EXPECT_FALSE(engine::RunFile::open(p, error));
    EXPECT_EQ(error.rfind("another run is writing it", 0), 0u) << error;
    first->writeLine("still first");
    ASSERT_TRUE(first->close());
    EXPECT_EQ(fileText(p), "first\nstill first\n");
    // Once the first is done the file is free again.
    auto second = engine::RunFile::open(p, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(fileText(p), "");
    // A device holds no run's file: any number of runs may write /dev/null.
    auto a = engine::RunFile::open("/dev/null", error);
    auto b = engine::RunFile::open("/dev/null", error);
    EXPECT_TRUE(a && b) << error;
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
    s.installDirFromExecutable = "../share/lowlight";
    s.installDir = install;
    EXPECT_EQ(engine::resolveDataFolder(s), install);  // nothing beside the executable
    fs::create_directories(unpacked);
    EXPECT_EQ(engine::resolveDataFolder(s), unpacked);
    fs::create_directories(exeDir / "data");
    EXPECT_EQ(engine::resolveDataFolder(s), exeDir / "data");
    // This folder is never created. A folder named by the environment or the command line wins
    // without having to exist, unlike the unpacked one, which counted only once it was there.
    s.environment = dir.path() / "env";
    EXPECT_EQ(engine::resolveDataFolder(s), dir.path() / "env");
    s.commandLine = dir.path() / "cli";
    EXPECT_EQ(engine::resolveDataFolder(s), dir.path() / "cli");
    s = {};
    s.executableDir = exeDir / "elsewhere";
    s.installDirFromExecutable = "../share/lowlight";
    // When nothing is found, the answer is still the data folder beside the executable, though it
    // does not exist.
    EXPECT_EQ(engine::resolveDataFolder(s), exeDir / "elsewhere" / "data");
}

}  // namespace
