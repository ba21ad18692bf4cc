// What the player is told before a press of fire, in the level scene: the guard the press
// would hit (asked of the fire step without firing, then checked by firing), the ring round
// that guard, the A button's verb, and a thrown grenade's fuse.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "SquadFixture.h"
#include "characters/grenad.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/TextMesh.h"
#include "engine/UiScreenButton.h"

namespace {

using characters::FireAim;
using characters::WeaponType;
using engine::Vec3;
using guards::EvilGard;

constexpr float kFloor = 0.5f;
// A guard on open floor, facing +z: away from a member who stands at a lower z facing +z.
const Vec3 kGuardFeet{17.0f, kFloor, 13.5f};

class FirePrompts : public testing_support::SquadLevel {
protected:
    // Member 0 a unit behind the guard at kGuardFeet, `aside` units off the guard's line
    // (to the right for a positive value), facing the same way as the guard.
    EvilGard& behindGuard(float aside, float behind = 1.0f) {
        EvilGard& guard = standingGuard(kGuardFeet, 0.0f);
        place(0, {kGuardFeet.x + aside, 0.52f, kGuardFeet.z - behind});
        return guard;
    }

    // Asks what a press would do once the grace period is over, then presses: the answer
    // and whether the press struck the guard (the fire step's own log line of a hit).
    struct Press {
        FireAim aim;
        bool struck;
    };
    Press askThenFire(const EvilGard& guard) {
        wait(1.0);
        log.clear();
        Press p{controls(0).fireAim(), false};
        tap("Shoot");
        p.struck = log.has("100% hit guard" + guard.gameObject().name());
        return p;
    }

    void remove(EvilGard& guard) {
        world.destroy(guard.gameObject());
        frames(1);
    }

