// What a hit does to a guard over time (asleep lying down or standing and back on patrol,
// dead at once or a moment later), what a retry gives back, and which guards open which
// laser gates and when.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../characters/SquadFixture.h"
#include "characters/WeaponTable.h"
#include "characters/WeaponType.h"
#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "guards/EvilGard.h"
#include "guards/LaserSoldiersColor.h"
#include "mechanisms/LaserGateOpener.h"

namespace {

using characters::WeaponType;
using engine::Vec3;
using guards::EvilGard;
using guards::LaserSoldiersColor;
using State = EvilGard::GuardState;

// The usual starting point of the guard under test. The retry test compares the guard's position
// with it to within 0.01, and the gate tests set their walking targets 2 units along +x from it.
const Vec3 kFeet{17.0f, 0.5f, 14.0f};

// Adds two helpers to the squad level: one makes a guard that has already run for two frames, the
// other picks the moment at which a hit lands relative to the fixed steps.
class GuardHits : public testing_support::SquadLevel {
protected:
    // Makes a new guard at kFeet on each call, so a loop that calls it per case destroys its guard
    // at the end of the case; otherwise the next one would start on the same spot.
    EvilGard& standingGuard() {
        EvilGard& guard = guardAt(kFeet);
        frames(2);
        return guard;
    }

    // Runs until the next frame is one in which no fixed step falls, so that a hit now is
    // still "now" when the guard next looks at the time.
    void untilAFrameWithoutAFixedStep() {
        // Twelve frames cover the six-frame pattern twice, so a frame without a fixed step turns
        // up if the pattern has one.
        for (int i = 0; i < 12; ++i) {
            const std::int64_t steps = world.time().fixedStepCount();
            frames(1);
            // An unchanged count means the frame just run had no fixed step. The next such frame
            // comes six later, so five more frames stop right before it.
            if (world.time().fixedStepCount() == steps) {
                frames(5);  // the same pattern comes round every six frames at 1/60
                return;
            }
        }
        // FAIL leaves this helper and not the calling test, which goes on with its next line after
        // the failure is recorded.
        FAIL() << "every frame ran a fixed step";
    }
};

// Follows one sleep from the hit to the first frames after waking. The position is taken before
// the hit, because a knocked-out guard sinks and the waking place is measured against where it
// stood.
TEST_F(GuardHits, ASleepingGuardCountsDownThenStandsUpWhereItFellAndPatrols) {
    struct Case {
        WeaponType weapon;
        double seconds;
        bool alerted;
    };
    // The durations are whole seconds, since the expected bubble texts are built by casting them
    // to int: 20.0 gives "ZzZz 20".
    const Case cases[] = {{WeaponType::None, 20.0, true}, {WeaponType::SleepGun, 60.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(characters::weaponName(c.weapon));
        EvilGard& guard = standingGuard();
        untilAFrameWithoutAFixedStep();
        const Vec3 fellAt = guard.transform().position();
        guard.takeAshot(c.weapon);
        // No fixed step falls in this frame, so no fixed time has passed since the hit and the
        // bubble still shows the full duration.
        frames(1);
        EXPECT_EQ(guard.guardState, State::Sleep);
        EXPECT_EQ(guard.bubbleCurrentText, "ZzZz " + std::to_string(static_cast<int>(c.seconds)));
        // The bubble stands over the head, under the level's bubble container.
        ASSERT_TRUE(guard.chatbubble3D);
        EXPECT_TRUE(guard.chatbubble3D->activeSelf());
        EXPECT_EQ(guard.chatbubble3D->transform().parent(), hub().getBubbleContainer());
        const auto* text = guard.chatbubble3D->getComponentInChildren<engine::TextMesh>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, guard.bubbleCurrentText);
        EXPECT_LT(glm::distance(guard.chatbubble3D->transform().position(),
                                guard.bubbleLocation->transform().position()),
                  1e-4f);
        // This frame does run a fixed step. Any elapsed time under a second takes the whole
        // seconds left from 20 to 19, so the text drops by one at once.
        frames(1);
        EXPECT_EQ(guard.bubbleCurrentText,
                  "ZzZz " + std::to_string(static_cast<int>(c.seconds) - 1));
        std::vector<std::string> shown;
        // A y of exactly 0 stands for "not awake yet" in the loop condition. It works because the
        // guard wakes slightly above its standing height of about 0.5, never at 0.
        Vec3 wokeAt{0.0f};
        // The limit is one second more than the sleep, 1260 frames for the 20 s case, so a guard
        // that never wakes ends the loop instead of hanging the test.
        for (int i = 0; i < static_cast<int>((c.seconds + 1.0) * 60) && wokeAt.y == 0.0f; ++i) {
            frames(1);
            if (guard.guardState != State::Sleep) {
                wokeAt = guard.transform().position();
            } else if (shown.empty() || shown.back() != guard.bubbleCurrentText) {
                // Stores a text when it differs from the last one stored. The full number was
                // shown before the loop, so a 20 s sleep leaves 19 down to 0, which is 20 entries.
                shown.push_back(guard.bubbleCurrentText);
            }
        }
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "ZzZz 0");
        EXPECT_EQ(shown.size(), static_cast<size_t>(c.seconds)) << "one text per second left";
        // Read with no frame run since the waking was noticed, so the difference is the length of
        // the sleep itself.
        EXPECT_NEAR(world.time().fixedTime() - guard.sleepStartTime, c.seconds, 0.05);
        EXPECT_EQ(guard.guardState, State::Patrol);
        EXPECT_NEAR(glm::distance(wokeAt, fellAt + Vec3(0.0f, 0.1f, 0.0f)), 0.0f, 0.02f)
            << "stands up a little above where it fell";
        // On the waking frame the bubble text is already empty; an alerted guard's "hmm" comes one
        // frame later, which is why a frame is run between the two checks.
        EXPECT_EQ(guard.bubbleCurrentText, "");
        frames(1);
        EXPECT_EQ(guard.bubbleCurrentText, c.alerted ? "hmm" : "") << "an alerted guard muses";
        EXPECT_EQ(guard.chatbubble3D->activeSelf(), c.alerted) << "no text, no bubble";
        EXPECT_EQ(guard.isAlerted, c.alerted);
        EXPECT_TRUE(log.has("Patrol 2"));
        world.destroy(guard.gameObject());
        frames(1);
    }
}

