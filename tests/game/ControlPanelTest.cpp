// The control panel: the tutorial page of a training level, the alert countdown and red
// overlay, the loading screen, the current member's context groups and their handlers, the
// squad buttons with each member's passive or aggressive tag, and the run/walk label.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "characters/SquadFixture.h"
#include "characters/WeaponType.h"
#include "engine/Ui.h"
#include "game/RulesFixture.h"
#include "mechanisms/LaserCloser.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/PlatformStat.h"
#include "mechanisms/PlatformSwitchCtr.h"

namespace {

using engine::Vec4;
using game::GameControler;
using testing_support::kDt;

// Checks the panel by putting the hub, the members or the rules object into a state, running
// frames and reading the widgets back. PanelTags builds a bare world by hand, while the other
// fixtures start from a level: PanelPassiveTags and PanelActions from SquadLevel, PanelParts from
// RulesLevel. Most handlers are called directly; the passive tags are also clicked through pointer
// input. Some widgets follow on the next frame and others wait for a slower refresh, so the number
// of frames run before a check matters.
const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// [SECTION] Finding the tags ------------------------------------------------------------

class PanelTags : public testing::Test {
protected:
    // A squad button named `name`, with a text at `labelPath` and an image at `imagePath`
    // below it (none for an empty path).
    engine::Handle<engine::GameObject> squadButton(const std::string& name,
                                                   const std::string& labelPath,
                                                   const std::string& imagePath) {
        engine::GameObject& b = world.createObject(name);
        // An empty path means no such child at all, so chain is called with non-empty paths only.
        // The button's own name becomes the text or texture, which lets a test tell whose tag was
        // collected.
        if (!labelPath.empty()) {
            chain(b, labelPath).addComponent<engine::UiText>().text = name;
        }
        if (!imagePath.empty()) {
            chain(b, imagePath).addComponent<engine::UiImage>().texture = name;
        }
        return {&b};
    }

    // The object at `path` under `root`, making the missing links.
    engine::GameObject& chain(engine::GameObject& root, const std::string& path) {
        engine::Transform* at = &root.transform();
        size_t from = 0;
        // Takes one part of the path per turn. For "Action/btn", ten characters long, the first
        // slash is at 6, so the part is "Action" and from becomes 7; the next search finds none
        // and is clamped to 10, the part is "btn", and from becomes 11, which ends the loop.
        while (from <= path.size()) {
            const size_t slash = std::min(path.find('/', from), path.size());
            const std::string part = path.substr(from, slash - from);
            engine::Transform* next = at->find(part);
            // A link that exists is reused, so two paths with the same beginning share those
            // objects instead of growing twins, of which a lookup by path could reach just one.
            at = next != nullptr ? next : &world.createObject(part, at).transform();
            from = slash + 1;
        }
        return at->gameObject();
    }

