// The level's rules: who counts in the goal areas, the objectives, the alert's timer and
// what it fails, the music, the won and failed panels, retry and exit.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsWorld.h"
#include "characters/Player.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "game/EndGoal.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/ObjectiveType.h"
#include "game/RulesFixture.h"
#include "level/Objective.h"

namespace {

using engine::Vec3;
using game::ObjectiveType;
using level::Objective;
using Rules = testing_support::RulesLevel;

// The count may be left out for kinds that compare against nothing, such as NoDetection and
// NoKill. The cast is needed because an Objective stores its type as a plain 32-bit integer, which
// also lets a test below put in raw type numbers.
Objective objective(ObjectiveType type, int count = 0) {
    return {static_cast<std::int32_t>(type), count};
}

// [SECTION] Goal areas --------------------------------------------------------------------

TEST_F(Rules, EachLivingMemberInAGoalCountsOnceAndAWinNeedsOne) {
    // The steps of a case run in the order enter, leave, dead, so a death here falls after the
    // entry. The same index twice in `enter` stands for a member inside two overlapping goals.
    struct Case {
        const char* name;
        std::vector<int> enter, leave, dead;  // members: 0 Black, 1 White
        std::vector<Objective> objectives;
        // Entries in the list, with doubles and dead members included. The win looks at distinct
        // living members instead, so the two can differ: {0, 0} lists 2 but counts 1.
        size_t listed;
        bool win;
    };
    // The number is compared with the distinct living members in the goals, not with the whole
    // squad: one member in a goal and the other alive elsewhere is 1.
    const auto survive = [](int n) { return objective(ObjectiveType::AtLeastPlayerSurvive, n); };
    // A win needs both at least one living member in a goal and objectives that hold. The
    // survive(0) rows separate the two: the objective holds with nobody in, yet the win comes only
    // with one member inside.
    const Case cases[] = {
        {"nobody in a goal", {}, {}, {}, {}, 0, false},
        {"one in, the other elsewhere, no objectives", {0}, {}, {}, {}, 1, true},
        {"died in the goal: listed but not counted", {0}, {}, {0}, {}, 1, false},
        {"a living one beside a dead one", {0, 1}, {}, {0}, {}, 2, true},
        {"two overlapping goals list him twice, count him once",
         {0, 0},
         {},
         {},
         {survive(2)},
         2,
         false},
        {"counted once is counted", {0, 0}, {}, {}, {survive(1)}, 2, true},
        {"leaving one of two overlapping goals keeps him counted", {0, 0}, {0}, {}, {}, 1, true},
        {"leaving his only goal", {0}, {0}, {}, {}, 0, false},
        {"leaving a goal he is not in changes nothing", {0}, {1}, {}, {}, 1, true},
        {"two in for two", {0, 1}, {}, {}, {survive(2)}, 2, true},
        {"a dead one does not make up the two", {0, 1}, {}, {1}, {survive(2)}, 2, false},
        {"none of zero still needs one in a goal", {}, {}, {}, {survive(0)}, 0, false},
        {"none of zero with one in", {0}, {}, {}, {survive(0)}, 1, true},
        {"at least zero kills holds",
         {0},
         {},
         {},
         {objective(ObjectiveType::KillAtLeast, 0)},
         1,
         true},
    };
    characters::Player* members[] = {black, white};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One level serves all the cases, so the list, the death flags and the objectives are put
        // back by hand. Without this an entry left by one case would be counted in the next.
        rules->playersInGoal.clear();
        black->isDead = white->isDead = false;
        loader->mapObjectives = c.objectives;
        for (int i : c.enter) {
            hub().addPalyerToGoal(*members[i]);
        }
        // Leaving takes off one entry for that member and not all of them: after {0, 0} a single
        // leave still lists Black once, so he counts until he has left both goals.
        for (int i : c.leave) {
            hub().removePalyerToGoal(*members[i]);
        }
        // Setting the flag leaves the list alone. The expected results therefore depend on the
        // rules looking at isDead when they count, not when the member steps in.
        for (int i : c.dead) {
            members[i]->isDead = true;
        }
        // Asked directly, without running a frame. The call both returns the result and stores it
        // in `win`, and the two must agree.
        EXPECT_EQ(rules->playersReachedGoal(), c.win);
        EXPECT_EQ(rules->win, c.win);
        EXPECT_EQ(rules->playersInGoal.size(), c.listed);
    }
}