// Knocked out by bare hands a guard lies down: it sinks a unit with its body tipped over and
// its collider off. A sleep-gun dart leaves it asleep on its feet, where it stood. Only the
// dart keeps it up: a grenade landing on a knocked-out guard leaves it lying.
TEST_F(GuardHits, BareHandsLayTheGuardDownASleepDartLeavesItStanding) {
    struct Case {
        const char* name;
        std::vector<WeaponType> hits;
        bool liesDown;
    };
    const Case cases[] = {
        {"bare hands", {WeaponType::None}, true},
        {"sleep gun", {WeaponType::SleepGun}, false},
        {"bare hands, then a grenade", {WeaponType::None, WeaponType::SmokeGrenad}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EvilGard& guard = standingGuard();
        const Vec3 stood = guard.transform().position();
        for (size_t h = 0; h < c.hits.size(); ++h) {
            if (h > 0) {
                frames(1);  // the later hit lands on a guard already asleep
            }
            guard.takeAshot(c.hits[h]);
        }
        // Long enough for the fall to finish, and far short of the 20 s that a knock-out by bare
        // hands lasts, so the guard is still asleep when its pose is measured.
        wait(3.0);
        ASSERT_EQ(guard.guardState, State::Sleep);
        // Turns the body's up axis by its local rotation to read the tilt from it. Upright gives
        // (0, 1, 0) and an angle of 0; lying gives about (0, -0.19, -0.98), and atan2(0.98, -0.19)
        // is about 101 degrees. Using atan2 keeps the direction of the tilt and angles beyond 90.
        const Vec3 up = guard.DeathBodyToRotate->transform().localRotation() * Vec3(0, 1, 0);
        const float tipped = glm::degrees(std::atan2(-up.z, up.y));
        // Positive when the guard has gone down: from a height of 0.5 to -0.5 is a sink of 1.
        const float sunk = stood.y - guard.transform().position().y;
        if (c.liesDown) {
            EXPECT_NEAR(tipped, 101.0f, 0.5f);
            EXPECT_NEAR(sunk, 1.0f, 0.05f);
            EXPECT_FALSE(guard.ct->enabled());
        } else {
            EXPECT_NEAR(tipped, 0.0f, 0.5f) << "upright";
            EXPECT_NEAR(sunk, 0.0f, 0.02f) << "on its feet where it stood";
            EXPECT_TRUE(guard.ct->enabled());
        }
        world.destroy(guard.gameObject());
        frames(1);
    }
}

TEST_F(GuardHits, TheRifleKillsAtOnceTheKnifeAMomentLaterAndBothCountAtOnce) {
    struct Case {
        WeaponType weapon;
        bool deadAtOnce;
    };
    for (const Case& c : {Case{WeaponType::Rifle, true}, Case{WeaponType::Knife, false}}) {
        SCOPED_TRACE(characters::weaponName(c.weapon));
        EvilGard& guard = standingGuard();
        // The kill counter carries over from one case to the next, so each case compares against
        // its value just before the hit.
        const int killed = rules().guardsKilled;
        guard.takeAshot(c.weapon);
        EXPECT_EQ(rules().guardsKilled, killed + 1);
        // Checked before any frame runs: the rifle must change the state inside takeAshot itself,
        // while the knife leaves the guard alive though already counted.
        EXPECT_EQ(guard.guardState == State::Dead, c.deadAtOnce);
        wait(0.25);
        EXPECT_EQ(guard.guardState == State::Dead, c.deadAtOnce);
        // Together with the wait before it this makes 0.4 s, so the knife's death has to fall
        // between 0.25 s and 0.4 s after the hit.
        wait(0.15);
        EXPECT_EQ(guard.guardState, State::Dead);
        // The delayed death must not count the same guard a second time.
        EXPECT_EQ(rules().guardsKilled, killed + 1);
        world.destroy(guard.gameObject());
        frames(1);
    }
}

// Seeing a squad member drops the guard's orders; the kill has been counted, so the
// knife's death must still come.
TEST_F(GuardHits, AKnifedGuardDiesEvenIfASightingDropsItsOrders) {
    EvilGard& guard = standingGuard();
    guard.takeAshot(WeaponType::Knife);
    wait(0.1);
    guard.dropCommandedTasks();
    // The waits add up to 0.25 s here and 0.4 s after the next one, the same bounds as for an
    // undisturbed knife hit, so dropping the orders may neither cancel the death nor shift it out
    // of them.
    wait(0.15);
    EXPECT_NE(guard.guardState, State::Dead) << "not before its time";
    wait(0.15);
    EXPECT_EQ(guard.guardState, State::Dead);
}

TEST_F(GuardHits, ARetryBringsADeadOrDyingGuardBackToItsStartActiveAndQuiet) {
    hub().addGuardPathsFromMap({{19.0f, 0.5f, 14.0f}}, "walk");
    EvilGard& guard = guardAt(kFeet, 90.0f);
    guard.mapPathId = "walk";
    wait(3.0);
    // The guard must have left its start, or finding it there after the retry would prove nothing.
    ASSERT_GT(guard.transform().position().x, kFeet.x + 0.5f) << "it walked off";
    guard.takeAshot(WeaponType::Rifle);
    // Set by hand after the hit so that the retry has an alert and a bubble text to clear.
    guard.isAlerted = true;
    guard.bubbleCurrentText = "hmm";
    frames(10);
    ASSERT_EQ(guard.guardState, State::Dead);

    hub().gameRetry();
    // These checks follow the retry with no frame in between, so the reset has to be complete when
    // gameRetry returns; the patrol starts again in later frames.
    EXPECT_NEAR(glm::distance(guard.transform().position(), kFeet), 0.0f, 0.01f);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 90.0f, 0.1f);
    EXPECT_EQ(guard.guardState, State::Nothing);
    EXPECT_TRUE(guard.commandedTaskList.empty());
    EXPECT_FALSE(guard.currentCommandedTask.has_value());
    EXPECT_EQ(guard.bubbleCurrentText, "");
    EXPECT_FALSE(guard.isAlerted);
    EXPECT_EQ(guard.currentIndex, 0);
    wait(3.0);
    EXPECT_GT(guard.transform().position().x, kFeet.x + 0.5f) << "patrols again";

    // A knife death pending at the retry does not follow the guard into the new attempt.
    guard.takeAshot(WeaponType::Knife);
    // Two frames are about 0.03 s, well before the knife's death is due, so the retry meets it
    // still pending. The second waited for afterwards is well past the 0.4 s by which it would
    // have come.
    frames(2);
    hub().gameRetry();
    wait(1.0);
    EXPECT_NE(guard.guardState, State::Dead);
}