    engine::World world;
};

TEST_F(PanelTags, AreCollectedInSquadOrderBeforeTheFirstFrameSkippingButtonsWithout) {
    auto& rules = world.createObject("GameControler").addComponent<GameControler>();
    const std::string label = GameControler::kPassiveLabelPath;
    const std::string image = GameControler::kPassiveImagePath;
    // Set after creation, as a scene does: the lists must wait for the first frame.
    rules.BlackPlayerBtn = squadButton("Black", label, image);
    // White has a button with neither tag below it, Blue's handle stays empty, and Yellow has its
    // label in place but its image elsewhere. Each is left out of a list without stopping the
    // collection, so the label list and the image list can differ in length, and an index in one
    // need not be the same member in the other.
    rules.WhitePlayerBtn = squadButton("White", "", "");
    // Blue has no button at all.
    rules.YellowPlayerBtn = squadButton("Yellow", label, "Action/btn/border_Passive");
    world.runFrame(kDt);

    std::vector<std::string> labels;
    for (const auto& l : rules.playerPassiveLabels) {
        labels.push_back(l->text);
    }
    std::vector<std::string> images;
    for (const auto& i : rules.playerPassiveImages) {
        images.push_back(i->texture);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Black", "Yellow"}));
    EXPECT_EQ(images, (std::vector<std::string>{"Black"})) << "Yellow's frame is not at the path";
}

// [SECTION] Toggling and showing --------------------------------------------------------

class PanelPassiveTags : public testing_support::SquadLevel {
protected:
    engine::GameObject& tagButton(const char* member) {
        const std::string path = std::string("Level/Panel/Squad/") + member + "/Action/btn";
        engine::GameObject* b = world.find(path);
        EXPECT_NE(b, nullptr) << path;
        return *b;
    }
    // A click of the pointer in the middle of the member's tag.
    void clickTag(const char* member) {
        const engine::Vec2 at = engine::uiScreenRect(tagButton(member))->centre();
        // Press and release both go into the input of one frame, so a whole click is handled by
        // the time frameWith returns.
        frameWith([at](engine::Input& in) {
            in.setPointer(at, true);
            in.setPointer(at, false);
        });
    }
    std::string tagText(const char* member) {
        return tagButton(member)
            .transform()
            .find("Action/Label_Passive")
            ->gameObject()
            .getComponent<engine::UiText>()
            ->text;
    }
    Vec4 frameColor(const char* member) {
        return tagButton(member)
            .transform()
            .find("Action/border_Passive")
            ->gameObject()
            .getComponent<engine::UiImage>()
            ->color;
    }
};

TEST_F(PanelPassiveTags, AClickOnATagTogglesThatMemberAndTheRefreshShowsIt) {
    // All four buttons carry tags although the squad has two members, so the size of these lists
    // says nothing about the size of the squad.
    ASSERT_EQ(rules().playerPassiveLabels.size(), 4u);
    ASSERT_EQ(rules().playerPassiveImages.size(), 4u);
    // The squad buttons are not refreshed on every pass; five frames are enough to take in a
    // refresh before the tags are read.
    frames(5);
    EXPECT_EQ(tagText("Black"), "Passive");
    EXPECT_EQ(frameColor("Black"), kGreen);
    EXPECT_EQ(tagText("White"), "Passive");

    clickTag("White");
    EXPECT_TRUE(controls(1).agressive);
    EXPECT_FALSE(controls(0).agressive);
    // The tag lies on top of White's squad button. A click that also reached the button would make
    // White current and change the index to 1.
    EXPECT_EQ(hub().currentPlayerIndex, 0) << "the tag is not the squad button under it";
    frames(5);
    EXPECT_EQ(tagText("White"), "Agressive");
    EXPECT_EQ(frameColor("White"), kRed);
    EXPECT_EQ(tagText("Black"), "Passive");
    EXPECT_EQ(frameColor("Black"), kGreen);

    clickTag("White");
    EXPECT_FALSE(controls(1).agressive);
    frames(5);
    EXPECT_EQ(tagText("White"), "Passive");
    EXPECT_EQ(frameColor("White"), kGreen);
}

TEST_F(PanelPassiveTags, EachHandlerTogglesItsMemberAndThoseBeyondTheSquadDoNothing) {
    // Black is toggled twice with White once in between, so the test sees both directions of the
    // toggle and that neither call disturbs the other member.
    rules().toggleBlackPlayerPassive();
    EXPECT_TRUE(controls(0).agressive);
    rules().toggleWhitePlayerPassive();
    EXPECT_TRUE(controls(1).agressive);
    rules().toggleBlackPlayerPassive();
    EXPECT_FALSE(controls(0).agressive);
    // Two members here: the Blue and Yellow toggles have no one to change.
    rules().toggleBluePlayerPassive();
    rules().toggleYellowPlayerPassive();
    // Both members are checked again, because a toggle for a missing member that wrapped round or
    // fell back to another index would show up here.
    EXPECT_FALSE(controls(0).agressive);
    EXPECT_TRUE(controls(1).agressive);
    frames(5);
    EXPECT_EQ(tagText("Black"), "Passive");
    EXPECT_EQ(tagText("White"), "Agressive");
}

// [SECTION] Tutorial pages, alert display, loading screen -------------------------------

using PanelParts = testing_support::RulesLevel;

// Reads each page's own active flag in child order, so position i in the result is the page for
// training level index i.
std::vector<bool> pagesShown(const GameControler& rules) {
    std::vector<bool> shown;
    for (const engine::Transform* page : rules.tutorialLevelTopLevel->transform().children()) {
        shown.push_back(page->gameObject().activeSelf());
    }
    return shown;
}

// Sets the pages by child index, so the list must not be longer than the number of pages under the
// top-level object.
void showPages(const GameControler& rules, const std::vector<bool>& shown) {
    for (size_t i = 0; i < shown.size(); ++i) {
        rules.tutorialLevelTopLevel->transform()
            .getChild(static_cast<int>(i))
            ->gameObject()
            .setActive(shown[i]);
    }
}

TEST_F(PanelParts, ATrainingLevelShowsOnlyItsOwnTutorialPageUnlessItWasClosed) {
    struct Case {
        bool training;
        int index;
        bool closed;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {false, 2, false, {true, false, true, true}},  // other levels leave the pages alone
        {true, 2, false, {false, false, true, false}},
        {true, 0, false, {true, false, false, false}},
        {true, 6, false, {false, false, false, false}},  // a level without a page
        {true, 2, true, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "training " << c.training << ", level " << c.index
                                        << ", closed " << c.closed);
        // The frame of the previous case has changed the pages, so each case starts from the same
        // pattern. Page 1 starts hidden, which makes the first case fail if another kind of level
        // showed every page instead of leaving them alone.
        showPages(*rules, {true, false, true, true});
        hub().isTrainingLevel = c.training;
        hub().trainingLevelIndex = c.index;
        rules->tutoClosed = c.closed;
        frames(1);
        EXPECT_EQ(pagesShown(*rules), c.shown);
    }
}

TEST_F(PanelParts, AClosedTutorialPageStaysClosedAfterARetry) {
    hub().isTrainingLevel = true;
    hub().trainingLevelIndex = 2;
    frames(1);
    ASSERT_EQ(pagesShown(*rules), (std::vector<bool>{false, false, true, false}));
    rules->onCloseTutorial();
    frames(1);
    EXPECT_EQ(pagesShown(*rules), (std::vector<bool>{false, false, false, false}));

    rules->OnRetryClicked();
    frames(2);
    EXPECT_TRUE(rules->tutoClosed);
    // Four and not eight: a rebuild that added to the old list would hold every page twice.
    EXPECT_EQ(rules->tutorialLevels.size(), 4u) << "the list is built again";
    EXPECT_EQ(pagesShown(*rules), (std::vector<bool>{false, false, false, false}));
}

TEST(AlertCountdown, ShowsWhatIsLeftWithOneDecimalAndNothingOncePast) {
    struct Case {
        float remaining;
        const char* text;
    };
    // The value is rounded to one decimal, so 27.44 gives 27.4 and 9.96 carries over to 10.0. Zero
    // is still shown, but anything below it gives an empty text; the sign has to be tested before
    // rounding, or -0.01 would come out as a zero.
    const Case cases[] = {
        {30.0f - 12.3f, "17.7"}, {27.44f, "27.4"}, {30.0f, "30.0"}, {9.96f, "10.0"},
        {0.0f, "0.0"},           {-0.01f, ""},     {-12.0f, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameControler::alertCountdown(c.remaining), c.text) << c.remaining;
    }
}

TEST_F(PanelParts, TheCountdownShowsTheAlertsRemainingTimeAndNothingWithoutAlert) {
    // A leftover text shows that a frame without alert writes the empty string, and does not
    // merely leave the label as it was.
    rules->alertText->text = "stale";
    frames(1);
    EXPECT_EQ(rules->alertText->text, "");
    rules->setAlert();
    waitFixed(12.3);
    EXPECT_EQ(rules->alertText->text, "17.7");
    // 12.3 and 17.8 seconds make 30.1, just past the alert's 30, so the alert has ended by itself.
    waitFixed(17.8);
    ASSERT_FALSE(rules->alert);
    EXPECT_EQ(rules->alertText->text, "");
}

TEST_F(PanelParts, TheOverlayBreathesBetweenItsBoundsDuringTheAlertAndVanishesAfter) {
    // Two fields differ only in their first letter: blinkScreen is a colour whose alpha stays at
    // 0, and BlinkScreen is the image on screen. The image takes its red, green and blue from the
    // first and its alpha from currentValue.
    const Vec4 red{241.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 0.0f};
    EXPECT_EQ(rules->BlinkScreen->color.a, 0.0f) << "the first pass clears it";
    EXPECT_FALSE(rules->blinkScreenNeedUpdate);

    rules->variationSpeed = 0.3f;  // 0.005 a tick at 60 frames a second
    rules->setAlert();
    std::vector<float> ticks;
    // The stored time of the last update is what reveals a tick: when it changes, the alpha has
    // just been moved, and in the frames between two changes the alpha has to hold still.
    float lastTick = rules->lastUpdateblinkScreen;
    for (int i = 0; i < 60 * 3; ++i) {
        frames(1);
        if (rules->lastUpdateblinkScreen != lastTick) {
            EXPECT_GT(rules->lastUpdateblinkScreen - lastTick, 0.05f);
            lastTick = rules->lastUpdateblinkScreen;
            ticks.push_back(rules->currentValue);
        } else if (!ticks.empty()) {
            EXPECT_EQ(rules->currentValue, ticks.back()) << "it moves only at a tick";
        }
        if (!ticks.empty()) {
            EXPECT_EQ(rules->blinkScreen, red);
        }
        EXPECT_EQ(rules->BlinkScreen->color, Vec4(red.r, red.g, red.b, rules->currentValue));
        EXPECT_GE(rules->currentValue, rules->minValue);
        EXPECT_LE(rules->currentValue, rules->maxValue);
    }
    // Three seconds with more than 0.05 between ticks allow fewer than about sixty of them. Asking
    // for more than 20 makes sure the checks on the curve below have something to work on.
    ASSERT_GT(ticks.size(), 20u);
    EXPECT_EQ(ticks.front(), rules->minValue) << "falling at first, it turns at once";
    // The search compares floats exactly, so it succeeds only if the rise is clamped to maxValue
    // and does not step over it.
    const auto top = std::find(ticks.begin(), ticks.end(), rules->maxValue);
    ASSERT_NE(top, ticks.end()) << "it reaches maxValue exactly";
    EXPECT_TRUE(std::is_sorted(ticks.begin(), top));
    // The alpha after the top is read next, so the run must have gone on for at least one tick
    // beyond it.
    ASSERT_NE(top + 1, ticks.end());
    EXPECT_LT(*(top + 1), rules->maxValue) << "and turns there";

    // Three seconds of frames and 28 more make 31, past the end of the 30-second alert.
    waitFixed(28.0);
    ASSERT_FALSE(rules->alert);
    EXPECT_EQ(rules->BlinkScreen->color.a, 0.0f);
    EXPECT_FALSE(rules->blinkScreenNeedUpdate);
    frames(30);
    EXPECT_EQ(rules->BlinkScreen->color.a, 0.0f) << "without alert the overlay stays clear";
}

TEST_F(PanelParts, TheLoadingScreenGoesAtTheFirstSquadButtonRefreshOfARunningLevel) {
    loader->mapLoaded = false;
    // Ten frames would take in at least two refreshes if the level were running, so the screen
    // staying up is due to mapLoaded and not to a short wait.
    frames(10);
    EXPECT_TRUE(rules->loadingScreen->activeSelf()) << "no refresh before the level runs";
    loader->mapLoaded = true;
    frames(3);
    EXPECT_TRUE(rules->loadingScreen->activeSelf()) << "four passes";
    frames(1);
    EXPECT_FALSE(rules->loadingScreen->activeSelf());
}

// [SECTION] Context groups and their handlers -------------------------------------------

class PanelActions : public testing_support::SquadLevel {
protected:
    void SetUp() override {
        SquadLevel::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the lines below would go on to use a level that was not fully built.
        if (HasFatalFailure()) {
            return;
        }
        // A switch group built as the others are: group, row, buttons.
        engine::GameObject& group = world.createObject("SwitchGroup");
        engine::Transform& row = world.createObject("Buttons", &group.transform()).transform();
        rules().btnSwitchOn = &world.createObject("On", &row);
        rules().btnSwitchOff = &world.createObject("Off", &row);
        rules().btnSwitchStart = &world.createObject("Start", &row);
        rules().btnSwitchEnd = &world.createObject("End", &row);
        rules().platformNumber =
            &world.createObject("Code", &group.transform()).addComponent<engine::UiText>();
        onSwitch = &world.createObject("Switch").addComponent<mechanisms::PlatformSwitchCtr>();
        onSwitch->switchCode = 3;
        laserPanel = &world.createObject("LaserPanel").addComponent<mechanisms::LaserCloser>();
    }

    // Climbs from a button to its row and from there to the group, so it works only for buttons
    // nested exactly two levels deep. It reads the group's own flag, whatever the button itself
    // shows.
    static bool groupShown(const engine::Handle<engine::GameObject>& button) {
        return button->transform().parent()->parent()->gameObject().activeSelf();
    }
    /// The switch group, laser-close group, gunpoint group and climb group.
    std::array<bool, 4> groups() const {
        // One button answers for each group, since all the buttons of a group share the same
        // grandparent.
        return {groupShown(rules().btnSwitchEnd), groupShown(rules().btnLaserClose),
                groupShown(rules().btnGuardStop), groupShown(rules().btnClimb)};
    }
    /// The On, Off, ToStart and ToEnd markers.
    std::array<bool, 4> markers() const {
        return {rules().btnSwitchOn->activeSelf(), rules().btnSwitchOff->activeSelf(),
                rules().btnSwitchStart->activeSelf(), rules().btnSwitchEnd->activeSelf()};
    }
    /// A guard standing in a corner with its back to the squad, to be held at gunpoint.
    guards::EvilGard& guardToHold() {
        guards::EvilGard& g = guardAt({11.0f, 0.5f, 15.5f}, 0.0f);
        frames(2);
        return g;
    }

    mechanisms::PlatformSwitchCtr* onSwitch = nullptr;
    mechanisms::LaserCloser* laserPanel = nullptr;
};

TEST_F(PanelActions, OnASwitchOnlyTheSwitchGroupShowsWithItsCodeAndState) {
    using mechanisms::PlatformStat;
    struct Case {
        PlatformStat stat;
        std::array<bool, 4> markers;  // On, Off, ToStart, ToEnd
    };
    const Case cases[] = {
        {PlatformStat::ToEnd, {false, false, false, true}},
        {PlatformStat::Off, {false, true, false, false}},
        {PlatformStat::On, {true, false, false, false}},
        {PlatformStat::ToStart, {false, false, true, false}},
    };
    // The member gets a switch and a laser panel at once, so every case below also shows that the
    // switch group wins over the laser group.
    member(0).platformSwitchCtr = onSwitch;
    controls(0).laserCloser = laserPanel;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stat));
        onSwitch->currentStat = c.stat;
        frames(1);
        EXPECT_EQ(groups(), (std::array<bool, 4>{true, false, false, false}));
        EXPECT_EQ(rules().platformNumber->text, "Platform: 3");
        EXPECT_EQ(markers(), c.markers);
    }

    // The laser panel given at the start is still set, so its group appears as soon as the switch
    // is gone.
    member(0).platformSwitchCtr = nullptr;
    frames(1);
    EXPECT_EQ(groups(), (std::array<bool, 4>{false, true, false, false}));
    // The controls look for a guard to hold at every frame step, so the refresh is run
    // straight after giving them one.
    guards::EvilGard& guard = guardToHold();
    controls(0).gunPointGuard = &guard;
    rules().doUiActionsButtons();
    EXPECT_EQ(groups(), (std::array<bool, 4>{false, true, false, false}))
        << "laser before gunpoint";
    controls(0).laserCloser = nullptr;
    controls(0).gunPointGuard = &guard;
    rules().doUiActionsButtons();
    EXPECT_EQ(groups(), (std::array<bool, 4>{false, false, true, false}));
}

