#pragma once
// One run of the game, shared by the headless and windowed loops: the world with the
// game's scenes, the log sinks, the input script, the recorder and the trace.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/RunFile.h"
#include "engine/World.h"

namespace app {

class Session {
public:
    /// Sets everything up; nullptr with the reason in `error` when an option cannot be
    /// honoured (an unreadable or malformed script, a file that cannot be written).
    static std::unique_ptr<Session> open(const Options& options, const char* argv0,
                                         std::string& error);
    ~Session();

    engine::World& world() { return *world_; }
    const Options& options() const { return options_; }

    /// The delta of the next frame: the script's, else `measured`.
    double nextDelta(double measured) const;
    /// The window size the script gives for `frame`, if it gives one by then. From that
    /// frame on the UI is laid out on exactly that size, headless or in a window (which
    /// the windowed loop resizes to it).
    std::optional<engine::Vec2> scriptWindow(std::int64_t frame) const;
    /// The widest and the tallest of the script's window sizes; 0 x 0 without any.
    engine::Vec2 largestScriptWindow() const;
    /// Starts a frame's time. The window's own input is written between `beginFrame` and
    /// `sampleInput` by the windowed loop; `sampleInput` adds the script's and records.
    void beginFrame(double dt);
    void sampleInput();
    /// Runs the simulation steps of the frame, writes its trace line and hands the frame's
    /// lines of the run's files to the kernel (whole lines: a file read during the run, or
    /// left by a killed one, ends at the end of a frame). A script's "ui" or "slider" line
    /// that found no element fails the run (see `finished`).
    void simulate();
    /// The wall time the last `simulate` spent building and writing the trace line and
    /// writing the run's files, in milliseconds: the file writer's share of the frame.
    double lastWriteMillis() const { return lastWriteMillis_; }
    void endFrame() { world_->endFrame(); }
    /// True once --frames is reached, the game asked to quit, SIGTERM or SIGINT asked the
    /// run to stop, a file of the run could not be written or a script line named a UI
    /// element that is not there.
    bool finished() const;
    /// Closes the recording, the trace and the log after the last frame. False, with the
    /// reason in `error`, when the run failed: a write of its files failed (a full disk:
    /// they are cut short) or a script line named a missing UI element, and the run must
    /// not end as a success.
    bool close(std::string& error);

private:
    explicit Session(Options options) : options_(std::move(options)) {}
    void startSettings();
    bool openFiles(std::uint64_t seed, std::string& error);
    void writeTrace();
    // Hands each run file's lines of the frame to the kernel, or closes it when `closing`;
    // a failed write fails the run.
    void writeFiles(bool closing);
    void checkUiActions();
    // Keeps the first failure: later ones follow from it.
    void fail(const std::string& message);
    void writeFailed(const std::string& what, const std::string& why);

    Options options_;
    std::unique_ptr<engine::StreamLogSink> stderrLog_;
    std::unique_ptr<engine::FileLogSink> fileLog_;
    std::unique_ptr<engine::World> world_;
    std::optional<engine::ScriptedInput> script_;
    std::unique_ptr<engine::RunFile> recordFile_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    std::unique_ptr<engine::RunFile> traceFile_;
    std::int64_t framesRun_ = 0;
    double lastWriteMillis_ = 0.0;
    std::string runError_;
};

}  // namespace app