// The match is not symmetric: a white guard opens a green gate, but a green guard does not open a
// white one.
TEST_F(GuardHits, AGuardOpensTheGatesOfItsColourAndAWhiteGuardEveryGate) {
    struct Case {
        LaserSoldiersColor guard;
        LaserSoldiersColor gate;
        bool opens;
    };
    using C = LaserSoldiersColor;
    const Case cases[] = {
        {C::White, C::Green, true},  {C::White, C::Orange, true}, {C::Green, C::Green, true},
        {C::Pink, C::Pink, true},    {C::Green, C::Blue, false},  {C::Blue, C::Green, false},
        {C::Green, C::White, false},
    };
    EvilGard& guard = standingGuard();
    auto& gate = world.createObject("gate").addComponent<mechanisms::LaserGateOpener>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guard " << static_cast<int>(c.guard) << ", gate "
                                        << static_cast<int>(c.gate));
        guard.soldiersColor = c.guard;
        gate.laserColor = c.gate;
        // One guard and one gate serve all the cases, so the flag is cleared each time; otherwise
        // an opening from an earlier case would pass for this one's.
        gate.m_SwitchOffLasersTemporary = false;
        guard.laserGateOpener = &gate;
        guard.subPathsToPlayer = {kFeet + Vec3(2.0f, 0.0f, 0.0f)};
        // Called directly, with the gate handed to the guard above, so the colour rule is tested
        // without walking into a trigger or running a frame.
        guard.followSubPositions(false);
        EXPECT_EQ(gate.m_SwitchOffLasersTemporary, c.opens);
    }
}

