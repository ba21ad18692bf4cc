#include "app/Loops.h"
#include "app/Session.h"

namespace app {

int runHeadless(Session& session) {
    while (!session.finished()) {
        session.beginFrame(session.nextDelta(session.options().dt));
        session.sampleInput();
        session.simulate();
        session.endFrame();
    }
    return 0;
}

}  // namespace app
