// The lines that tell the player what happened, on the rules alone: which objective can no
// longer hold and why, the cause of the last death, and the retry dialog that a failure
// brings over the running level until the player plays on.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/Transform.h"
#include "engine/UiText.h"
#include "game/Cause.h"
#include "game/ObjectiveType.h"
#include "guards/LaserSoldiersColor.h"
#include "level/Objective.h"

namespace {

using game::Cause;
using game::ObjectiveType;
using guards::LaserSoldiersColor;

// Drives the rules object directly and checks the text and panels it produces. Each test puts its
// objectives in the loader's list, sets off an event (an alert, a kill count, a death), runs a
// frame or more and then compares the resulting lines. The table tests share one world across
// their cases, so each case ends with a retry and further frames, and the next case relies on the
// failures being gone by then. The last test instead keeps its state through one long attempt, so
// its steps depend on their order.
level::Objective objective(ObjectiveType type, int count = 0) {
    return {static_cast<std::int32_t>(type), count};
}

class Told : public testing_support::RulesLevel {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below write through its rules pointer and
        // create their objects in its world.
        RulesLevel::SetUp();
        rules->missionFailedCause = &text("missionFailedCause");
        rules->failureCard = &world.createObject("failureCard");
        rules->failureText = &text("failureText");
        rules->statusLine = &text("statusLine");
    }

    engine::UiText& text(const char* name) {
        return world.createObject(name).addComponent<engine::UiText>();
    }
    characters::Player& addMember(const char* name) {
        return world.createObject(name).addComponent<characters::Player>();
    }
    std::vector<int> failedTypes() const {
        std::vector<int> types;
        for (const auto& f : rules->failedObjectives) {
            types.push_back(static_cast<int>(f.type));
        }
        return types;
    }
    // The dialog is up over the running level: shown with its failure card, no outcome panel.
    bool dialogOverTheLevel() const {
        // The dialog alone does not tell the two situations apart, since it is also shown under
        // the failed panel, there without the failure card. Hence the card must be up and both
        // outcome panels down.
        return shown(rules->retryDialog) && shown(rules->failureCard) &&
               !shown(rules->missionFailed) && !shown(rules->missionCompleted);
    }
};

TEST_F(Told, TheAlertsFirstRaiseNamesItsCause) {
    struct Case {
        const char* name;
        std::vector<Cause> raises;  // a frame after each
        const char* named;
        const char* line;
    };
    // The second case raises twice, camera then green guard, and expects the camera in both texts,
    // so a later raise must not replace the cause. The last casts 7, a value with no colour name,
    // and expects the plain "a guard".
    const Case cases[] = {
        {"a guard",
         {Cause::guard(LaserSoldiersColor::Yellow)},
         "the yellow guard",
         "Seen by the yellow guard: never be detected has failed"},
        {"the camera, then a guard",
         {Cause::camera(), Cause::guard(LaserSoldiersColor::Green)},
         "the camera",
         "Seen by the camera: never be detected has failed"},
        {"a camera mark",
         {Cause::cameraMark()},
         "a camera mark",
         "Seen by a camera mark: never be detected has failed"},
        {"a guard of no known colour",
         {Cause::guard(static_cast<LaserSoldiersColor>(7))},
         "a guard",
         "Seen by a guard: never be detected has failed"},
    };
    loader->mapObjectives = {objective(ObjectiveType::NoDetection)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Cause& by : c.raises) {
            rules->setAlert(by);
            frames(1);
        }
        EXPECT_EQ(rules->alertCause.name(), c.named) << "the first raise's";
        ASSERT_EQ(rules->failedObjectives.size(), 1u);
        EXPECT_EQ(rules->failedObjectives[0].line, c.line);
        EXPECT_EQ(rules->statusLine->text, c.line);
        // Without the retry the next case's raise would not be the first of its attempt, and the
        // cause kept from this case would be the one compared.
        rules->retryGame();
        frames(1);
        EXPECT_TRUE(rules->failedObjectives.empty());
    }
    // A raise with no cause given still fails the objective, but its line names nobody.
    rules->setAlert();
    frames(1);
    // Uses at() so that an empty list throws and fails the test instead of reading past the end.
    EXPECT_EQ(rules->failedObjectives.at(0).line,
              "The alert was raised: never be detected has failed");
}