TEST_F(Rules, AMemberWalkingThroughAGoalAreaIsListedOnlyWhileInsideAndWins) {
    using testing_support::box;
    using testing_support::walker;
    // Wide along z: a stranger without a Player stands in it, out of the walker's way.
    engine::GameObject& goal = box(world, {2.0f, 0.0f, -3.0f}, {3.0f, 2.0f, 3.0f}, "goal", true);
    goal.addComponent<game::EndGoal>();
    // He stands inside from the start, 3 units along z from the walker's lane. Were he listed, the
    // size would reach 2 once Blue came in, and the bound checked in the loop would fail.
    walker(world, {2.5f, 0.01f, 1.5f}, "stranger");
    engine::CharacterController& body = walker(world, {0.0f, 0.01f, -1.5f}, "Blue");
    auto& blue = body.gameObject().addComponent<characters::Player>();
    // Gives the goal a frame to register itself with the hub before the walk begins, which the
    // next check confirms.
    frames(1);
    EXPECT_EQ(hub().endGoals.size(), 1u);

    // The two flags are collected differently on purpose: inside, one listed frame is enough,
    // while outside a single listed frame is already a failure.
    bool listedInside = false;
    bool listedOutside = false;
    // 120 steps of 0.05 carry him from x 0 to about 6, well past the far edge at 3.5, so the walk
    // covers entering, being inside and leaving.
    for (int i = 0; i < 120; ++i) {
        world.beginFrame(testing_support::kDt);
        // The move comes before the physics step, so the contacts worked out in this frame belong
        // to the new position.
        body.move({0.05f, 0.0f, 0.0f});
        world.simulate();
        world.endFrame();
        const float x = body.transform().position().x;
        const bool listed = rules->playersInGoal.size() == 1 && rules->playersInGoal[0] == &blue;
        EXPECT_LE(rules->playersInGoal.size(), 1u) << "only squad members are listed";
        // The capsule (radius 0.5) touches the volume from x 1.5 to 3.5.
        if (x > 1.6f && x < 3.4f) {
            listedInside = listedInside || listed;
        } else if (x < 1.4f || x > 3.6f) {
            // Positions within 0.1 of either edge, from 1.4 to 1.6 and from 3.4 to 3.6, are not
            // judged. That is two steps of leeway at each edge for an entry or exit noticed a
            // little late.
            listedOutside = listedOutside || listed;
        }
    }
    EXPECT_TRUE(listedInside);
    EXPECT_FALSE(listedOutside);
    EXPECT_TRUE(rules->playersInGoal.empty()) << "leaving takes him off the list";
    // The win outlasts his leaving: it came while he was inside, and a finished level does not
    // work it out again from the list, which is empty by now.
    EXPECT_TRUE(rules->win);
    EXPECT_TRUE(hub().levelDone);
}

TEST_F(Rules, OnlyALivingMemberSteppingIntoAGoalAreaChimes) {
    using testing_support::box;
    using testing_support::walker;
    engine::GameObject& goal = box(world, {2.0f, 0.0f, -3.0f}, {3.0f, 2.0f, 3.0f}, "goal", true);
    auto& area = goal.addComponent<game::EndGoal>();
    // The sound sits on a child object of the goal and the area is told of it through
    // `reachedSound`.
    auto& chime =
        world.createObject("chime", &goal.transform()).addComponent<engine::AudioSource>();
    chime.clip = "audio/goal_reached.wav";
    area.reachedSound = &chime;
    // Each walks along his own lane through the area: first a dead member, then a living one.
    engine::CharacterController& deadBody = walker(world, {0.0f, 0.01f, -1.5f}, "Blue");
    deadBody.gameObject().addComponent<characters::Player>().isDead = true;
    engine::CharacterController& liveBody = walker(world, {0.0f, 0.01f, 1.5f}, "Yellow");
    auto& yellow = liveBody.gameObject().addComponent<characters::Player>();
    frames(1);

    // Walks a body until somebody is listed and returns whether the chime was heard in any frame
    // up to then. Contact begins near x 1.5, after about 30 steps of 0.05, so the limit of 50 is
    // used up only if he is never listed.
    auto walk = [&](engine::CharacterController& body) {
        bool listed = false;
        bool chimed = false;
        for (int i = 0; i < 50 && !listed; ++i) {
            world.beginFrame(testing_support::kDt);
            body.move({0.05f, 0.0f, 0.0f});
            world.simulate();
            world.endFrame();
            // A dead member is listed like a living one, so a filled list marks the moment of
            // entry for both walks.
            listed = !rules->playersInGoal.empty();
            chimed = chimed || chime.isPlaying();
        }
        EXPECT_TRUE(listed) << "he never stepped in";
        return chimed;
    };
    EXPECT_FALSE(walk(deadBody)) << "a body stepping in is not greeted";
    // The dead member still stands in the area. With his entry left in the list, the second walk
    // would stop after its first step, long before Yellow reached the goal.
    rules->playersInGoal.clear();
    EXPECT_TRUE(walk(liveBody));
    EXPECT_EQ(rules->playersInGoal.at(0), &yellow);
    EXPECT_TRUE(chime.isPlaying()) << "from the frame he stepped in";
}

