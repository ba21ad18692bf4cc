/*
 * Sets up one run from its options and carries it frame by frame. `open` builds the log sinks,
 * script, seed, world, settings and run files in an order where later steps use earlier ones. Each
 * frame then goes `beginFrame`, `sampleInput`, `simulate`, `endFrame`: script input enters the
 * world, the recorder copies it, and the trace line and file writes close `simulate`. Failures
 * during the run meet in `runError_`, which makes `finished` true and which `close` hands back, so
 * `close` has to follow the last frame.
 */
#include "app/Session.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/SettingsFile.h"
#include "app/StopSignals.h"
#include "engine/Files.h"
#include "engine/UiTrace.h"
#include "game/InGameManager.h"
#include "game/SettingsStore.h"
#include "templates/GameScenes.h"

namespace app {
namespace fs = std::filesystem;

namespace {
// Follows the /proc link to the running binary. Where that fails it makes `argv0` absolute against
// the working directory; a null `argv0` becomes ".", so in /opt the path is "/opt/." and its
// parent "/opt".
fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        self = fs::absolute(argv0 != nullptr ? argv0 : ".", ec);
    }
    return self.parent_path();
}
}  // namespace

// An early return destroys the half-built session, so the destructor has to cope with any member
// still null and takes back the sinks already added.
std::unique_ptr<Session> Session::open(const Options& options, const char* argv0,
                                       std::string& error) {
    // The constructor is private, which `std::make_unique` could not reach.
    std::unique_ptr<Session> s(new Session(options));

    s->stderrLog_ = std::make_unique<engine::StreamLogSink>(stderr);
    engine::Log::addSink(s->stderrLog_.get());
    if (options.log) {
        std::string why;
        auto file = engine::RunFile::open(*options.log, why);
        if (!file) {
            error = "cannot write the log file " + *options.log + ": " + why;
            return nullptr;
        }
        s->fileLog_ = std::make_unique<engine::FileLogSink>(std::move(file));
        engine::Log::addSink(s->fileLog_.get());
    }

    // The option's seed wins over the script's, and the clock fills in when neither gives one:
    // with 7 in the options and 3 in the script the world gets 7.
    std::optional<std::uint64_t> seed = options.seed;
    if (options.input) {
        std::string why;
        const auto text =
            engine::Files::readText(*options.input, &why, engine::kMaxInputScriptBytes);
        if (!text) {
            error = "cannot read the input script " + *options.input + ": " + why;
            return nullptr;
        }
        auto script = engine::parseInputScript(*text, why);
        if (!script) {
            error = *options.input + ": " + why;
            return nullptr;
        }
        // The seed is taken here, before `script` is moved from below.
        if (!seed) {
            seed = script->seed;
        }
        s->script_.emplace(std::move(*script));
    }
    if (!seed) {
        seed = static_cast<std::uint64_t>(engine::SystemClock().nowMillis());
    }

    s->world_ = std::make_unique<engine::World>(*seed);
    engine::World& world = *s->world_;
    const char* env = std::getenv("LOWLIGHT_DATA");
    engine::DataFolderSources sources;
    if (options.data) {
        sources.commandLine = *options.data;
    }
    if (env != nullptr) {
        sources.environment = env;
    }
    sources.executableDir = executableDir(argv0);
    sources.installDirFromExecutable = engine::installDataFolderFromExecutable();
    sources.installDir = engine::installDataFolder();
    world.files().setDataFolder(engine::resolveDataFolder(sources));

    // Runs after the script is parsed, whose text size it applies, and before `openFiles`, whose
    // recorder is given the text size then current.
    s->startSettings();
    if (!s->openFiles(*seed, error)) {
        return nullptr;
    }

    templates::registerGameScenes(world.scenes());
    world.scenes().load(options.demo ? templates::demoSceneIndex(options.demo->c_str())
                                     : templates::kMainMenuScene);
    // Ends the set-up before the requests below are made, so those are left for the next
    // `endFrame`, the one of frame 0.
    world.endFrame();
    // A level takes precedence: with both options given, the planning scene is not asked for.
    if (options.level) {
        // As if its button were pressed: the level scene comes at the end of frame 0.
        game::InGameManager::GetInstance(world)->loadTrainingLevel(*options.level);
    } else if (options.scene == templates::kPlanningScene) {
        // As if the menu's Prototype button were pressed.
        game::InGameManager::GetInstance(world)->loadPrototype();
    }
    engine::debugLog("data folder " + world.files().dataFolder().string());
    return s;
}

