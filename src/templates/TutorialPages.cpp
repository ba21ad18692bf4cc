#include "templates/TutorialPages.h"

#include <array>
#include <string>

#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/UiFocusGroup.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "templates/UiParts.h"

namespace templates {
namespace {

using engine::Vec2;

constexpr Vec2 kPageSize{672.0f, 150.0f};
constexpr float kPadding = 16.0f;
constexpr Vec2 kCloseSize{136.0f, 48.0f};
// Clear of the member, who stands in the screen's middle, and of the stick and the A and B
// buttons: hung from the middle, so that it keeps its distance from him on any window;
// landscape below him between the stick and B, upright in the lower third above the stick.
// The context buttons under the page hold still with the level.
constexpr Placement kWide{kCentre, {0.0f, 177.0f}, kPageSize};
constexpr Placement kTall{kCentre, {0.0f, 235.0f}, kPageSize};
// While a page is open the level is held: the screen dims a little and takes the pointer, so
// the panel's buttons under it wait too (the pause keys still open the pause panel).
constexpr engine::Vec4 kShadeColor{0.0f, 0.0f, 0.0f, 0.3f};

struct Page {
    const char* title;
    // At most three lines, short enough to sit beside the close button.
    const char* lines;
};

// What each training level adds, in level order, with the keys and buttons that do it.
const std::array<Page, 7> kPages{{
    {"Training 0: walk and look around",
     "Walk with the joystick, W A S D or the arrows:\n"
     "up leads away from the camera. Z and X turn it,\n"
     "the slider zooms. Take the ramp to the goal."},
    {"Training 1: crouch behind cover",
     "The guard sees you over the low wall. Press C\n"
     "(or B) to crouch, then sneak along behind it.\n"
     "Cross to the goal while he walks away."},
    {"Training 2: climb and ride",
     "E (Climb) gets you onto a block one high.\n"
     "Cross the gap while the guard walks away.\n"
     "On the switch press On, then step on the lift."},
    {"Training 3: make noise",
     "Make noise (V): guards near you come to look\n"
     "where you were, then go back. Kick one from a\n"
     "step behind with A (Space): he sleeps 20 s."},
    {"Training 4: knife, sleep gun, smoke, a camera",
     "Knife a guard from behind: Q picks it, A hits.\n"
     "A sleep-gun dart stops one, quietly, for 60 s.\n"
     "Throw smoke into the beam; cross inside it."},
    {"Training 5: gunpoint",
     "Behind a guard, within two steps: R holds it.\n"
     "R walks it on or stops it; F and T turn it.\n"
     "In its gate, R until Oki. Turn it, then pass."},
    {"Training 6: everything at once",
     "1 2 3 4 pick who moves. Slip through the blue\n"
     "gate behind its guard; On at the switch runs\n"
     "the lift. The rifle is loud: shots draw guards."},
}};

void page(engine::GameObject& holder, int index, const Page& p, game::GameControler& rules) {
    engine::GameObject& o = placedElement(holder, "Level" + std::to_string(index), kWide, kTall);
    // Opaque: the panel's buttons under it must not show through the text.
    addFrame(o, 18.0f).color = kUiDialogColor;
    engine::UiText& title = addLabel(
        o, "Title", {kTopLeft, Vec2(kPadding, 8.0f), {kPageSize.x - 2.0f * kPadding, 32.0f}},
        p.title, 24.0f);
    title.color = kUiAccentColor;
    title.horizontal = engine::UiAlign::Start;
    const float textWidth = kPageSize.x - 3.0f * kPadding - kCloseSize.x;
    engine::UiText& text = addLabel(
        o, "Text", {kTopLeft, {kPadding, 44.0f}, {textWidth, kPageSize.y - 52.0f}}, p.lines, 19.0f);
    text.horizontal = engine::UiAlign::Start;
    text.vertical = engine::UiAlign::Start;
    text.wrap = true;
    engine::UiButton& close = addButton(o, "Close", {kBottomRight, Vec2(-kPadding), kCloseSize},
                                        "Got it", rules, "onCloseTutorial");
    // A or B closes the page on the pad; until then they are the page's, not the squad's.
    o.addComponent<engine::UiFocusGroup>().back = engine::Handle<engine::UiButton>(&close);
    // Space and C close it on a keyboard, read by the rules: a held level presses no
    // button's shortcut.
    close.keyHint = "Space";
    o.setActive(false);
}

}  // namespace

void buildTutorialPages(engine::GameObject& uiRoot, game::GameControler& rules) {
    engine::GameObject& holder = uiRoot.world().createObject("Tutorial", &uiRoot.transform());
    holder.addComponent<engine::UiRect>();
    holder.addComponent<engine::UiImage>().color = kShadeColor;
    holder.setActive(false);
    for (size_t i = 0; i < kPages.size(); ++i) {
        page(holder, static_cast<int>(i), kPages[i], rules);
    }
    rules.tutorialLevelTopLevel = engine::Handle<engine::GameObject>(&holder);
}

}  // namespace templates