// [SECTION] Objectives --------------------------------------------------------------------

TEST_F(Rules, EveryObjectiveOfTheLevelMustHold) {
    // The number in the goals is handed over as an argument, so no case needs to put members into
    // the list; the other two values are read from the rules' own fields.
    struct Case {
        std::vector<Objective> objectives;
        bool alertedOnce;
        int guardsKilled;
        int inGoal;
        bool holds;
    };
    using O = ObjectiveType;
    // The count of 4 is there to tell the kinds apart: were an unknown type taken for a counting
    // one, 1 kill or 0 members would fall short of 4 and the row would fail.
    const auto unknown = [](int type) { return Objective{type, 4}; };
    const std::vector<Objective> threeKinds{objective(O::NoDetection), objective(O::KillAtLeast, 1),
                                            objective(O::AtLeastPlayerSurvive, 2)};
    // The counting kinds are tried around their limit, as with 1, 2 and 3 kills against 2. The
    // first two rows hold with nobody in a goal, because needing a living member there is the
    // business of playersReachedGoal. The NoKill and KillAtLeast pair comes in both orders, so
    // neither the first nor the last objective alone may decide.
    const Case cases[] = {
        {{}, true, 5, 0, true},
        {{objective(O::ReachTheGoal)}, true, 3, 0, true},
        {{objective(O::NoDetection)}, false, 0, 1, true},
        {{objective(O::NoDetection)}, true, 0, 1, false},
        {{objective(O::KillAtLeast, 2)}, false, 1, 1, false},
        {{objective(O::KillAtLeast, 2)}, false, 2, 1, true},
        {{objective(O::KillAtLeast, 2)}, false, 3, 1, true},
        {{objective(O::KillAtLeast, 0)}, true, 0, 1, true},
        {{objective(O::NoKill)}, false, 0, 1, true},
        {{objective(O::NoKill)}, false, 1, 1, false},
        {{objective(O::AtLeastPlayerSurvive, 2)}, false, 0, 1, false},
        {{objective(O::AtLeastPlayerSurvive, 2)}, false, 0, 2, true},
        {{objective(O::AtLeastPlayerSurvive, 0)}, false, 0, 0, true},
        {{unknown(0)}, true, 1, 0, true},
        {{unknown(6)}, true, 1, 0, true},
        {{objective(O::NoKill), objective(O::KillAtLeast, 1)}, false, 1, 1, false},
        {{objective(O::KillAtLeast, 1), objective(O::NoKill)}, false, 1, 1, false},
        {threeKinds, false, 1, 2, true},
        {threeKinds, true, 1, 2, false},
    };
    for (const Case& c : cases) {
        // The rows have no names, so the distance from the start of the array gives the failing
        // row's index, counted from 0.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        loader->mapObjectives = c.objectives;
        rules->alertedOnce = c.alertedOnce;
        rules->guardsKilled = c.guardsKilled;
        EXPECT_EQ(rules->mapOjectiveResults(c.inGoal), c.holds);
    }
}