TEST_F(PanelActions, ADeadCurrentMemberHasNoActionGroupsAndItsHandlersDoNothing) {
    guards::EvilGard& guard = guardToHold();
    place(0, {14.18f, 0.52f, 12.0f}, 90.0f);  // facing the block: he can climb it
    member(0).platformSwitchCtr = onSwitch;
    controls(0).laserCloser = laserPanel;
    frames(1);
    // The climb group shows beside the switch group: it does not take part in the order of switch,
    // laser, gunpoint, in which one group hides the next.
    ASSERT_EQ(groups(), (std::array<bool, 4>{true, false, false, true}));

    characters::inputPlayer& c = controls(0);
    struct Case {
        const char* name;
        void (GameControler::*press)();
        std::function<bool()> acted;
    };
    const Case cases[] = {
        {"stop", &GameControler::btnStopClicked, [&c] { return c.btnStopClicked; }},
        {"left", &GameControler::btnLeftClicked, [&c] { return c.btnLeftClicked; }},
        {"right", &GameControler::btnRightClicked, [&c] { return c.btnRightClicked; }},
        {"close the laser", &GameControler::btnLaserCloseClicked, [&c] { return c.btnCloseLaser; }},
        {"climb", &GameControler::onBtnClimbClicked, [&c] { return c.isClimbing; }},
        {"next weapon", &GameControler::OnNextWeopenClicked,
         [this] { return member(0).currentWeapon != characters::WeaponType::None; }},
    };
    // Clears every flag and gives the guard back before each press, so a result belongs to that
    // press alone. No frame runs between press and check, so what is read is what the handler
    // itself did. The round with a living member proves that these conditions are enough to act,
    // which leaves death as the reason when the second round does nothing.
    const auto pressEach = [&](bool acts) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            c.btnStopClicked = c.btnLeftClicked = c.btnRightClicked = c.btnCloseLaser = false;
            c.isClimbing = false;
            member(0).currentWeapon = characters::WeaponType::None;
            c.gunPointGuard = &guard;
            (rules().*k.press)();
            EXPECT_EQ(k.acted(), acts);
        }
    };
    {
        SCOPED_TRACE("alive");
        pressEach(true);
    }
    member(0).recieveBullet();
    frames(1);
    EXPECT_EQ(groups(), (std::array<bool, 4>{false, false, false, false}));
    // Drops what the first round logged, so that the count below covers only the press made while
    // dead.
    log.clear();
    {
        SCOPED_TRACE("dead");
        pressEach(false);
    }
    EXPECT_EQ(log.countContaining("next weopen"), 1) << "the press is logged all the same";
}