// A run that must come out the same every time plays with the defaults, unless it is told
// which settings to use; a replay lays out with the text size it was recorded with.
void Session::startSettings() {
    const bool repeatable = options_.headless || options_.input || options_.record;
    SettingsChoice settings = chooseSettings(options_.settings, repeatable);
    // Replaces the text size even when a settings file was named in the options; the other
    // settings and the file for changes stay as chosen.
    if (script_ && script_->script().textSize) {
        settings.settings.textSize = *script_->script().textSize;
    }
    auto& store = world_->service<game::SettingsStore>();
    store.start(settings.settings);
    store.keepIn(std::move(settings.file));
}

// Needs the world and its started settings. The recorder is built on `*recordFile_`, so that file
// is opened first, and a failed open leaves its reason in `error`.
bool Session::openFiles(std::uint64_t seed, std::string& error) {
    std::string why;
    if (options_.record) {
        recordFile_ = engine::RunFile::open(*options_.record, why);
        if (!recordFile_) {
            error = "cannot write the recording " + *options_.record + ": " + why;
            return false;
        }
        recorder_ = std::make_unique<engine::InputRecorder>(
            *recordFile_, seed, world_->service<game::SettingsStore>().current().textSize);
    }
    if (options_.trace) {
        traceFile_ = engine::RunFile::open(*options_.trace, why);
        if (!traceFile_) {
            error = "cannot write the trace " + *options_.trace + ": " + why;
            return false;
        }
    }
    return true;
}

// The order matters: the recorder goes before its file, and the world goes while the sinks are
// still registered, so lines logged as it is torn down can reach them. The log holds the sinks by
// raw pointer, so each is removed before its owner frees it.
Session::~Session() {
    // The files close themselves: still open only when the run never got to `close`, and
    // then it failed already and said why.
    recorder_.reset();
    world_.reset();
    if (fileLog_) {
        engine::Log::removeSink(fileLog_.get());
    }
    if (stderrLog_) {
        engine::Log::removeSink(stderrLog_.get());
    }
}

double Session::nextDelta(double measured) const {
    if (script_) {
        // Asked before `beginFrame` moves the clock on, so the coming frame is one past the
        // current number: after frame 41 it looks up 42. A script without a delta for that frame
        // leaves the measured one.
        if (auto dt = script_->deltaFor(world_->time().frame() + 1)) {
            return *dt;
        }
    }
    return measured;
}

std::optional<engine::Vec2> Session::scriptWindow(std::int64_t frame) const {
    return script_ ? script_->windowAt(frame) : std::nullopt;
}

engine::Vec2 Session::largestScriptWindow() const {
    engine::Vec2 largest(0.0f);
    if (script_) {
        for (const engine::InputEvent& e : script_->script().events) {
            if (e.kind == engine::InputEvent::Kind::Window) {
                // The maximum is taken for width and height apart, so 800 x 1200 and 1600 x 600
                // give 1600 x 1200, a size no event need have.
                largest = glm::max(largest, e.point);
            }
        }
    }
    return largest;
}

void Session::beginFrame(double dt) {
    world_->beginFrame(dt);
}

// The script is applied before the recorder reads, so a replay can itself be recorded, and the
// window size recorded is the one the script has just set.
void Session::sampleInput() {
    engine::Input& input = world_->input();
    engine::Application& app = world_->application();
    if (script_) {
        // The script's window is the window: pointer positions and the UI layout must
        // match the run it was recorded from, whatever size the window really got.
        if (auto size = script_->windowAt(world_->time().frame())) {
            app.windowWidth = static_cast<int>(size->x);
            app.windowHeight = static_cast<int>(size->y);
        }
        script_->apply(world_->time().frame(), input);
    }
    if (recorder_) {
        // The UI actions stay queued for the GUI pass; the recorder only reads them.
        std::vector<engine::UiAction> actions = input.takeUiActions();
        recorder_->recordFrame(world_->time().frame(), world_->time().deltaTimeD(), input, actions,
                               engine::Vec2(static_cast<float>(app.windowWidth),
                                            static_cast<float>(app.windowHeight)));
        // Taking the actions emptied the queue; without this a recorded run would lose its
        // presses. They go back in the order they came, and only after the recorder has read them,
        // since they are moved.
        for (engine::UiAction& a : actions) {
            input.queueUiAction(std::move(a));
        }
    }
}

