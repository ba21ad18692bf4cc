// A guard's sight on the squad's fixture level: how far and how wide it sees, what hides a
// member (cover, a crouch, smoke), the ten frames before it reacts, the sighting itself,
// its first shots, and its chase: on the member's trail for three seconds after losing
// sight, over fifteen seconds after the last sighting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../characters/SquadFixture.h"
#include "characters/grenad.h"
#include "engine/BoxCollider.h"
#include "engine/Transform.h"
#include "guards/EvilGard.h"
#include "guards/GuardSight.h"
#include "templates/SquadTemplates.h"

namespace {

using engine::Vec3;
using guards::EvilGard;
using guards::GuardCommandTaskType;
using State = EvilGard::GuardState;

constexpr float kFloor = 0.5f;
constexpr float kMemberFeet = 0.52f;
// The guard stands near the floor's -x end facing +x, clear of the block and the low
// ceiling, with the whole floor ahead of it.
const Vec3 kGuardFeet{11.0f, kFloor, 14.0f};
// Out of the guard's reach: a member there leaves the last sight test's values alone.
const Vec3 kAway{19.5f, kMemberFeet, 10.0f};

class GuardSight : public testing_support::SquadLevel {
protected:
    // A guard at kGuardFeet facing +x; blind while frames run unless `sees`.
    EvilGard& guard(bool sees = false) {
        EvilGard& g = guardAt(kGuardFeet, 90.0f, sees);
        frames(1);
        return g;
    }
    // `distance` units from the guard's feet on the floor, `degrees` to its right.
    static Vec3 ahead(const EvilGard& g, float distance, float degrees) {
        const float a = glm::radians(degrees);
        const Vec3 f = g.transform().forward();
        const Vec3 right(-f.z, 0.0f, f.x);
        const Vec3 dir = std::cos(a) * Vec3(f.x, 0.0f, f.z) + std::sin(a) * right;
        return kGuardFeet + distance * dir + Vec3(0.0f, kMemberFeet - kFloor, 0.0f);
    }
    // One sight test of a guard that was blind until now.
    static bool sees(EvilGard& g) {
        g.seeDistance = 8.0f;
        const bool seen = g.checkForEnemy();
        g.seeDistance = 0.0f;
        return seen;
    }
    // A solid box centred at `centre`.
    void wall(Vec3 centre, Vec3 size) {
        engine::GameObject& o = world.createObject("Wall");
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().setSize(size);
    }
    // The guard's queue holds the reaction to a noise (its pause may already be running).
    static bool heard(const EvilGard& g) {
        std::vector<GuardCommandTaskType> kinds;
        for (const guards::CommandedTask& t : g.commandedTaskList) {
            kinds.push_back(t.m_type);
        }
        const std::vector<GuardCommandTaskType> tail{GuardCommandTaskType::HoldOnSound,
                                                     GuardCommandTaskType::HearPlayer};
        return kinds.size() >= 2 && std::equal(tail.begin(), tail.end(), kinds.end() - 2);
    }
    double now() const { return world.time().fixedTime(); }
};

TEST_F(GuardSight, SeesAsFarAsEightUnitsInAConeThatNarrowsWithDistance) {
    struct Case {
        float distance, degrees;
        bool seen;
        const char* tag;  // the last sight test's tag, when not seen
    };
    // Negative angles turn toward -z, where the floor is widest.
    const Case cases[] = {
        {7.9f, 0.0f, true, nullptr},          {8.5f, 0.0f, false, nullptr},
        {8.5f, -10.0f, false, nullptr},       {6.0f, -31.0f, true, nullptr},
        {6.0f, -32.0f, false, "small angle"}, {6.0f, -37.0f, false, "small angle"},
        {2.0f, -35.0f, true, nullptr},        {2.0f, -36.0f, false, "small angle"},
    };
    EvilGard& g = guard();
    place(1, kAway);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " units, " << c.degrees << " degrees");
        place(0, ahead(g, c.distance, c.degrees));
        g.chassingPlayer = nullptr;
        EXPECT_EQ(sees(g), c.seen) << g.debugPlayerTag;
        if (c.seen) {
            EXPECT_EQ(g.chassingPlayer.get(), &member(0));
            EXPECT_EQ(g.debugPlayerTag, member(0).gameObject().name());
        } else if (c.tag != nullptr) {
            EXPECT_EQ(g.debugPlayerTag, c.tag);
        }
    }
}

