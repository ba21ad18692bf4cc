/*
 * Turns pointer enter and exit events of the screen edges into four scroll flags on the hub. The
 * constructor registers the handlers by name, and from then on the UI events drive everything.
 * Nothing is stored here: a flag set on enter stays set until the matching exit clears it.
 */
#include "camera/mouseScreenScroll.h"

#include "game/InGameManager.h"

namespace camera {
namespace {

// Asks for the instance on each call instead of keeping it. The hub must exist before a handler
// runs.
game::InGameManager& hub() {
    return *game::InGameManager::GetInstance();
}

}  // namespace

mouseScreenScroll::mouseScreenScroll() {
    skipFrameHooks();
    // The lambdas capture this, so they are usable only while the component lives.
    registerUiHandler("screenScrollLeftEntered", [this] { screenScrollLeftEntered(); });
    registerUiHandler("screenScrollLeftExited", [this] { screenScrollLeftExited(); });
    registerUiHandler("screenScrollRightEntered", [this] { screenScrollRightEntered(); });
    registerUiHandler("screenScrollRightExited", [this] { screenScrollRightExited(); });
    registerUiHandler("screenScrollTopEntered", [this] { screenScrollTopEntered(); });
    registerUiHandler("screenScrollTopExited", [this] { screenScrollTopExited(); });
    registerUiHandler("screenScrollBottomEntered", [this] { screenScrollBottomEntered(); });
    // The name has to match the scene's binding exactly, extra "p" included.
    registerUiHandler("screenScrollBottompExited", [this] { screenScrollBottompExited(); });
}

void mouseScreenScroll::screenScrollLeftEntered() {
    hub().Ui_LeftScreenScroll = true;
}
void mouseScreenScroll::screenScrollLeftExited() {
    hub().Ui_LeftScreenScroll = false;
}
void mouseScreenScroll::screenScrollRightEntered() {
    hub().Ui_RightScreenScroll = true;
}
void mouseScreenScroll::screenScrollRightExited() {
    hub().Ui_RightScreenScroll = false;
}
void mouseScreenScroll::screenScrollTopEntered() {
    hub().Ui_TopScreenScroll = true;
}
void mouseScreenScroll::screenScrollTopExited() {
    hub().Ui_TopScreenScroll = false;
}
void mouseScreenScroll::screenScrollBottomEntered() {
    hub().Ui_BottomScreenScroll = true;
}
void mouseScreenScroll::screenScrollBottompExited() {
    hub().Ui_BottomScreenScroll = false;
}

}  // namespace camera