TEST_F(GuardHits, DuringAnAlertNotEvenAGuardOfTheGatesColourOpensIt) {
    struct Case {
        LaserSoldiersColor guard;
        bool alert;
        bool opens;
    };
    using C = LaserSoldiersColor;
    const Case cases[] = {
        {C::Pink, false, true},
        {C::Pink, true, false},
        {C::White, true, false},
        {C::White, false, true},
    };
    EvilGard& guard = standingGuard();
    auto& gate = world.createObject("gate").addComponent<mechanisms::LaserGateOpener>();
    gate.laserColor = C::Pink;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "guard " << static_cast<int>(c.guard) << ", alert " << c.alert);
        // An alert raised by an earlier case would still hold in the last one, where the white
        // guard must open the gate, so each case starts from no alert.
        rules().alert = false;
        if (c.alert) {
            rules().setAlert();
        }
        guard.soldiersColor = c.guard;
        gate.m_SwitchOffLasersTemporary = false;
        guard.laserGateOpener = &gate;
        guard.subPathsToPlayer = {kFeet + Vec3(2.0f, 0.0f, 0.0f)};
        guard.followSubPositions(false);
        EXPECT_EQ(gate.m_SwitchOffLasersTemporary, c.opens);
    }
}

TEST_F(GuardHits, AGuardHoldsTheGateWhoseTriggerItStandsIn) {
    // The gate's trigger box lies on a child, as on a beam.
    engine::GameObject& gateObject = world.createObject("gate");
    // The gate stands between the guard's start at x 16 and its path point at x 20, so the patrol
    // leads straight through the trigger.
    gateObject.transform().setPosition({18.0f, 0.5f, 14.0f});
    auto& gate = gateObject.addComponent<mechanisms::LaserGateOpener>();
    gate.laserColor = LaserSoldiersColor::Green;
    engine::GameObject& beam = world.createObject("beam", &gateObject.transform());
    auto& box = beam.addComponent<engine::BoxCollider>();
    box.setSize({0.4f, 2.0f, 3.0f});
    // Raised by half the box's height of 2, the box reaches from the beam's own level to 2 units
    // above it. In x it extends only 0.2 to each side, so the guard is inside it briefly.
    box.setCenter({0.0f, 1.0f, 0.0f});
    box.setTrigger(true);

    hub().addGuardPathsFromMap({{20.0f, 0.5f, 14.0f}}, "through");
    EvilGard& guard = guardAt({16.0f, 0.5f, 14.0f}, 90.0f);
    guard.mapPathId = "through";
    guard.soldiersColor = LaserSoldiersColor::Green;
    bool held = false;
    // Looks after each frame, for at most 240 frames or 4 s, because the guard lets the gate go
    // again once through and a single later look could miss the hold.
    for (int i = 0; i < 60 * 4 && !held; ++i) {
        frames(1);
        held = guard.laserGateOpener == &gate;
    }
    EXPECT_TRUE(held);
    EXPECT_TRUE(gate.m_SwitchOffLasersTemporary) << "a walking step inside asks it to open";
    wait(2.0);
    EXPECT_GT(guard.transform().position().x, 19.0f);
    EXPECT_FALSE(guard.laserGateOpener) << "let go once out of the trigger";
}

}  // namespace