TEST_F(GuardSight, CoverHidesTheHeadAndHipsItCoversAndACrouchShowsOnlyTheHead) {
    EvilGard& g = guard();
    place(1, kAway);
    const Vec3 at = ahead(g, 5.0f, 0.0f);
    place(0, at, -90.0f);  // facing the guard
    const float hips = member(0).hipLeftPostion->transform().position().y;
    ASSERT_GT(hips - kMemberFeet, 0.5f);

    // Half a unit before the member: a low wall below the hips; a pillar over the head and
    // one hip only; a pillar over all three.
    const Vec3 before = at - Vec3(0.5f, 0.0f, 0.0f);
    const float right = member(0).hipRightPostion->transform().position().z - at.z;
    EXPECT_TRUE(sees(g)) << "in plain view";
    wall({before.x, kFloor + 0.3f, at.z}, {0.1f, 0.6f, 2.0f});
    EXPECT_TRUE(sees(g)) << "standing, the head is above the low wall";

    tap("Crouch");
    frames(20);
    ASSERT_TRUE(controls(0).isCrouched);
    EXPECT_FALSE(sees(g)) << "crouched, its head is below the wall: " << g.debugPlayerTag;
    EXPECT_EQ(g.debugPlayerTag.rfind("first tag", 0), 0u) << "one ray only";
    tap("Crouch");
    frames(20);
    ASSERT_FALSE(controls(0).isCrouched);

    // A pillar hiding the head and the far hip leaves the near hip.
    const float side = right > 0.0f ? 1.0f : -1.0f;
    wall({before.x, kFloor + 1.5f, at.z - side * 0.175f}, {0.1f, 3.0f, 0.45f});
    EXPECT_TRUE(sees(g)) << "only a hip in view";
    wall({before.x, kFloor + 1.5f, at.z}, {0.1f, 3.0f, 2.0f});
    EXPECT_FALSE(sees(g));
    EXPECT_EQ(g.debugPlayerTag, "third tagWall") << "three rays, the last one stopped";
}