TEST_F(Rules, AnAlertFailsNoDetectionFromTheFirstFrameStepUntilTheRetry) {
    loader->mapObjectives = {objective(ObjectiveType::NoDetection)};
    rules->setAlert();
    EXPECT_TRUE(rules->alert);
    EXPECT_FALSE(rules->alertedOnce) << "only a frame step with the alert on counts";
    // The alert is on, but the objective looks at `alertedOnce`, which no frame has set yet.
    EXPECT_TRUE(rules->mapOjectiveResults(1));
    frames(1);
    EXPECT_TRUE(rules->alertedOnce);
    EXPECT_FALSE(rules->mapOjectiveResults(1));

    // One second more than the 30 an alert lasts.
    waitFixed(31.0);
    EXPECT_FALSE(rules->alert);
    EXPECT_TRUE(rules->alertedOnce) << "the end of the alert does not give it back";
    // With a living member in the goal and the alert over, the earlier detection is the one thing
    // left that can hold back the win.
    hub().addPalyerToGoal(*black);
    frames(1);
    EXPECT_FALSE(rules->win);
    EXPECT_FALSE(hub().levelDone);

    rules->retryGame();
    EXPECT_FALSE(rules->alertedOnce);
    // He is put in the goal anew, so the win does not rest on an entry made before the retry.
    hub().addPalyerToGoal(*black);
    frames(1);
    EXPECT_TRUE(rules->win);
}

// A level that is not loaded does not count as started. The alert itself may be raised meanwhile;
// it stays on and is counted by the first frame after loading.
TEST_F(Rules, AnAlertIsNotCountedWhileTheLevelIsNotRunning) {
    loader->mapLoaded = false;
    rules->setAlert();
    frames(10);
    EXPECT_FALSE(rules->alertedOnce);
    loader->mapLoaded = true;
    frames(1);
    EXPECT_TRUE(rules->alertedOnce);
}

// [SECTION] The alert's timer -------------------------------------------------------------

TEST_F(Rules, TheAlertEndsThirtySecondsAfterItsLastRaise) {
    // The end is measured from the first raise, like the raises: with raises at 0, 10 and 25 the
    // last one sets it, 25 + 30 = 55. Raises restart the time rather than add to it.
    struct Case {
        const char* name;
        std::vector<double> raises;  // seconds after the first
        double endsAfter;
    };
    const Case cases[] = {
        {"one raise", {0.0}, 30.0},
        {"two raises 20 s apart", {0.0, 20.0}, 50.0},
        {"three raises", {0.0, 10.0, 25.0}, 55.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed clock runs on from case to case, so each one measures from its own start.
        const double start = fixedTime();
        size_t next = 0;
        double endedAfter = -1.0;
        // The limit of 120 s keeps an alert that does not end from hanging the test: `endedAfter`
        // then stays at -1 and the check after the loop fails.
        while (endedAfter < 0.0 && fixedTime() - start < 120.0) {
            // The small tolerance absorbs rounding in the summed clock, which could otherwise put
            // a raise off by a step. The raise at 0 comes before the first frame; without it the
            // alert would be found off at once.
            if (next < c.raises.size() && fixedTime() - start >= c.raises[next] - 1e-6) {
                rules->setAlert();
                ++next;
            }
            frames(1);
            if (!rules->alert) {
                endedAfter = fixedTime() - start;
            }
        }
        // The end must come after the full time but within 0.05 s of it, so for two raises between
        // 50 and 50.05.
        EXPECT_GT(endedAfter, c.endsAfter);
        EXPECT_LT(endedAfter, c.endsAfter + 0.05);
    }
}

// [SECTION] Music -------------------------------------------------------------------------

TEST_F(Rules, TheAlertThemeStandsInForThePausedMainThemeWhileTheAlertLasts) {
    engine::AudioSource& alertTheme = *rules->alertTheme1;
    engine::AudioSource& mainTheme = *rules->mainTheme;
    ASSERT_TRUE(mainTheme.isPlaying());
    EXPECT_FALSE(alertTheme.isPlaying());
    // The second round shows that the alert theme starts again after it has been silenced and that
    // the main theme can be paused and resumed more than once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first alert" : "second alert");
        rules->setAlert();
        frames(1);
        EXPECT_TRUE(alertTheme.isPlaying());
        EXPECT_FALSE(mainTheme.isPlaying());
        waitFixed(29.0);
        EXPECT_TRUE(alertTheme.isPlaying());
        EXPECT_FALSE(mainTheme.isPlaying());
        // Together with the 29 s this makes 30.1 s and the frame after the raise, just beyond the
        // alert's 30.
        waitFixed(1.1);
        ASSERT_FALSE(rules->alert);
        EXPECT_FALSE(alertTheme.isPlaying());
        EXPECT_TRUE(mainTheme.isPlaying()) << "paused, not stopped: it goes on";
    }
}