    engine::MeshRenderer& ring() const {
        engine::GameObject* o = world.find("TargetRing");
        EXPECT_NE(o, nullptr) << "the level scene has its target ring";
        return *o->getComponent<engine::MeshRenderer>();
    }
    // What the A button reads: its label, or the button's name when the label is empty.
    std::string aLabel() const {
        const engine::GameObject* o = world.find("Level/A");
        EXPECT_NE(o, nullptr);
        const auto* a = o->getComponent<engine::UiScreenButton>();
        return a->label.empty() ? a->button : a->label;
    }
};

// [SECTION] The fire step asked ------------------------------------------------------------

// A unit behind a guard, the knife lands from just off his line and not from half a unit
// off; the answer given before each press is what the press then does.
TEST_F(FirePrompts, TheAnswerMatchesThePressBehindAGuard) {
    struct Case {
        float aside;
        bool lands;
    };
    const Case cases[] = {
        {0.0f, true}, {0.14f, true}, {-0.14f, true}, {0.5f, false}, {-0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aside << " off the line");
        arm(0, WeaponType::Knife);
        EvilGard& guard = behindGuard(c.aside);
        const Press p = askThenFire(guard);
        EXPECT_EQ(p.aim.struck != nullptr, c.lands);
        if (c.lands) {
            EXPECT_EQ(p.aim.struck, &guard);
            EXPECT_EQ(p.aim.target, &guard);
        }
        EXPECT_EQ(p.struck, c.lands) << "the press did as it was told";
        remove(guard);
    }
}

// Between the line and half a unit off, the blow starts from the hands after the member has
// turned to the guard: the answer follows the turn, wherever the press lands or misses.
TEST_F(FirePrompts, TheAnswerMatchesThePressAtEveryOffsetAndWeapon) {
    const WeaponType weapons[] = {WeaponType::None, WeaponType::Knife, WeaponType::SleepGun};
    const float asides[] = {-0.44f, -0.34f, -0.24f, 0.24f, 0.34f, 0.44f};
    const float behinds[] = {1.1f, 2.2f};
    for (const WeaponType weapon : weapons) {
        for (const float behind : behinds) {
            for (const float aside : asides) {
                SCOPED_TRACE(testing::Message() << characters::weaponName(weapon) << ", " << aside
                                                << " off, " << behind << " behind");
                arm(0, weapon);
                EvilGard& guard = behindGuard(aside, behind);
                const Press p = askThenFire(guard);
                EXPECT_EQ(p.aim.struck == &guard, p.struck);
                remove(guard);
            }
        }
    }
}

// Beside the corner of a block overhead, the hands are behind the corner as the member faces
// along the block's side, and past it once he has turned to a guard beyond: the shot goes
// out from where the hands will be, and the answer says so.
TEST_F(FirePrompts, TheAnswerTakesTheTurnTowardsTheGuardIntoAccount) {
    // The low ceiling's block spans x 11.5 to 12.5, z 14.5 to 15.5, y 1.5 to 2.5.
    place(0, {12.55f, 0.52f, 15.9f}, 180.0f);
    arm(0, WeaponType::SleepGun);
    const Vec3 muzzle = member(0).GetShootRayCastPostion()->position();
    ASSERT_LT(muzzle.x, 12.5f) << "the hands are over the block's side";
    ASSERT_GT(muzzle.z, 15.5f);
    // 16 degrees to the member's left, 1.9 away.
    EvilGard& guard = standingGuard({13.07f, kFloor, 14.07f}, 0.0f);
    const Press p = askThenFire(guard);
    EXPECT_EQ(p.aim.target, &guard);
    EXPECT_TRUE(p.struck);
    EXPECT_EQ(p.aim.struck, &guard);
}

// Asking fires nothing: no turn, no round, no timer, no log line, even for a guard in reach
// but off the facing (which the fire step reports).
TEST_F(FirePrompts, AskingChangesNothing) {
    arm(0, WeaponType::SleepGun);
    place(0, {17.0f, 0.52f, 11.0f});
    EvilGard& aside = standingGuard({19.0f, kFloor, 12.0f});
    wait(1.0);
    const float yaw = member(0).transform().eulerAngles().y;
    const float attackedAt = controls(0).lastTimeAttack;
    log.clear();
    const FireAim aim = controls(0).fireAim();
    EXPECT_EQ(aim.target, nullptr);
    EXPECT_EQ(aim.struck, nullptr);
    EXPECT_EQ(member(0).transform().eulerAngles().y, yaw);
    EXPECT_EQ(member(0).SleepGunBulletCount, 4);
    EXPECT_EQ(controls(0).lastTimeAttack, attackedAt);
    EXPECT_TRUE(log.lines().empty());
    tap("Shoot");
    EXPECT_GT(log.countContaining("angle"), 0)
        << "the press itself reports the guard off the facing";
    EXPECT_EQ(aside.lastHitWeapon, WeaponType::None);
}

// A target the press would turn to, yet no hit: the knife crouched, a rifle without rounds,
// a block in the line of fire. Out of reach there is no target at all.
TEST_F(FirePrompts, ATargetThatWouldNotBeStruckIsNotAnswered) {
    struct Case {
        const char* name;
        WeaponType weapon;
        bool crouched;
        Vec3 member;
        float yaw;
        Vec3 guard;
        bool targeted;
    };
    const Case cases[] = {
        {"knife crouched", WeaponType::Knife, true, {17.0f, 0.52f, 12.9f}, 0.0f, kGuardFeet, true},
        {"knife out of reach",
         WeaponType::Knife,
         false,
         {17.0f, 0.52f, 11.9f},
         0.0f,
         kGuardFeet,
         false},
        {"rifle with no rounds",
         WeaponType::Rifle,
         false,
         {17.0f, 0.52f, 11.0f},
         0.0f,
         kGuardFeet,
         true},
        // The low ceiling's block, z 14.5 to 15.5 at x = 12, stands between at head height.
        {"sleep gun behind a block",
         WeaponType::SleepGun,
         false,
         {12.0f, 0.52f, 13.0f},
         0.0f,
         {12.0f, kFloor, 16.1f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(0, c.member, c.yaw);
        if (c.crouched) {
            tap("Crouch");
            frames(20);
            ASSERT_TRUE(controls(0).isCrouched);
        }
        arm(0, c.weapon);
        if (c.weapon == WeaponType::Rifle) {
            member(0).rifleBulletCount = 0;
        }
        EvilGard& guard = standingGuard(c.guard, 0.0f);
        const Press p = askThenFire(guard);
        EXPECT_EQ(p.aim.target != nullptr, c.targeted);
        EXPECT_EQ(p.aim.struck, nullptr);
        EXPECT_FALSE(p.struck);
        if (c.crouched) {
            tap("Crouch");
            frames(20);
        }
        remove(guard);
    }
}

// Sleeping and dead guards are aimed at as the fire step aims at them: a guard asleep on his
// feet is struck; one knocked down or dead is still the target, yet the blow or shot passes
// over him where he lies.
TEST_F(FirePrompts, SleepingAndDeadGuardsAreAnsweredAsThePressTreatsThem) {
    struct Step {
        const char* name;
        WeaponType weapon;
        EvilGard::GuardState before;  // of the guard, when asked
        bool struck;
    };
    const Step asleepThenDead[] = {
        {"awake", WeaponType::SleepGun, EvilGard::GuardState::Patrol, true},
        {"asleep on his feet", WeaponType::Rifle, EvilGard::GuardState::Sleep, true},
        {"dead", WeaponType::Rifle, EvilGard::GuardState::Dead, false},
    };
    const Step knockedDown[] = {
        {"awake", WeaponType::None, EvilGard::GuardState::Patrol, true},
        {"knocked down", WeaponType::Knife, EvilGard::GuardState::Sleep, false},
    };
    for (const auto& steps :
         {std::vector<Step>(std::begin(asleepThenDead), std::end(asleepThenDead)),
          std::vector<Step>(std::begin(knockedDown), std::end(knockedDown))}) {
        EvilGard& guard = behindGuard(0.0f, 1.0f);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            arm(0, s.weapon);
            wait(1.0);
            ASSERT_EQ(guard.guardState, s.before);
            const Press p = askThenFire(guard);
            EXPECT_EQ(p.aim.target, &guard);
            EXPECT_EQ(p.aim.struck == &guard, s.struck);
            EXPECT_EQ(p.struck, s.struck);
        }
        remove(guard);
    }
}

// Nothing is answered for a member who is not the current one, nor for the dead.
TEST_F(FirePrompts, OnlyTheCurrentLivingMemberIsAnswered) {
    arm(0, WeaponType::Knife);
    arm(1, WeaponType::Knife);
    EvilGard& guard = behindGuard(0.0f);
    place(1, {kGuardFeet.x + 1.0f, 0.52f, kGuardFeet.z}, -90.0f);
    ASSERT_EQ(controls(0).fireAim().struck, &guard);
    EXPECT_EQ(controls(1).fireAim().struck, nullptr) << "member 1 is not the current one";
    member(0).recieveBullet();
    frames(1);
    EXPECT_EQ(controls(0).fireAim().struck, nullptr);
}

// [SECTION] The ring and the A button --------------------------------------------------------

TEST_F(FirePrompts, TheRingStandsAtTheStruckGuardsFeetAndTheAButtonNamesTheBlow) {
    struct Case {
        WeaponType weapon;
        const char* verb;
    };
    const Case cases[] = {{WeaponType::None, "Kick"},
                          {WeaponType::Knife, "Knife"},
                          {WeaponType::SleepGun, "Dart"},
                          {WeaponType::Rifle, "Shoot"},
                          {WeaponType::SmokeGrenad, "Throw"}};
    frames(1);
    EXPECT_FALSE(ring().enabled()) << "no guard, no ring";
    EXPECT_EQ(aLabel(), "A");
    EvilGard& guard = behindGuard(0.14f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        arm(0, c.weapon);
        frames(1);
        EXPECT_EQ(aLabel(), c.verb);
        ASSERT_TRUE(ring().enabled());
        const Vec3 at = ring().transform().position();
        const Vec3 feet = guard.transform().position();
        EXPECT_NEAR(at.x, feet.x, 1e-4f);
        EXPECT_NEAR(at.z, feet.z, 1e-4f);
        EXPECT_GT(at.y, feet.y) << "just off the floor";
        EXPECT_LT(at.y, feet.y + 0.1f);
    }
    // Half a unit off the line the knife would miss: no ring, plain A.
    arm(0, WeaponType::Knife);
    place(0, {kGuardFeet.x + 0.5f, 0.52f, kGuardFeet.z - 1.0f});
    frames(1);
    EXPECT_FALSE(ring().enabled());
    EXPECT_EQ(aLabel(), "A");
    // Close behind him crouched, the knife has its target but cannot be used: no ring either.
    place(0, {kGuardFeet.x, 0.52f, kGuardFeet.z - 0.6f});
    tap("Crouch");
    frames(20);
    ASSERT_TRUE(controls(0).isCrouched);
    ASSERT_EQ(controls(0).fireAim().target, &guard);
    EXPECT_FALSE(ring().enabled());
    EXPECT_EQ(aLabel(), "A");
    tap("Crouch");
    frames(20);
    // Back on the line, then another member chosen: the ring is the current member's only.
    place(0, {kGuardFeet.x, 0.52f, kGuardFeet.z - 1.0f});
    ASSERT_TRUE(ring().enabled());
    hub().switchToWhitePlayer();
    frames(1);
    ASSERT_EQ(hub().currentPlayer().get(), &member(1));
    EXPECT_FALSE(ring().enabled());
    EXPECT_EQ(aLabel(), "A");
}

// [SECTION] The grenade's fuse ---------------------------------------------------------------

// From the throw the fuse counts down the three seconds to the smoke over the grenade and
// fizzes; once the smoke is on, the count and the fizz are gone.
TEST_F(FirePrompts, AThrownGrenadeCountsDownItsFuseUntilTheSmoke) {
    place(0, {11.0f, 0.52f, 13.0f}, 90.0f);
    arm(0, WeaponType::SmokeGrenad);
    wait(1.0);
    tap("Shoot");
    frames(20);
    engine::GameObject* grenade = world.find("SmokeGrenade");
    ASSERT_NE(grenade, nullptr);
    const auto& g = *grenade->getComponent<characters::grenad>();
    ASSERT_TRUE(g.fuseLabel);
    ASSERT_TRUE(g.fizz);
    const engine::GameObject& label = g.fuseLabel->gameObject();
    // Frames until `seconds` after the throw.
    auto until = [&](double seconds) {
        while (world.time().frameTime() - g.startTime < seconds) {
            frames(1);
        }
    };
    struct Mark {
        double at;  // s after the throw
        const char* shown;
    };
    const Mark marks[] = {{0.5, "3"},  {0.97, "3"}, {1.03, "2"},
                          {1.97, "2"}, {2.03, "1"}, {2.97, "1"}};
    for (const Mark& m : marks) {
        SCOPED_TRACE(testing::Message() << m.at << " s");
        until(m.at);
        ASSERT_TRUE(label.activeInHierarchy());
        EXPECT_EQ(g.fuseLabel->text, m.shown);
        EXPECT_TRUE(g.fizz->isPlaying());
        const Vec3 over = label.transform().position() - grenade->transform().position();
        EXPECT_NEAR(over.x, 0.0f, 1e-4f);
        EXPECT_NEAR(over.z, 0.0f, 1e-4f);
        EXPECT_GT(over.y, 0.2f) << "over the grenade, however it lies";
    }
    until(3.05);
    EXPECT_TRUE(g.isSmokeActive());
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_FALSE(g.fizz->isPlaying());
}

}  // namespace
