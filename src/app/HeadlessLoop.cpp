#include <string>

#include "app/Loops.h"
#include "app/PrintError.h"
#include "app/Session.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"

namespace app {
namespace {

// A level whose file cannot be read never starts: a headless run has nothing left to play.
const std::string* levelLoadFailure() {
    const auto& loader = game::InGameManager::GetInstance()->mapMakerWFC;
    return loader && !loader->loadFailure.empty() ? &loader->loadFailure : nullptr;
}

}  // namespace

int runHeadless(Session& session) {
    while (!session.finished()) {
        session.beginFrame(session.nextDelta(session.options().dt));
        session.sampleInput();
        session.simulate();
        session.endFrame();
        if (const std::string* failure = levelLoadFailure()) {
            printError(*failure);
            return 1;
        }
    }
    return 0;
}

}  // namespace app