TEST_F(Rules, APickupRequestPlaysThePickupSoundOnceFromItsStart) {
    engine::AudioSource& pickup = *rules->pickupSound;  // a 0.64 s clip
    EXPECT_FALSE(pickup.isPlaying());
    // The flag is a request: the next frame starts the sound and clears it, so it has to be set
    // again for another one.
    rules->playPickupSound = true;
    frames(1);
    EXPECT_FALSE(rules->playPickupSound);
    EXPECT_TRUE(pickup.isPlaying());
    waitFixed(0.45);
    ASSERT_TRUE(pickup.isPlaying());
    rules->playPickupSound = true;
    frames(1);
    waitFixed(0.45);
    EXPECT_TRUE(pickup.isPlaying()) << "0.9 s after the first start: the second began anew";
    // Now about 0.75 s after the second start, more than the clip's 0.64.
    waitFixed(0.3);
    EXPECT_FALSE(pickup.isPlaying()) << "once, not looping";
}

// [SECTION] Outcome -----------------------------------------------------------------------

TEST_F(Rules, WithEveryMemberDeadTheFailurePanelShowsAndTheLevelRunsOn) {
    EXPECT_FALSE(shown(rules->missionFailed)) << "hidden before the first frame";
    EXPECT_FALSE(shown(rules->missionCompleted));
    EXPECT_FALSE(shown(rules->retryDialog));
    // Neither condition of a win can be met here: the member in the goal is dead by the first
    // frame, and the objective asks for two.
    hub().addPalyerToGoal(*black);
    loader->mapObjectives = {objective(ObjectiveType::AtLeastPlayerSurvive, 2)};
    black->isDead = true;
    frames(1);
    EXPECT_FALSE(shown(rules->missionFailed)) << "White still lives";

    white->isDead = true;
    frames(1);
    EXPECT_TRUE(shown(rules->missionFailed));
    EXPECT_TRUE(shown(rules->retryDialog));
    EXPECT_FALSE(shown(rules->missionCompleted));
    EXPECT_FALSE(rules->win) << "the dead member in the goal does not win";
    EXPECT_FALSE(hub().levelDone);
    // Unlike a win, a failure leaves `levelDone` unset, so the level still counts as started.
    EXPECT_TRUE(hub().gameStarted());

    // Two probes of a failed level: an alert that only a frame step can count, and a hidden panel
    // that only a GUI pass can bring back.
    rules->setAlert();
    rules->missionFailed->setActive(false);
    frames(1);
    EXPECT_TRUE(rules->alertedOnce) << "the frame step goes on";
    EXPECT_TRUE(shown(rules->missionFailed)) << "shown again at every GUI pass";
}

TEST_F(Rules, AWinShowsItsPanelsEndsTheLevelAndFreezesTheRulesAndThePanel) {
    hub().addPalyerToGoal(*black);
    // Despite its name this is a counter, one up at each refresh and back to 0 after 4. The
    // expected value is therefore taken modulo 5: a 4 before the pass gives 0 after it.
    const int passesBefore = rules->updateUiFrequency;
    frames(1);
    EXPECT_EQ(rules->updateUiFrequency, (passesBefore + 1) % 5)
        << "the winning pass still refreshes the panel";
    EXPECT_TRUE(rules->win);
    EXPECT_TRUE(shown(rules->missionCompleted));
    EXPECT_TRUE(shown(rules->retryDialog));
    EXPECT_FALSE(shown(rules->missionFailed));
    EXPECT_TRUE(hub().levelDone);
    EXPECT_FALSE(hub().gameStarted());

    const int passes = rules->updateUiFrequency;
    // The probes change what a running level would respond to: the alert would be counted, the
    // death would take away the win, and the hidden panel would be shown again.
    rules->setAlert();
    black->isDead = true;
    rules->missionCompleted->setActive(false);
    frames(10);
    EXPECT_FALSE(rules->alertedOnce) << "no frame step";
    EXPECT_TRUE(rules->win) << "not recomputed";
    EXPECT_TRUE(rules->alert) << "the alert stays as it was";
    EXPECT_FALSE(shown(rules->missionCompleted)) << "no outcome steps";
    EXPECT_EQ(rules->updateUiFrequency, passes) << "no panel refresh";
}