// Kill no one fails at the first kill; at least N in the goal once fewer than N live, but not
// when nobody does (the squad's death is told by the failed panel).
TEST_F(Told, AnObjectiveFailsOnceItCanNoLongerHold) {
    struct Case {
        const char* name;
        level::Objective objective;
        int alive;  // of the four
        int kills;
        const char* line;  // none while it can still hold
    };
    // The boundary is tried from both sides: 2 alive with 2 asked still holds, 1 alive with 2
    // asked fails. The pair of failing cases also covers the wording, "1 member" against "2
    // members". Kill at least 1 with no kills stays open because a kill can still come.
    const Case cases[] = {
        {"no kill yet", objective(ObjectiveType::NoKill), 4, 0, nullptr},
        {"a kill", objective(ObjectiveType::NoKill), 4, 1,
         "A guard was killed: kill no one has failed"},
        {"2 alive, 2 asked", objective(ObjectiveType::AtLeastPlayerSurvive, 2), 2, 0, nullptr},
        {"1 alive, 2 asked", objective(ObjectiveType::AtLeastPlayerSurvive, 2), 1, 0,
         "Only 1 member left: at least 2 in the goal has failed"},
        {"3 alive, 3 asked", objective(ObjectiveType::AtLeastPlayerSurvive, 3), 3, 0, nullptr},
        {"2 alive, 3 asked", objective(ObjectiveType::AtLeastPlayerSurvive, 3), 2, 0,
         "Only 2 members left: at least 3 in the goal has failed"},
        {"none alive", objective(ObjectiveType::AtLeastPlayerSurvive, 2), 0, 0, nullptr},
        {"kill at least 1, none yet", objective(ObjectiveType::KillAtLeast, 1), 4, 0, nullptr},
    };
    const std::vector<characters::Player*> squad{black, white, &addMember("Blue"),
                                                 &addMember("Yellow")};
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < squad.size(); ++i) {
            // Writes the flag both ways for the whole squad, so deaths from the case before do not
            // linger. With alive at 2, indexes 0 and 1 (Black and White) live and 2 and 3 die;
            // with 0 everyone dies.
            squad[i]->isDead = static_cast<int>(i) >= c.alive;
        }
        // Confirms that the hub counts the flags just set; if it did not, the outcome below would
        // say nothing about the objective, so the test stops here.
        ASSERT_EQ(hub().playersAliveCount(), c.alive);
        loader->mapObjectives = {c.objective};
        rules->guardsKilled = c.kills;
        frames(1);
        if (c.line == nullptr) {
            // The message indexes the list safely: it is evaluated when the check fails, which
            // means the list has an entry.
            EXPECT_TRUE(rules->failedObjectives.empty()) << rules->failedObjectives[0].line;
        } else {
            ASSERT_EQ(rules->failedObjectives.size(), 1u);
            EXPECT_EQ(rules->failedObjectives[0].line, c.line);
        }
        rules->retryGame();
        frames(1);
    }
}

