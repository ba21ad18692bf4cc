#include "app/Session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Files.h"
#include "engine/UiTrace.h"
#include "game/InGameManager.h"
#include "templates/GameScenes.h"

namespace app {
namespace fs = std::filesystem;

namespace {
fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        self = fs::absolute(argv0 != nullptr ? argv0 : ".", ec);
    }
    return self.parent_path();
}
}  // namespace

std::unique_ptr<Session> Session::open(const Options& options, const char* argv0,
                                       std::string& error) {
    std::unique_ptr<Session> s(new Session(options));

    s->stderrLog_ = std::make_unique<engine::StreamLogSink>(stderr);
    engine::Log::addSink(s->stderrLog_.get());
    if (options.log) {
        s->fileLog_ = std::make_unique<engine::FileLogSink>(*options.log);
        if (!s->fileLog_->ok()) {
            error = "cannot write the log file " + *options.log;
            return nullptr;
        }
        engine::Log::addSink(s->fileLog_.get());
    }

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

    if (options.record) {
        s->recordFile_ = std::fopen(options.record->c_str(), "w");
        if (s->recordFile_ == nullptr) {
            error = "cannot write the recording " + *options.record;
            return nullptr;
        }
        s->recorder_ = std::make_unique<engine::InputRecorder>(s->recordFile_, *seed);
    }
    if (options.trace) {
        s->traceFile_ = std::fopen(options.trace->c_str(), "w");
        if (s->traceFile_ == nullptr) {
            error = "cannot write the trace " + *options.trace;
            return nullptr;
        }
    }

    templates::registerGameScenes(world.scenes());
    world.scenes().load(options.demo ? templates::demoSceneIndex(options.demo->c_str())
                                     : templates::kMainMenuScene);
    world.endFrame();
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

Session::~Session() {
    // Open only when the run never got to `close`: it failed already and said why.
    for (std::FILE* f : {recordFile_, traceFile_}) {
        if (f != nullptr) {
            (void)std::fclose(f);
        }
    }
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
                largest = glm::max(largest, e.point);
            }
        }
    }
    return largest;
}

void Session::beginFrame(double dt) {
    world_->beginFrame(dt);
}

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
        for (engine::UiAction& a : actions) {
            input.queueUiAction(std::move(a));
        }
    }
}

void Session::simulate() {
    world_->simulate();
    if (recorder_) {
        recorder_->absorb(world_->input());
    }
    writeTrace();
    checkWrites();
    ++framesRun_;
}

void Session::writeFailed(const std::string& what, const std::string& why) {
    if (writeError_.empty()) {
        writeError_ = "cannot write " + what + ": " + why;
    }
}

void Session::checkWrites() {
    if (recorder_ && !recorder_->ok()) {
        writeFailed("the recording " + *options_.record, recorder_->error());
    }
    if (fileLog_ && !fileLog_->ok()) {
        writeFailed("the log file " + *options_.log, fileLog_->error());
    }
}

bool Session::close(std::string& error) {
    checkWrites();
    // Buffered lines reach the disk here, so a full disk may show only now.
    if (traceFile_ != nullptr && std::fclose(traceFile_) != 0) {
        writeFailed("the trace " + *options_.trace, std::strerror(errno));
    }
    traceFile_ = nullptr;
    if (recordFile_ != nullptr && std::fclose(recordFile_) != 0) {
        writeFailed("the recording " + *options_.record, std::strerror(errno));
    }
    recordFile_ = nullptr;
    error = writeError_;
    return writeError_.empty();
}

void Session::writeTrace() {
    if (traceFile_ == nullptr) {
        return;
    }
    engine::World& w = *world_;
    nlohmann::ordered_json line;
    line["frame"] = w.time().frame();
    line["time"] = w.time().frameTime();
    line["fixedTime"] = w.time().fixedTime();
    line["scene"] = w.scenes().current();
    line["objects"] = w.objectCount();
    line["paused"] = w.paused();
    w.trace().writeInto(line);
    line["texts"] = engine::visibleUiTexts(w);
    if (std::fprintf(traceFile_, "%s\n", line.dump().c_str()) < 0) {
        writeFailed("the trace " + *options_.trace, std::strerror(errno));
    }
}

bool Session::finished() const {
    return world_->application().quitRequested || !writeError_.empty() ||
           (options_.frames && framesRun_ >= *options_.frames);
}

}  // namespace app