TEST_F(PanelActions, TheSwitchButtonsCommandEveryPlatformOfTheSwitchsCode) {
    using mechanisms::PlatformMoveCtr;
    using mechanisms::PlatformStat;
    std::vector<PlatformMoveCtr*> platforms;
    // Two platforms share the switch's code and the one between them does not, so a command that
    // stopped at the first match or ignored the code would fail.
    for (int code : {3, 4, 3}) {
        auto& p = world.createObject("Platform").addComponent<PlatformMoveCtr>();
        p.PlatformCode = code;
        hub().addPlatform(p);
        platforms.push_back(&p);
    }
    // Platforms go back to On, not Off, because Off is recognised by currentStat alone and would
    // otherwise be left over from an earlier case.
    const auto reset = [&platforms] {
        for (PlatformMoveCtr* p : platforms) {
            p->currentStat = PlatformStat::On;
            p->_switchToOn = p->_switchToEnd = p->_switchToStart = false;
        }
    };
    // On, ToEnd and ToStart wait for the platform's next frame step; Off is at once.
    const auto pending = [](const PlatformMoveCtr& p) {
        // The order here is on, end, start, off, unlike markers(), which goes On, Off, ToStart,
        // ToEnd.
        return std::array<bool, 4>{p._switchToOn, p._switchToEnd, p._switchToStart,
                                   p.currentStat == PlatformStat::Off};
    };
    struct Case {
        void (GameControler::*press)();
        PlatformStat stat;
        std::array<bool, 4> pending;  // to on, to the end, to the start, off
    };
    const Case cases[] = {
        {&GameControler::onbtnSwitchOn, PlatformStat::On, {true, false, false, false}},
        {&GameControler::onbtnSwitchEnd, PlatformStat::ToEnd, {false, true, false, false}},
        {&GameControler::onbtnSwitchStart, PlatformStat::ToStart, {false, false, true, false}},
        {&GameControler::onbtnSwitchOff, PlatformStat::Off, {false, false, false, true}},
    };
    member(0).platformSwitchCtr = onSwitch;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stat));
        reset();
        log.clear();
        (rules().*c.press)();
        // The switch takes the new state at once, even where its platforms have only been told to
        // change at their next step.
        EXPECT_EQ(onSwitch->currentStat, c.stat);
        EXPECT_TRUE(log.has("we found 2"));
        EXPECT_EQ(pending(*platforms[0]), c.pending);
        EXPECT_EQ(pending(*platforms[2]), c.pending);
        EXPECT_EQ(pending(*platforms[1]), (std::array<bool, 4>{})) << "another code";
    }

    // A code without platforms changes only the switch.
    reset();
    onSwitch->switchCode = 9;
    rules().onbtnSwitchEnd();
    EXPECT_TRUE(log.has("we found 0"));
    EXPECT_EQ(onSwitch->currentStat, PlatformStat::ToEnd);
    // Off the switch the buttons do nothing.
    onSwitch->switchCode = 3;
    member(0).platformSwitchCtr = nullptr;
    log.clear();
    // The switch still says ToEnd from the press before, so a ToStart press that got through would
    // be seen in its state.
    rules().onbtnSwitchStart();
    EXPECT_EQ(log.countContaining("we found"), 0);
    EXPECT_EQ(onSwitch->currentStat, PlatformStat::ToEnd);
    // The platforms were last reset before the press with code 9, which matched none of them, so a
    // mark found here could only come from the press just made.
    EXPECT_EQ(pending(*platforms[0]), (std::array<bool, 4>{}));
}

