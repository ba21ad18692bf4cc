/*
 * Turns named interface events into four boolean flags on the hub, one per screen edge. The
 * constructor ties each name to a member function, and each of those writes a single flag:
 * entering an edge sets it, leaving clears it. The component holds no state of its own, so a flag
 * stays set until the matching exit arrives.
 */
#include "camera/mouseScreenScroll.h"

#include "game/InGameManager.h"

namespace camera {
mouseScreenScroll::mouseScreenScroll() {
    skipFrameHooks();
    registerUiHandler("screenScrollLeftEntered", [this] { screenScrollLeftEntered(); });
    registerUiHandler("screenScrollLeftExited", [this] { screenScrollLeftExited(); });
    registerUiHandler("screenScrollRightEntered", [this] { screenScrollRightEntered(); });
    registerUiHandler("screenScrollRightExited", [this] { screenScrollRightExited(); });
    registerUiHandler("screenScrollTopEntered", [this] { screenScrollTopEntered(); });
    registerUiHandler("screenScrollTopExited", [this] { screenScrollTopExited(); });
    registerUiHandler("screenScrollBottomEntered", [this] { screenScrollBottomEntered(); });
    // An edge area has to bind to this exact string, "Bottomp" included; the name must match for
    // the bottom flag to be cleared.
    registerUiHandler("screenScrollBottompExited", [this] { screenScrollBottompExited(); });
}

void mouseScreenScroll::screenScrollLeftEntered() {
    game::hub(*this).Ui_LeftScreenScroll = true;
}
void mouseScreenScroll::screenScrollLeftExited() {
    game::hub(*this).Ui_LeftScreenScroll = false;
}
void mouseScreenScroll::screenScrollRightEntered() {
    game::hub(*this).Ui_RightScreenScroll = true;
}
void mouseScreenScroll::screenScrollRightExited() {
    game::hub(*this).Ui_RightScreenScroll = false;
}
void mouseScreenScroll::screenScrollTopEntered() {
    game::hub(*this).Ui_TopScreenScroll = true;
}
void mouseScreenScroll::screenScrollTopExited() {
    game::hub(*this).Ui_TopScreenScroll = false;
}
void mouseScreenScroll::screenScrollBottomEntered() {
    game::hub(*this).Ui_BottomScreenScroll = true;
}
void mouseScreenScroll::screenScrollBottompExited() {
    game::hub(*this).Ui_BottomScreenScroll = false;
}

}  // namespace camera