TEST_F(GuardSight, SmokeHidesAMemberInPlainView) {
    EvilGard& g = guard();
    place(1, kAway);
    const Vec3 at = ahead(g, 5.0f, 0.0f);
    place(0, at);
    ASSERT_TRUE(sees(g));
    // Smoke far from the line of sight: the member is hidden because it stands in smoke,
    // not because the smoke's volume is in the way.
    engine::GameObject& far =
        world.instantiate(templates::smokeGrenadeTemplate(), {19.0f, 0.8f, 10.0f},
                          engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    wait(3.2);
    auto* smoke = far.getComponent<characters::grenad>();
    ASSERT_TRUE(smoke != nullptr && smoke->isSmokeActive());
    ASSERT_FALSE(member(0).isHiddenInSmoke());
    member(0).enterSmoke(*smoke);
    ASSERT_TRUE(member(0).isHiddenInSmoke());
    EXPECT_FALSE(sees(g));
    EXPECT_EQ(g.debugPlayerTag, "third tag" + member(0).gameObject().name());
    member(0).leaveSmoke(*smoke);

    // A grenade at its feet: the smoke surrounds it.
    world.instantiate(templates::smokeGrenadeTemplate(), at + Vec3(0.5f, 0.3f, 0.0f),
                      engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    wait(3.2);
    ASSERT_TRUE(member(0).isHiddenInSmoke());
    EXPECT_FALSE(sees(g));
}

// Sight stops at what a guard could see: a goal area or a pickup's trigger volume on the
// line does not hide a member, a smoke cloud there does, even one the member is not in.
TEST_F(GuardSight, InvisibleVolumesLetSightThroughAndASmokeCloudOnTheLineStopsIt) {
    EvilGard& g = guard();
    place(1, kAway);
    const Vec3 at = ahead(g, 6.0f, 0.0f);
    place(0, at);
    const Vec3 between = kGuardFeet + (at - kGuardFeet) * 0.5f + Vec3(0.0f, 1.0f, 0.0f);
    engine::GameObject& zone = world.createObject("GoalLikeVolume");
    zone.transform().setPosition(between);
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.setSize({1.0f, 3.0f, 3.0f});
    box.setTrigger(true);
    frames(1);
    EXPECT_TRUE(sees(g)) << g.debugPlayerTag;

    engine::GameObject& cloud =
        world.instantiate(templates::smokeGrenadeTemplate(), between - Vec3(0.0f, 0.7f, 0.0f),
                          engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    wait(3.2);
    auto* smoke = cloud.getComponent<characters::grenad>();
    ASSERT_TRUE(smoke != nullptr && smoke->isSmokeActive());
    ASSERT_FALSE(member(0).isHiddenInSmoke()) << "the cloud is between, not around him";
    // Lifted onto the line of sight (a cloud on the floor stays below a standing head).
    cloud.transform().setPosition(between + Vec3(0.0f, 0.6f, 0.0f));
    EXPECT_FALSE(sees(g));
    EXPECT_EQ(g.debugPlayerTag, "third tagsmoke");
}

TEST_F(GuardSight, ReactsOnlyAfterTenFramesInARow) {
    place(1, kAway);
    place(0, {10.0f, kMemberFeet, 12.0f});
    EvilGard& g = guard(true);
    const Vec3 inView = ahead(g, 5.0f, 0.0f);
    member(0).transform().setPosition(inView);
    for (int i = 1; i <= 9; ++i) {
        frames(1);
        ASSERT_EQ(g.canSeePlayetCount, i);
    }
    member(0).transform().setPosition({10.0f, kMemberFeet, 12.0f});
    frames(1);
    EXPECT_EQ(g.canSeePlayetCount, 0);
    EXPECT_FALSE(g.isAlerted);
    EXPECT_FALSE(rules().alert);
    member(0).transform().setPosition(inView);
    frames(1);
    EXPECT_EQ(g.canSeePlayetCount, 1) << "the count starts again";
}

TEST_F(GuardSight, TheTenthFrameRaisesTheAlarmTurnsToTheMemberAndDropsTheOrders) {
    place(1, kAway);
    EvilGard& g = guard(true);
    EvilGard& near = guardAt(kGuardFeet + Vec3(-1.0f, 0.0f, -4.5f));
    EvilGard& far = guardAt({15.5f, kFloor, 10.0f});
    frames(1);
    ASSERT_GT(glm::distance(far.transform().position(), g.transform().position()), 5.0f);
    // Off to the side, inside the cone: the guard must turn to face it.
    place(0, ahead(g, 3.0f, -25.0f));
    while (g.canSeePlayetCount < 9) {
        frames(1);
    }
    g.commandedTaskList.emplace_back(GuardCommandTaskType::Delay, 10.0);
    g.commandedTaskList.emplace_back(GuardCommandTaskType::Walk, 0.0);
    ASSERT_FALSE(rules().alert);
    frames(1);
    EXPECT_EQ(g.canSeePlayetCount, 10);
    EXPECT_TRUE(g.canSeePlayer);
    EXPECT_TRUE(g.isAlerted);
    EXPECT_TRUE(rules().alert);
    EXPECT_EQ(g.guardState, State::Combat);
    EXPECT_NEAR(g.lastTimeSawPlayer, now(), 1e-4);
    EXPECT_EQ(g.lastPlayerPosition, member(0).transform().position());
    const Vec3 to = member(0).transform().position() - g.transform().position();
    EXPECT_LT(engine::horizontalAngle(to, g.transform().forward()), 0.5f) << "faces the member";
    EXPECT_TRUE(g.commandedTaskList.empty());
    EXPECT_FALSE(g.currentCommandedTask);
    EXPECT_TRUE(heard(near));
    EXPECT_EQ(near.lastTimeHeardPlayerPosition, member(0).transform().position());
    EXPECT_TRUE(far.commandedTaskList.empty());
}

TEST_F(GuardSight, TheFirstShotComesASecondAfterTheFirstCombatFrameTheNextAfterTheGrace) {
    EvilGard& g = guard(true);
    place(0, ahead(g, 4.0f, -10.0f));
    place(1, ahead(g, 5.0f, 10.0f));
    while (!g.justSaw && now() < 5.0) {
        frames(1);
        EXPECT_FALSE(member(0).isDead || member(1).isDead);
    }
    ASSERT_TRUE(g.justSaw);
    const double firstCombat = g.sawTime;
    std::vector<double> shots;
    for (int i = 0; i < 60 * 5 && shots.size() < 2; ++i) {
        const float before = g.lastTimefire;
        frames(1);
        if (g.lastTimefire != before) {
            shots.push_back(g.lastTimefire);
            EXPECT_EQ(g.guardState, State::PathingBackToPatrol);
            EXPECT_FALSE(g.chassingPlayer);
            EXPECT_TRUE(g.canFire);
            EXPECT_TRUE(g.rifleOneShot->isPlaying());
            ASSERT_TRUE(g.sparkHolder);
            const engine::Transform& holder = g.sparkHolder->transform();
            ASSERT_GE(holder.childCount(), 1) << "the muzzle flash";
            const engine::Transform& flash = *holder.children().back();
            EXPECT_TRUE(flash.gameObject().activeInHierarchy());
            EXPECT_EQ(flash.localPosition(), Vec3(0.0f));
        }
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GE(shots[0] - firstCombat, 1.0 - 1e-4);
    EXPECT_LT(shots[0] - firstCombat, 1.1);
    EXPECT_GE(shots[1] - shots[0], 1.5 - 1e-4);
    EXPECT_LT(shots[1] - shots[0], 1.6);
    EXPECT_TRUE(member(0).isDead && member(1).isDead) << "one shot each";
    EXPECT_EQ(g.sawTime, firstCombat) << "the first combat frame is kept";
}

TEST_F(GuardSight, AChaseEndsFifteenSecondsAfterTheLastSighting) {
    struct Case {
        State from;
        float unseen;
        State to;
    };
    const Case cases[] = {
        {State::Patrol, 15.1f, State::Patrol},
        {State::Combat, 15.1f, State::PathingBackToPatrol},
        {State::GracePeriod, 15.1f, State::PathingBackToPatrol},
        {State::Combat, 14.9f, State::PathingToPlayer},
        {State::Patrol, 14.9f, State::PathingToPlayer},
        {State::InspectLocation, 15.1f, State::InspectLocation},
        {State::HoldedGunPointStop, 15.1f, State::HoldedGunPointStop},
    };
    place(0, kAway);
    place(1, kAway + Vec3(0.0f, 0.0f, 1.5f));
    EvilGard& g = guard(true);
    wait(20.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " after " << c.unseen);
        g.isAlerted = true;
        g.guardState = c.from;
        g.lastTimeSawPlayer = static_cast<float>(now()) - c.unseen;
        g.arrivedTimeInspect = static_cast<float>(now());
        frames(1);
        EXPECT_EQ(g.guardState, c.to);
    }
}

// For three seconds after it lost sight a chasing guard still knows where the member really
// is; from then on it heads for the last place it knew and lets the member go.
TEST_F(GuardSight, ForThreeSecondsAfterLosingSightTheChaseFollowsWhereTheMemberIs) {
    struct Case {
        float unseen;
        bool tracks;
    };
    const Case cases[] = {{0.5f, true}, {2.9f, true}, {3.1f, false}, {10.0f, false}};
    place(0, kAway);
    place(1, kAway + Vec3(0.0f, 0.0f, 1.5f));
    EvilGard& g = guard(true);
    g.seeDistance = 0.0f;  // blind from here on: it only remembers
    wait(20.0);
    const Vec3 lastKnown{12.0f, kFloor, 12.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unseen << " s unseen");
        g.isAlerted = true;
        g.guardState = State::PathingToPlayer;
        g.chassingPlayer = engine::Handle<characters::Player>(&member(0));
        g.lastPlayerPosition = lastKnown;
        g.lastTimeHeardPlayerPosition = lastKnown;
        g.lastTimeSawPlayer = static_cast<float>(now()) - c.unseen;
        frames(1);
        EXPECT_EQ(g.guardState, State::PathingToPlayer);
        const Vec3 where = member(0).transform().position();
        if (c.tracks) {
            EXPECT_LT(glm::distance(g.lastPlayerPosition, where), 0.05f);
            EXPECT_LT(glm::distance(g.lastTimeHeardPlayerPosition, where), 0.05f);
            EXPECT_EQ(g.chassingPlayer.get(), &member(0));
        } else {
            EXPECT_EQ(g.lastPlayerPosition, lastKnown);
            EXPECT_EQ(g.lastTimeHeardPlayerPosition, lastKnown);
            EXPECT_FALSE(g.chassingPlayer);
        }
    }
}

}  // namespace