TEST_F(Told, TheFailedPanelNamesTheCauseOfTheLastDeath) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get the rules and the member as arguments.
        void (*dies)(game::GameControler& controler, characters::Player& member);
        const char* line;
    };
    const Case cases[] = {
        {"shot by a green guard",
         [](game::GameControler& controler, characters::Player& member) {
             // The shooter is noted before the bullet lands, so the cause is already there when
             // the death is told. The next case skips the note and expects no shooter, which also
             // shows that this one does not outlast the retry.
             controler.recordShot(member, Cause::guard(LaserSoldiersColor::Green));
             member.recieveBullet();
         },
         "White was shot by the green guard"},
        {"shot, nobody noted",
         [](game::GameControler&, characters::Player& member) { member.recieveBullet(); },
         "White was shot"},
        // A fall leaves his health as it was; a shot takes it to nothing.
        {"fallen out of the level",
         [](game::GameControler&, characters::Player& member) {
             member.transform().setPosition({0.0f, -5.0f, 0.0f});
         },
         "White fell out of the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Black dies first in every case, so the cause already holds his line and White's death
        // has to replace it.
        black->recieveBullet();
        frames(1);
        EXPECT_EQ(rules->deathCause, "Black was shot");
        EXPECT_FALSE(shown(rules->missionFailed)) << "White lives";
        c.dies(*rules, *white);
        frames(2);
        EXPECT_TRUE(shown(rules->missionFailed));
        EXPECT_EQ(rules->missionFailedCause->text, c.line) << "the last death";
        EXPECT_EQ(rules->deathCause, c.line);
        rules->retryGame();
        // White is put back at height 0 before more frames run, so the fall case's height of -5 is
        // not carried into the new attempt.
        white->transform().setPosition({0.0f, 0.0f, 0.0f});
        frames(2);
        EXPECT_EQ(rules->missionFailedCause->text, "");
        // The next case needs both alive, Black to die first and White last, so a failed revival
        // ends the test here.
        ASSERT_FALSE(black->isDead || white->isDead);
    }
}

// The dialog comes up over the running level once per failure; Play on puts it away until a
// new failure; under the failed panel it stays, and a retry brings the same failure's dialog
// back in the next attempt.
TEST_F(Told, PlayOnHidesTheDialogUntilAnotherObjectiveFails) {
    loader->mapObjectives = {objective(ObjectiveType::NoDetection),
                             objective(ObjectiveType::NoKill)};
    frames(1);
    EXPECT_FALSE(shown(rules->retryDialog));
    EXPECT_FALSE(shown(rules->failureCard));

    rules->setAlert(Cause::camera());
    frames(1);
    EXPECT_TRUE(dialogOverTheLevel());
    EXPECT_EQ(rules->failureText->text, "Seen by the camera: never be detected has failed");
    rules->OnPlayOnClicked();
    // Checked with no frame in between: the click itself hides the dialog.
    EXPECT_FALSE(shown(rules->retryDialog));
    rules->setAlert(Cause::camera());
    frames(30);
    EXPECT_FALSE(shown(rules->retryDialog)) << "the same failure does not come back";

    rules->guardsKilled = 1;
    frames(1);
    EXPECT_TRUE(dialogOverTheLevel());
    // The card and the status line differ from here on: the card shows the kill alone, while the
    // status line keeps both failures, oldest first, one per line.
    EXPECT_EQ(rules->failureText->text, "A guard was killed: kill no one has failed")
        << "only what is new";
    EXPECT_EQ(rules->statusLine->text,
              "Seen by the camera: never be detected has failed\n"
              "A guard was killed: kill no one has failed");

    black->isDead = true;
    white->isDead = true;
    frames(1);
    EXPECT_TRUE(shown(rules->missionFailed));
    EXPECT_TRUE(shown(rules->retryDialog));
    EXPECT_FALSE(shown(rules->failureCard)) << "nobody is left to play on";
    // With the failed panel up, Play on must change nothing, so both panels are still expected
    // after the click and a frame.
    rules->OnPlayOnClicked();
    frames(1);
    EXPECT_TRUE(shown(rules->missionFailed) && shown(rules->retryDialog));

    rules->OnRetryClicked();
    frames(1);
    EXPECT_FALSE(shown(rules->retryDialog));
    EXPECT_EQ(rules->statusLine->text, "");
    // The same cause as at the start of the test, which was ignored when repeated after Play on.
    // It counts as new here because the retry began another attempt.
    rules->setAlert(Cause::camera());
    frames(1);
    EXPECT_TRUE(dialogOverTheLevel()) << "a new attempt tells it again";
}

}  // namespace
