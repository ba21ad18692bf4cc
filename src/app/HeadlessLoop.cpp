#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/Loops.h"
#include "app/PrintError.h"
#include "app/Session.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"

namespace app {
namespace {

// A level whose file cannot be read, or is refused, never starts: a headless run has
// nothing left to play. What went wrong and why, as the loading panel says it; empty while
// the level loads or plays.
std::string levelLoadFailure(engine::World& world) {
    const auto& loader = game::InGameManager::GetInstance(world)->mapMakerWFC;
    if (!loader || loader->loadFailure.empty()) {
        return {};
    }
    return loader->loadFailureReason.empty()
               ? loader->loadFailure
               : loader->loadFailure + ": " + loader->loadFailureReason;
}

// True once the current level scene has built its blocks, squad and guards.
bool levelBuilt(engine::World& world) {
    const auto& loader = game::InGameManager::GetInstance(world)->mapMakerWFC;
    return loader && loader->mapLoaded;
}

// Three figures for a time measured, all of them for the budget given.
std::string milliseconds(double ms, bool given = false) {
    char text[48];
    (void)(given ? std::snprintf(text, sizeof text, "%g ms", ms)
                 : std::snprintf(text, sizeof text, "%.3g ms", ms));
    return text;
}

// --frame-budget: the wall time of each frame's work (input, simulation, scene switch)
// against the budget. The run's own file writing (building and writing the trace line,
// writing the recording's lines) is left out: it is a tool's cost, not the game's, and a
// large level's trace line would otherwise take most of the budget. The budget only ever
// reaches stderr and the exit code, never the trace, which must not depend on the machine.
// The loading frames are exempt, said with their time but not held to a budget meant for
// play: a frame whose end switches scenes (the old scene torn down, the new one made) and
// the one frame a level is built in (its blocks, squad and guards, and the navigation scan
// over them).
class FrameBudget {
public:
    explicit FrameBudget(const Session& session)
        : session_(session), budgetMs_(session.options().frameBudgetMs) {}

    void begin() { began_ = std::chrono::steady_clock::now(); }
    /// `loading` says what made the frame a loading one, or is null.
    void end(std::int64_t frame, const char* loading) {
        if (!budgetMs_) {
            return;
        }
        const std::chrono::duration<double, std::milli> wall =
            std::chrono::steady_clock::now() - began_;
        const double took = wall.count() - session_.lastWriteMillis();
        if (loading != nullptr) {
            printError("frame " + std::to_string(frame) + " " + loading + " in " +
                       milliseconds(took) + " (a loading frame, outside the budget)");
        } else if (took > *budgetMs_) {
            ++over_;
            printError("frame " + std::to_string(frame) + " took " + milliseconds(took) +
                       ", over the frame budget of " + milliseconds(*budgetMs_, true));
        }
    }
    /// 0, or 3 after saying how many frames went over.
    int verdict() const {
        if (over_ == 0) {
            return 0;
        }
        printError(std::to_string(over_) + (over_ == 1 ? " frame" : " frames") +
                   " over the frame budget of " + milliseconds(*budgetMs_, true));
        return 3;
    }

private:
    const Session& session_;
    std::optional<double> budgetMs_;
    std::chrono::steady_clock::time_point began_;
    std::int64_t over_ = 0;
};

}  // namespace

int runHeadless(Session& session) {
    FrameBudget budget(session);
    while (!session.finished()) {
        budget.begin();
        const bool builtBefore = levelBuilt(session.world());
        session.beginFrame(session.nextDelta(session.options().dt));
        session.sampleInput();
        session.simulate();
        const int scene = session.world().scenes().current();
        session.endFrame();
        const char* loading = session.world().scenes().current() != scene   ? "switched scenes"
                              : !builtBefore && levelBuilt(session.world()) ? "built the level"
                                                                            : nullptr;
        budget.end(session.world().time().frame(), loading);
        if (const std::string failure = levelLoadFailure(session.world()); !failure.empty()) {
            printError(failure);
            return 1;
        }
    }
    return budget.verdict();
}

}  // namespace app