// [SECTION] Squad buttons and the run/walk label ----------------------------------------

TEST_F(PanelActions, TwoMembersShowTwoSquadButtonsWithTheCurrentOnesHighlightAndName) {
    frames(5);
    const auto shown = [this] {
        std::array<bool, 8> s{};
        // The first four entries are the buttons and the last four the highlight images, both in
        // the order Black, White, Blue, Yellow. With Black current, that gives true at 0 and 1 for
        // the two members and at 4 for the highlight.
        const std::array<const engine::Handle<engine::GameObject>*, 8> objects{
            &rules().BlackPlayerBtn,  &rules().WhitePlayerBtn,   &rules().BluePlayerBtn,
            &rules().YellowPlayerBtn, &rules().BlackPlayerImage, &rules().WhitePlayerImage,
            &rules().BluePlayerImage, &rules().YellowPlayerImage};
        for (size_t i = 0; i < objects.size(); ++i) {
            s[i] = (*objects[i])->activeSelf();
        }
        return s;
    };
    EXPECT_EQ(shown(), (std::array<bool, 8>{true, true, false, false, true, false, false, false}));
    EXPECT_EQ(rules().playerNameText->text, "Code-Black");

    // Switching moves the highlight from entry 4 to entry 5 and leaves the buttons as they were.
    rules().switchToWhitePlayer();
    frames(5);
    EXPECT_EQ(shown(), (std::array<bool, 8>{true, true, false, false, false, true, false, false}));
    EXPECT_EQ(rules().playerNameText->text, "Code-White");
}

TEST_F(PanelActions, TheRunWalkLabelFollowsTheToggleWithinFivePassesAndSurvivesARetry) {
    frames(5);
    ASSERT_EQ(rules().RunWalkBtnText->text, "Walk");
    // The label names the mode a press would change to, so "Walk" stands while the squad can run.
    // An odd number of toggles ends on the opposite of the starting state, so a retry that put the
    // setting back would be noticed below.
    for (const char* label : {"Run", "Walk", "Run"}) {
        SCOPED_TRACE(label);
        rules().onToggleCanRun();
        int passes = 0;
        // Stops at the first pass that shows the new label. The limit of five keeps a label that
        // does not change from looping forever and leaves the failure to the check after the loop.
        while (rules().RunWalkBtnText->text != label && passes < 5) {
            frames(1);
            ++passes;
        }
        EXPECT_EQ(rules().RunWalkBtnText->text, label);
    }
    rules().retryGame();
    frames(5);
    EXPECT_FALSE(rules().canRun);
    EXPECT_EQ(rules().RunWalkBtnText->text, "Run");
}

}  // namespace