// `writeTrace` comes before `writeFiles` so the frame's line is in the same flush. The timer
// covers just these two, not the steps or the check of UI actions. The frame is counted here, so
// `finished` can already be true before `endFrame`, which the windowed loop uses to take its last
// screenshot.
void Session::simulate() {
    world_->simulate();
    if (recorder_) {
        recorder_->absorb(world_->input());
    }
    checkUiActions();
    const auto began = std::chrono::steady_clock::now();
    writeTrace();
    writeFiles(false);
    lastWriteMillis_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    ++framesRun_;
}

void Session::fail(const std::string& message) {
    if (runError_.empty()) {
        runError_ = message;
    }
}

void Session::writeFailed(const std::string& what, const std::string& why) {
    fail("cannot write " + what + ": " + why);
}

// A script that presses what is not there has lost its way through the game: whatever it
// does next tests nothing, so the run stops with the line to mend.
void Session::checkUiActions() {
    // Actions without a positive script line are passed over. When several are missed in one
    // frame, the first in the list gives the message, because `fail` keeps the first.
    for (const engine::UiAction& a : world_->input().takeMissedUiActions()) {
        if (a.scriptLine > 0 && options_.input) {
            fail(*options_.input + ": line " + std::to_string(a.scriptLine) + ": no " +
                 (a.isSlider ? "slider" : "button") + " \"" + a.path + "\" in frame " +
                 std::to_string(world_->time().frame()) +
                 " (check the path and that its scene and panel are open by then; a line "
                 "that may find nothing says \"optional\": true)");
        }
    }
}

void Session::writeFiles(bool closing) {
    // Passes over files the run does not have. A failure in one does not stop the next from being
    // flushed or closed; the order of the calls below decides which failure is reported.
    const auto write = [&](engine::RunFile* file, const char* what) {
        if (file != nullptr && !(closing ? file->close() : file->flush())) {
            writeFailed(std::string(what) + " " + file->path(), file->error());
        }
    };
    write(recordFile_.get(), "the recording");
    write(traceFile_.get(), "the trace");
    write(fileLog_ ? &fileLog_->file() : nullptr, "the log file");
}

bool Session::close(std::string& error) {
    // The last lines reach the disk here, so a full disk may show only now.
    writeFiles(true);
    // Overwrites `error` on success too, leaving it empty, and reports a failure from an earlier
    // frame as well as one from this closing.
    error = runError_;
    return runError_.empty();
}

void Session::writeTrace() {
    if (!traceFile_) {
        return;
    }
    engine::World& w = *world_;
    // The ordered type keeps the keys in the order they are added, so the world's own trace
    // entries come between "paused" and "texts". `dump` without an indent keeps the object on one
    // line and escapes line breaks inside texts, giving one line a frame.
    nlohmann::ordered_json line;
    line["frame"] = w.time().frame();
    line["time"] = w.time().frameTime();
    line["fixedTime"] = w.time().fixedTime();
    line["scene"] = w.scenes().current();
    line["objects"] = w.objectCount();
    line["paused"] = w.paused();
    w.trace().writeInto(line);
    line["texts"] = engine::visibleUiTexts(w);
    traceFile_->writeLine(line.dump());
}

// With a limit of 100, frames 0 to 99 run and the hundredth `simulate` makes this true; a limit of
// 0 is met before any frame. A stop signal can turn the answer true between two calls in the same
// frame.
bool Session::finished() const {
    return world_->application().quitRequested || !runError_.empty() || stopSignal() != 0 ||
           (options_.frames && framesRun_ >= *options_.frames);
}

}  // namespace app