TEST_F(Rules, RetryWhileWonHidesThePanelsAndRunsTheLevelAgainFromItsResetState) {
    // Both values differ from those a retry sets, 0 and 30, so the checks below can tell a reset
    // from a field nobody touched.
    rules->guardsKilled = 3;
    rules->alertMaxTime = 45.0f;
    // Raised before the winning frame, so that one frame both counts the alert and wins: the frame
    // step runs while the level is still going.
    rules->setAlert();
    hub().addPalyerToGoal(*black);
    // A second entry for the same member, as from overlapping goals, so the retry has to empty the
    // list and not just take off one.
    hub().addPalyerToGoal(*black);
    frames(1);
    ASSERT_TRUE(hub().levelDone);
    ASSERT_TRUE(rules->alertedOnce);
    black->transform().setPosition({5.0f, 0.0f, 5.0f});
    white->isDead = true;

    // The click only leaves a request. The GUI pass has to serve it even with the rules frozen by
    // the win, or a won level could not be started again.
    rules->OnRetryClicked();
    EXPECT_TRUE(hub().levelDone) << "served at the next GUI pass";
    frames(1);
    EXPECT_FALSE(rules->retryGameTrigguer);
    EXPECT_FALSE(shown(rules->missionCompleted));
    EXPECT_FALSE(shown(rules->missionFailed));
    EXPECT_FALSE(shown(rules->retryDialog));
    EXPECT_FALSE(hub().levelDone);
    EXPECT_TRUE(hub().gameStarted());
    EXPECT_FALSE(rules->alert);
    EXPECT_FALSE(rules->alertedOnce);
    EXPECT_EQ(rules->guardsKilled, 0);
    EXPECT_EQ(rules->alertStartTime, 0.0f);
    EXPECT_EQ(rules->alertMaxTime, 30.0f);
    EXPECT_FALSE(rules->win);
    EXPECT_TRUE(rules->playersInGoal.empty());
    // The hub's retry reset the members: back at their start, alive.
    EXPECT_EQ(black->transform().position(), Vec3(0.0f));
    EXPECT_FALSE(white->isDead);

    rules->setAlert();
    frames(1);
    EXPECT_TRUE(rules->alertedOnce) << "the level runs again";
    EXPECT_FALSE(rules->win);
}

TEST_F(Rules, EachOutcomeSoundsOnceAsItsPanelComesUpAndAgainAfterARetrysNextOutcome) {
    struct Case {
        const char* name;
        bool won;
    };
    // Both outcomes use the same level, the second starting from the state that the retries of the
    // first leave behind.
    for (const Case c : {Case{"won", true}, Case{"failed", false}}) {
        SCOPED_TRACE(c.name);
        engine::AudioSource& outcome =
            c.won ? *rules->missionCompletedSound : *rules->missionFailedSound;
        engine::AudioSource& other =
            c.won ? *rules->missionFailedSound : *rules->missionCompletedSound;
        const auto& panel = c.won ? rules->missionCompleted : rules->missionFailed;
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt == 0 ? "first attempt" : "after the retry");
            // On the second attempt this frame also serves the retry clicked at the end of the
            // first, so the silence checked next is that of a level running again.
            frames(1);
            EXPECT_FALSE(outcome.isPlaying()) << "nothing to sound while the level runs";
            if (c.won) {
                hub().addPalyerToGoal(*black);
            } else {
                black->isDead = true;
                white->isDead = true;
            }
            frames(1);
            ASSERT_TRUE(shown(panel));
            EXPECT_TRUE(outcome.isPlaying());
            EXPECT_FALSE(other.isPlaying());
            // The failed panel is shown again at every GUI pass: started again with it, the
            // sound would still be playing long after its 2.9 s.
            waitFixed(3.2);
            EXPECT_TRUE(shown(panel));
            EXPECT_FALSE(outcome.isPlaying()) << "played once";
            rules->OnRetryClicked();  // the hub's retry brings the members back to life
        }
        // Serves the click of the second attempt, so the panel is gone and the members are alive
        // before the next outcome.
        frames(1);
    }
}

TEST_F(Rules, ExitUnloadsTheLevelAndGoesBackToTheMainMenu) {
    // The exit loads scene 0, so there must be one to go to; an empty one will do.
    world.scenes().add(0, "Menu", [](engine::World&) {});
    rules->OnExitClicked();
    EXPECT_FALSE(hub().mapMakerWFC);
    EXPECT_TRUE(hub().players.empty());
    // The hub lets go of the level at once, but the change of scene is carried out by the next
    // frame.
    world.runFrame(testing_support::kDt);
    EXPECT_EQ(world.scenes().current(), 0);
}

}  // namespace
