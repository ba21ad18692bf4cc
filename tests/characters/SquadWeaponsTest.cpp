// A squad member's weapons in the level scene: ammunition caps and pickups, the weapon
// cycle and the hand models, the last smoke grenade, who a blow or shot is aimed at,
// fighting crouched, the rifle's noise and flash, gunpoint and its stop order, hiding in
// smoke, and calling guards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SquadFixture.h"
#include "characters/WeaponPickup.h"
#include "characters/WeaponTable.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "templates/SquadTemplates.h"

namespace {

using characters::PlayerState;
using characters::WeaponType;
using engine::Vec3;
using guards::EvilGard;
using guards::GuardCommandTaskType;

constexpr float kFloor = 0.5f;
// Open floor away from the block, the low ceiling and the second member.
const Vec3 kOpen{17.0f, 0.52f, 11.0f};

// A guard that always refuses the stop order at its gate.
class RefusingGuard : public EvilGard {
public:
    // The answer never changes, so when the member's voice line differs between two presses the
    // difference comes from his side. The count shows that each press reached the guard exactly
    // once.
    GuardCommandTaskType GunPointOrder(characters::Player& /*player*/) override {
        ++asked;
        return GuardCommandTaskType::OpenDoorNo;
    }
    int asked = 0;
};

// Most tests here run in the same order: put a member at yaw 0, arm him, set guards by distance
// and angle with around, attack with fire, then read the guards' state and task lists. Guards must
// come after the member is placed, because around measures from where he stands now.
class SquadWeapons : public testing_support::SquadLevel {
protected:
    // Feet of a point `distance` away from member i's feet, `degrees` to the right of +z
    // (the members face +z here), on the floor.
    Vec3 around(int i, float distance, float degrees) const {
        const Vec3 feet = member(i).transform().position();
        // Sine goes to x and cosine to z because yaw 0 is +z: 3 units at 90 degrees is 3 along x,
        // and 180 degrees is straight behind. The member's own yaw is not read, so the angle
        // equals the angle off his facing only while he is at yaw 0.
        const float a = glm::radians(degrees);
        return {feet.x + distance * std::sin(a), kFloor, feet.z + distance * std::cos(a)};
    }

    // The selected member attacks once the previous attack's grace period is over.
    void fire() {
        // The press falls in the first frame of tap and the release in the second, so this returns
        // one frame after the frame that attacked. Tests that time what follows have to count that
        // frame.
        wait(1.0);
        tap("Shoot");
    }

    // The caller's reference to the guard is dead after this and must not be used again.
    void remove(EvilGard& guard) {
        world.destroy(guard.gameObject());
        frames(1);
    }

    // A guard assembled without the level's template, so that it can give its own answer
    // to the stop order: the guard's capsule and its two marker points.
    RefusingGuard& refuserAt(Vec3 feet) {
        engine::GameObject& o = world.createObject("Refuser");
        o.transform().setPosition(feet);
        auto& body = o.addComponent<engine::CharacterController>();
        body.setRadius(0.3f);
        body.setHeight(1.8f);
        // Half of the 1.8 height, so the capsule's foot is at the object's origin and `feet` means
        // the same as for a guard from the template.
        body.setCenter({0.0f, 0.9f, 0.0f});
        auto& guard = o.addComponent<RefusingGuard>();
        // Both points are children of the guard, so they follow him when he moves. They are 1.6
        // and 1.2 above his feet.
        guard.eyePosition = engine::Handle<engine::GameObject>(&marker(o, "eyePosition", 1.6f));
        guard.playerAimAtThis =
            engine::Handle<engine::GameObject>(&marker(o, "playerAimAtThis", 1.2f));
        return guard;
    }

    // Searches the task list only. A guard's currentCommandedTask is a separate field and is not
    // looked at, so a test should ask soon after the order was given.
    static bool queued(const EvilGard& guard, GuardCommandTaskType type) {
        return std::any_of(guard.commandedTaskList.begin(), guard.commandedTaskList.end(),
                           [type](const guards::CommandedTask& t) { return t.m_type == type; });
    }
    // A noise has to queue both tasks. False therefore means that at least one is absent, not that
    // the list is empty; tests that need an undisturbed guard check the list itself.
    static bool heard(const EvilGard& guard) {
        return queued(guard, GuardCommandTaskType::HoldOnSound) &&
               queued(guard, GuardCommandTaskType::HearPlayer);
    }

    // The hand models that are shown, by weapon.
    std::vector<WeaponType> shownModels(int i) const {
        const characters::Player& p = member(i);
        std::vector<WeaponType> shown;
        for (const characters::WeaponInfo& w : characters::weaponTable()) {
            // handModel is a pointer to a Player field and is null for an entry without a model,
            // so it is tested before it is applied. The handle it leads to is tested next, and
            // only then is the object asked whether it is active. The result keeps the table's
            // order.
            if (w.handModel != nullptr && p.*w.handModel && (p.*w.handModel)->activeSelf()) {
                shown.push_back(w.type);
            }
        }
        return shown;
    }

    // The horizontal facing of member i and the head-to-eyes direction to `guard`, as
    // yaws in degrees.
    float yaw(int i) const {
        const Vec3 f = member(i).transform().forward();
        // Measured like around: 0 is +z and 90 is +x, within -180 to 180.
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Measured from the member's head to the guard's eyes, the line his turn is checked against.
    // It can differ a little from the angle the guard was placed at, which runs from feet to feet,
    // hence the tolerance of 0.05 degrees against this and 0.5 against the placement.
    float yawTowards(int i, const EvilGard& guard) const {
        const Vec3 d =
            guard.eyePosition->transform().position() - member(i).GetHeadPostion()->position();
        return glm::degrees(std::atan2(d.x, d.z));
    }

    bool logged(const std::string& prefix) const {
        // rfind with start 0 can only match at the first character, so this asks whether a line
        // begins with the prefix. Lines pile up over a test, so clear the log first when only the
        // latest attack matters.
        return std::any_of(
            log.lines().begin(), log.lines().end(),
            [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

private:
    engine::GameObject& marker(engine::GameObject& parent, const char* name, float height) {
        engine::GameObject& o = world.createObject(name, &parent.transform());
        o.transform().setLocalPosition({0.0f, height, 0.0f});
        return o;
    }
};

// [SECTION] Ammunition and pickups -----------------------------------------------------------

TEST_F(SquadWeapons, AmmunitionStopsAtEachWeaponsCap) {
    struct Case {
        const char* name;
        std::function<void(characters::Player&)> take;
        std::function<int(const characters::Player&)> count;
        std::vector<int> after;
    };
    // The last numbers give the caps: 8, 30 and 4. Smoke goes from 3 to 4 when 3 more are added,
    // so a pickup that would pass the cap is cut to fit and not refused. Each case has its own
    // counter, so one member serves all three.
    const Case cases[] = {
        {"sleep gun, 4 a pickup",
         [](characters::Player& p) { p.AddSleepGunBullet(4); },
         [](const characters::Player& p) { return p.SleepGunBulletCount; },
         {4, 8, 8}},
        {"rifle, 10 a pickup",
         [](characters::Player& p) { p.AddRifleBullet(10); },
         [](const characters::Player& p) { return p.rifleBulletCount; },
         {10, 20, 30, 30}},
        {"smoke, 3 a pickup",
         [](characters::Player& p) { p.AddSmokeGrenadBullet(3); },
         [](const characters::Player& p) { return p.SmokeGrenadCount; },
         {3, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        characters::Player& p = member(0);
        for (int want : c.after) {
            c.take(p);
            EXPECT_EQ(c.count(p), want);
        }
    }
    // Adding rounds alone makes him own the weapon. The rifle is left out because a member starts
    // with one, so its flag would prove nothing.
    EXPECT_TRUE(member(0).haveGun);
    EXPECT_TRUE(member(0).haveSmokeGrenad);
    EXPECT_EQ(member(0).GetCurrentWeapon(), WeaponType::None)
        << "taking ammunition does not change the hand";
}

TEST_F(SquadWeapons, APickupGivesItsRoundsOnceHidesAndComesBackOnRetry) {
    place(0, kOpen);
    engine::GameObject& pickup =
        world.instantiate(templates::riflePickupTemplate(), kOpen + Vec3(0.0f, 0.9f, 0.0f),
                          engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& weapon = *pickup.getComponent<characters::WeaponPickup>();
    // Without a child the two loops over the children below would pass without checking anything.
    ASSERT_GT(pickup.transform().childCount(), 0);
    ASSERT_TRUE(rules().pickupSound);
    engine::AudioSource& sound = *rules().pickupSound;
    // Silent before the pickup, so the sound found playing afterwards was started by it.
    ASSERT_FALSE(sound.isPlaying());
    frames(2);
    EXPECT_EQ(member(0).rifleBulletCount, 10);
    EXPECT_EQ(member(0).GetCurrentWeapon(), WeaponType::None);
    EXPECT_TRUE(weapon.disabledPickup);
    // Only the children are switched off. The pickup object itself stays in the world, which is
    // how the retry can bring it back.
    for (const engine::Transform* child : pickup.transform().children()) {
        EXPECT_FALSE(child->gameObject().activeSelf()) << child->gameObject().name();
    }
    // The request is served by the GUI pass of the same frame.
    EXPECT_FALSE(rules().playPickupSound);
    EXPECT_TRUE(sound.isPlaying());

    // Walking out and back in takes nothing more.
    place(0, kOpen + Vec3(0.0f, 0.0f, 3.0f));
    place(0, kOpen);
    frames(2);
    EXPECT_EQ(member(0).rifleBulletCount, 10);

    hub().gameRetry();
    frames(2);
    EXPECT_FALSE(weapon.disabledPickup);
    for (const engine::Transform* child : pickup.transform().children()) {
        EXPECT_TRUE(child->gameObject().activeSelf()) << child->gameObject().name();
    }
    // Still zero two frames after the retry, so he is no longer standing at the pickup, and the 10
    // found at the end can only be newly taken rounds.
    ASSERT_EQ(member(0).rifleBulletCount, 0) << "the retry empties the member";
    place(0, kOpen + Vec3(0.0f, 0.0f, 3.0f));
    place(0, kOpen);
    frames(2);
    EXPECT_EQ(member(0).rifleBulletCount, 10) << "it can be taken again";
}

// Each of the four pickups gives its own weapon with the rounds of one pickup; the two the
// level files place carry the names the authoring export knows them by.
TEST_F(SquadWeapons, EachPickupGivesItsOwnWeapon) {
    struct Case {
        const char* name;
        engine::Template (*pickup)();
        bool characters::Player::*owned;
        // Null for the knife, which has no rounds, so it has to be tested before it is applied to
        // a player.
        int characters::Player::*rounds;
        int given;
    };
    const Case cases[] = {
        {"KnifeContainer", templates::knifePickupTemplate, &characters::Player::haveKnife, nullptr,
         0},
        {"SleepGunContainer", templates::sleepGunPickupTemplate, &characters::Player::haveGun,
         &characters::Player::SleepGunBulletCount, 4},
        {"RifleContainer", templates::riflePickupTemplate, &characters::Player::haveRifle,
         &characters::Player::rifleBulletCount, 10},
        {"GrenadeContainer", templates::grenadePickupTemplate, &characters::Player::haveSmokeGrenad,
         &characters::Player::SmokeGrenadCount, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the previous case's weapon and, in the first case, the rifle he starts with.
        // Without it the count of owned weapons below would pass 1.
        hub().gameRetry();
        // He stands 3 units off while the pickup is made, so it is untouched until he is placed on
        // it.
        place(0, kOpen + Vec3(0.0f, 0.0f, 3.0f));
        frames(1);
        engine::GameObject& pickup =
            world.instantiate(c.pickup(), kOpen + Vec3(0.0f, 0.9f, 0.0f),
                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
        EXPECT_EQ(pickup.name(), c.name);
        place(0, kOpen);
        frames(2);
        const characters::Player& p = member(0);
        EXPECT_TRUE(p.*c.owned);
        // The flags add up as 0 or 1 each, so a sum of 1 together with the owned flag above rules
        // out every other weapon. The sum of the three counters below does the same for rounds.
        EXPECT_EQ(p.haveKnife + p.haveGun + p.haveRifle + p.haveSmokeGrenad, 1)
            << "that weapon alone";
        EXPECT_EQ(p.SleepGunBulletCount + p.rifleBulletCount + p.SmokeGrenadCount, c.given);
        if (c.rounds != nullptr) {
            EXPECT_EQ(p.*c.rounds, c.given);
        }
        // Left in place, this pickup would come back with the next case's retry, at the very spot
        // where the next pickup is set, and he would take both.
        world.destroy(pickup);
        frames(1);
    }
}

// A retry takes every weapon and every round, the rifle a member starts with included, and
// leaves bare hands with no model shown.
TEST_F(SquadWeapons, ARetryTakesEveryWeaponAndEveryRound) {
    characters::Player& p = member(0);
    p.AddKnift();
    p.AddSleepGunBullet(4);
    p.AddRifleBullet(10);
    p.AddSmokeGrenadBullet(2);
    // arm also adds one pickup's rounds, so he now has 8 sleep gun rounds and a model in his hand.
    // The retry then has something of every kind to clear.
    arm(0, WeaponType::SleepGun);
    ASSERT_EQ(shownModels(0), std::vector<WeaponType>{WeaponType::SleepGun});
    hub().gameRetry();
    frames(1);
    EXPECT_EQ(p.GetCurrentWeapon(), WeaponType::None);
    EXPECT_TRUE(shownModels(0).empty());
    EXPECT_FALSE(p.haveKnife || p.haveGun || p.haveRifle || p.haveSmokeGrenad);
    EXPECT_EQ(p.SleepGunBulletCount, 0);
    EXPECT_EQ(p.rifleBulletCount, 0);
    EXPECT_EQ(p.SmokeGrenadCount, 0);
}

// [SECTION] Weapon cycle -----------------------------------------------------------------------

TEST_F(SquadWeapons, TheCycleVisitsOwnedWeaponsInOrderAndShowsOnlyTheirModel) {
    struct Case {
        bool knife, gun, smoke, rifle;
        std::vector<WeaponType> sequence;  // after each SelectNextWeapon, from None
    };
    // The order is knife, sleep gun, smoke, rifle, bare hands, and weapons he does not own are
    // skipped: with knife and rifle, three steps from None give Knife, Rifle, None. With nothing
    // owned it stays at None.
    const Case cases[] = {
        {true, false, false, true, {WeaponType::Knife, WeaponType::Rifle, WeaponType::None}},
        {false, false, false, false, {WeaponType::None, WeaponType::None}},
        {false,
         true,
         true,
         false,
         {WeaponType::SleepGun, WeaponType::SmokeGrenad, WeaponType::None}},
        {true,
         true,
         true,
         true,
         {WeaponType::Knife, WeaponType::SleepGun, WeaponType::SmokeGrenad, WeaponType::Rifle,
          WeaponType::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "knife " << c.knife << " gun " << c.gun << " smoke "
                                        << c.smoke << " rifle " << c.rifle);
        characters::Player& p = member(0);
        // The flags are written directly and no rounds are added, so the counters stay at 0. The
        // cycle still stops at each gun, which shows that it goes by ownership and not by
        // ammunition.
        p.haveKnife = c.knife;
        p.haveGun = c.gun;
        p.haveSmokeGrenad = c.smoke;
        p.haveRifle = c.rifle;
        p.currentWeapon = WeaponType::None;
        p.Change3dModelWeapon();
        for (WeaponType want : c.sequence) {
            p.SelectNextWeapon();
            EXPECT_EQ(p.GetCurrentWeapon(), want);
            const std::vector<WeaponType> shown = shownModels(0);
            if (want == WeaponType::None) {
                EXPECT_TRUE(shown.empty());
            } else {
                EXPECT_EQ(shown, std::vector<WeaponType>{want});
            }
        }
    }
}

// One bullet kills him. Alive, he would move on from the knife to the rifle he started with, so
// the unchanged weapon shows that the step was refused.
TEST_F(SquadWeapons, ADeadMemberKeepsTheWeaponInHand) {
    arm(0, WeaponType::Knife);
    member(0).recieveBullet();
    member(0).SelectNextWeapon();
    EXPECT_EQ(member(0).GetCurrentWeapon(), WeaponType::Knife);
    EXPECT_EQ(shownModels(0), std::vector<WeaponType>{WeaponType::Knife});
}

TEST_F(SquadWeapons, TheLastSmokeGrenadeIsThrownThenTheRifleComesToHand) {
    place(0, kOpen);
    arm(0, WeaponType::SmokeGrenad);
    ASSERT_EQ(member(0).SmokeGrenadCount, 1);
    ASSERT_EQ(shownModels(0), std::vector<WeaponType>{WeaponType::SmokeGrenad});
    fire();
    // The round and the ownership are gone as soon as the attack is made, before the grenade
    // object exists. Until the hand changes, currentWeapon names a weapon he no longer owns, and
    // code that reads both must allow for that.
    EXPECT_EQ(member(0).SmokeGrenadCount, 0);
    EXPECT_FALSE(member(0).haveSmokeGrenad);
    // Frames after the one that fired: the hand empties after a third of the grace period.
    frames(10);
    EXPECT_TRUE(member(0).grenad3dModel->activeSelf()) << "still in the hand at 0.18 s";
    EXPECT_EQ(world.find("SmokeGrenade"), nullptr);
    // Counted from the attack at 60 frames a second, with the release frame of fire included: 1 +
    // 10 = 11 frames is 0.18 s, these 6 make 17 or 0.28 s, the next 22 make 39 or 0.65 s, and the
    // last 10 make 49 or 0.82 s.
    frames(6);
    EXPECT_FALSE(member(0).grenad3dModel->activeSelf()) << "thrown by 0.28 s";
    EXPECT_NE(world.find("SmokeGrenade"), nullptr);
    frames(22);
    EXPECT_EQ(member(0).GetCurrentWeapon(), WeaponType::SmokeGrenad) << "not yet at 0.65 s";
    frames(10);
    EXPECT_EQ(member(0).GetCurrentWeapon(), WeaponType::Rifle);
    EXPECT_TRUE(log.has("no more grenadsRifle"));
    EXPECT_EQ(shownModels(0), std::vector<WeaponType>{WeaponType::Rifle});
    EXPECT_EQ(controls(0).state, PlayerState::Normal);
}

// The grenade leaves from the hand: thrown from the feet it would land a unit or two ahead
// standing, and at the thrower crouched.
TEST_F(SquadWeapons, AThrownGrenadeLeavesTheHandAndLandsAhead) {
    struct Case {
        bool crouched;
        float nearest;  // horizontal distance from the thrower's feet, units
        float farthest;
    };
    // The crouched case comes last because nothing in the loop stands him up again.
    const Case cases[] = {{false, 5.0f, 6.5f}, {true, 4.6f, 6.0f}};
    // Facing +x along z = 13: clear floor to the far edge, past the block and the ceiling.
    const Vec3 from{11.0f, 0.52f, 13.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crouched ? "crouched" : "standing");
        // Yaw 90 faces him along +x, so the throw's length is read from x alone and any sideways
        // drift shows in z.
        place(0, from, 90.0f);
        if (c.crouched) {
            tap("Crouch");
            frames(20);
            ASSERT_TRUE(controls(0).isCrouched);
        }
        // Needed in each round: the throw before used up his only grenade and the rifle came to
        // his hand.
        arm(0, WeaponType::SmokeGrenad);
        const Vec3 feet = member(0).transform().position();
        fire();
        // With the release frame this is 16 frames, about 0.27 s after the attack: late enough for
        // the grenade to have left, early enough for it to be still within 0.3 of the hand.
        frames(15);
        engine::GameObject* grenade = world.find("SmokeGrenade");
        ASSERT_NE(grenade, nullptr);
        const Vec3 hand = member(0).grenad3dModel->transform().position();
        EXPECT_NEAR(glm::distance(grenade->transform().position(), hand), 0.0f, 0.3f)
            << "it leaves from the hand at " << engine::toString(hand);
        wait(2.5);  // before the smoke starts at 3 s
        const Vec3 landed = grenade->transform().position();
        EXPECT_NEAR(landed.z, feet.z, 0.3f) << "straight ahead";
        EXPECT_GT(landed.x - feet.x, c.nearest);
        EXPECT_LT(landed.x - feet.x, c.farthest);
        EXPECT_NEAR(landed.y, kFloor, 0.3f) << "at rest on the floor";
        // The next round looks a grenade up by name and could otherwise find this one.
        world.destroy(*grenade);
        frames(1);
    }
}

// [SECTION] Target choice ----------------------------------------------------------------------

TEST_F(SquadWeapons, AGuardIsHitWhenInTheWeaponsReachAndCloseToTheFacing) {
    enum class Outcome { Untouched, KnifedAfterADelay, Asleep, Dead };
    struct Case {
        WeaponType weapon;
        float distance;  // head to eyes, horizontal
        float degrees;   // off the facing
        Outcome outcome;
        float sleepTime;
    };
    // Pairs of cases enclose each limit: the knife reaches 1.4 but not 1.6, the bare hand 1.2 but
    // not 1.4. For the sleep gun 15 degrees is close enough at 1.9 but not at 3.0, where the angle
    // and not the reach refuses the shot, so the allowed angle narrows with distance.
    const Case cases[] = {
        {WeaponType::Knife, 1.4f, 0.0f, Outcome::KnifedAfterADelay, 0.0f},
        {WeaponType::Knife, 1.6f, 0.0f, Outcome::Untouched, 0.0f},
        {WeaponType::None, 1.4f, 0.0f, Outcome::Untouched, 0.0f},
        {WeaponType::None, 1.2f, 0.0f, Outcome::Asleep, 20.0f},
        // Pressed against the guard, the muzzle is inside his body: the blow still lands.
        {WeaponType::None, 0.55f, 0.0f, Outcome::Asleep, 20.0f},
        {WeaponType::Knife, 0.5f, 10.0f, Outcome::KnifedAfterADelay, 0.0f},
        {WeaponType::SleepGun, 1.9f, 15.0f, Outcome::Asleep, 60.0f},
        {WeaponType::SleepGun, 3.0f, 15.0f, Outcome::Untouched, 0.0f},
        {WeaponType::Rifle, 3.0f, 10.0f, Outcome::Dead, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << characters::weaponName(c.weapon) << " at " << c.distance
                                        << ", " << c.degrees << " degrees");
        // A hit turns him towards his target, so every case has to set him back to yaw 0 before
        // around places the next guard.
        place(0, kOpen);
        arm(0, c.weapon);
        EvilGard& guard = standingGuard(around(0, c.distance, c.degrees));
        // An "angle" line from an earlier case would otherwise be counted for this one.
        log.clear();
        fire();
        switch (c.outcome) {
            case Outcome::Untouched:
                EXPECT_EQ(guard.lastHitWeapon, WeaponType::None);
                EXPECT_EQ(guard.guardState, EvilGard::GuardState::Patrol);
                EXPECT_TRUE(guard.commandedTaskList.empty());
                EXPECT_NEAR(yaw(0), 0.0f, 1e-3f) << "no target, no turn";
                break;
            case Outcome::KnifedAfterADelay:
                EXPECT_EQ(guard.lastHitWeapon, WeaponType::Knife);
                EXPECT_NE(guard.guardState, EvilGard::GuardState::Dead);
                ASSERT_FALSE(guard.commandedTaskList.empty());
                // The knife does not kill at once: the hit is recorded and a Die task goes to the
                // end of the guard's list, which he carries out within the 0.4 s waited below.
                EXPECT_EQ(guard.commandedTaskList.back().m_type, GuardCommandTaskType::Die);
                wait(0.4);
                EXPECT_EQ(guard.guardState, EvilGard::GuardState::Dead);
                break;
            case Outcome::Asleep:
                EXPECT_EQ(guard.lastHitWeapon, c.weapon);
                EXPECT_EQ(guard.guardState, EvilGard::GuardState::Sleep);
                EXPECT_FLOAT_EQ(guard.sleepTime, c.sleepTime);
                break;
            case Outcome::Dead:
                EXPECT_EQ(guard.lastHitWeapon, WeaponType::Rifle);
                EXPECT_EQ(guard.guardState, EvilGard::GuardState::Dead);
                break;
        }
        if (c.outcome != Outcome::Untouched) {
            EXPECT_NEAR(yaw(0), yawTowards(0, guard), 0.05f) << "turned to face the target";
            EXPECT_NEAR(yaw(0), c.degrees, 0.5f);
        }
        // Only a guard within the weapon's reach but off the facing is reported.
        EXPECT_EQ(logged("angle"),
                  c.weapon == WeaponType::SleepGun && c.outcome == Outcome::Untouched);
        // The first registered guard in reach is the one chosen, so an untouched guard left here
        // could take the next case's blow.
        remove(guard);
    }
}

TEST_F(SquadWeapons, OfTwoGuardsInReachTheFirstRegisteredIsTheTargetEvenIfFarther) {
    place(0, kOpen);
    arm(0, WeaponType::SleepGun);
    // Alone, this guard would be hit, as the same distance and angle are in the table of the test
    // above. The two stand on opposite sides, so the member's yaw also tells which one he chose.
    EvilGard& first = standingGuard(around(0, 1.9f, 15.0f));
    EvilGard& nearer = standingGuard(around(0, 1.0f, -15.0f));
    fire();
    EXPECT_EQ(first.guardState, EvilGard::GuardState::Sleep);
    EXPECT_EQ(nearer.guardState, EvilGard::GuardState::Patrol);
    EXPECT_EQ(nearer.lastHitWeapon, WeaponType::None);
    EXPECT_NEAR(yaw(0), yawTowards(0, first), 0.05f);
    // One pickup's 4 rounds less one: a single shot, although two guards were in reach.
    EXPECT_EQ(member(0).SleepGunBulletCount, 3);
}

TEST_F(SquadWeapons, CrouchedTheKnifeOnlyTurnsTowardsTheGuardButTheSleepGunFires) {
    place(0, kOpen);
    tap("Crouch");
    frames(20);
    ASSERT_TRUE(controls(0).isCrouched);
    arm(0, WeaponType::Knife);
    EvilGard& guard = standingGuard(around(0, 0.8f, 10.0f));
    wait(1.0);
    // Read after the wait and just before the press, so the equality below shows that the press
    // recorded no attack. That is why fire, which waits by itself, is not used here.
    const float attackedAt = controls(0).lastTimeAttack;
    tap("Shoot");
    EXPECT_NEAR(yaw(0), yawTowards(0, guard), 0.05f);
    EXPECT_GT(yaw(0), 5.0f) << "it did turn";
    EXPECT_TRUE(guard.commandedTaskList.empty());
    EXPECT_EQ(guard.lastHitWeapon, WeaponType::None);
    EXPECT_EQ(controls(0).lastTimeAttack, attackedAt);
    EXPECT_EQ(controls(0).state, PlayerState::Normal);

    arm(0, WeaponType::SleepGun);
    fire();
    // The sleep gun shares the state named for the rifle, so RifleFire does not tell which gun was
    // fired.
    EXPECT_EQ(controls(0).state, PlayerState::RifleFire);
    EXPECT_EQ(guard.guardState, EvilGard::GuardState::Sleep);
    EXPECT_EQ(guard.lastHitWeapon, WeaponType::SleepGun);
}

// [SECTION] Rifle noise and flash -------------------------------------------------------------

TEST_F(SquadWeapons, ARifleShotAtNothingSpendsARoundIsHeardAndFlashesForThreeQuarters) {
    place(0, {18.0f, 0.52f, 14.5f});
    arm(0, WeaponType::Rifle);
    // 4 units behind is z = 10.5, still on the floor. He hears the shot and the guard at sqrt(5 *
    // 5 + 1 * 1) = 5.1 does not, so the noise carries somewhere between the two.
    EvilGard& behind = standingGuard(around(0, 4.0f, 180.0f));
    EvilGard& far = standingGuard({13.0f, kFloor, 13.5f});  // about 5.1 away
    const engine::Transform& holder = controls(0).sparkHolder->transform();
    // The holder may have other children. Comparing the total with this, besides counting sparks
    // by name, shows that the shot added one object and nothing else.
    const int before = holder.childCount();
    fire();
    EXPECT_EQ(member(0).rifleBulletCount, 9);
    EXPECT_EQ(behind.guardState, EvilGard::GuardState::Patrol) << "not shot";
    EXPECT_TRUE(heard(behind));
    EXPECT_TRUE(far.commandedTaskList.empty());
    auto flashes = [&holder] {
        return std::count_if(
            holder.children().begin(), holder.children().end(),
            [](const engine::Transform* t) { return t->gameObject().name() == "MuzzleSpark"; });
    };
    EXPECT_EQ(holder.childCount(), before + 1);
    EXPECT_EQ(flashes(), 1);
    wait(0.6);
    EXPECT_EQ(flashes(), 1) << "still there at 0.6 s";
    wait(0.2);
    EXPECT_EQ(flashes(), 0) << "gone at 0.8 s";
}

// [SECTION] Gunpoint ---------------------------------------------------------------------------

TEST_F(SquadWeapons, AGuardCloseAheadIsHeldAtGunpointAndLetGoWhenOutOfReachOrBehind) {
    struct Case {
        int who;
        float distance;
        float degrees;
        bool held;
    };
    // Reach ends between 1.8 and 2.5 and the angle between 48 and 52 degrees. Held and free cases
    // alternate, and one guard is moved through them all, so each free case also shows that the
    // guard held just before is let go.
    const Case cases[] = {
        {0, 1.5f, 0.0f, true},    {0, 2.5f, 0.0f, false},    {0, 1.8f, 45.0f, true},
        {0, 1.5f, 180.0f, false}, {0, 1.5f, 48.0f, true},    {0, 1.5f, 52.0f, false},
        {1, 1.5f, 0.0f, true},    {1, 1.5f, -120.0f, false},
    };
    place(0, kOpen + Vec3(0.0f, 0.0f, 2.0f));
    place(1, {12.0f, 0.52f, 12.0f});
    // Member 1's cases are then those of a member who is not selected: he holds a guard at
    // gunpoint all the same.
    ASSERT_EQ(hub().currentPlayerIndex, 0);
    EvilGard& guard = standingGuard(around(0, 3.0f, 90.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "member " << c.who << " at " << c.distance << ", "
                                        << c.degrees << " degrees");
        guard.transform().setPosition(around(c.who, c.distance, c.degrees));
        frames(3);
        // A guard who had fallen off the floor would pass every case that expects him not to be
        // held.
        ASSERT_NEAR(guard.transform().position().y, kOpen.y, 0.05f)
            << "the guard stands on the floor";
        if (c.held) {
            EXPECT_EQ(controls(c.who).gunPointGuard.get(), &guard);
        } else {
            EXPECT_FALSE(controls(c.who).gunPointGuard);
        }
    }
}

TEST_F(SquadWeapons, AGuardThatRefusesHearsComeOnFirstThenMakeItQuick) {
    place(0, kOpen);
    RefusingGuard& guard = refuserAt(around(0, 1.5f, 0.0f));
    frames(3);
    // The stop order goes to the guard held at gunpoint, so without this the presses below would
    // reach nobody.
    ASSERT_EQ(controls(0).gunPointGuard.get(), &guard);
    ASSERT_TRUE(controls(0).OpenComeOn && controls(0).MakeItQuick);
    engine::AudioSource& comeOn = *controls(0).OpenComeOn;
    engine::AudioSource& quick = *controls(0).MakeItQuick;

    rules().btnStopClicked();
    frames(1);
    EXPECT_EQ(guard.asked, 1);
    EXPECT_TRUE(comeOn.isPlaying());
    EXPECT_FALSE(quick.isPlaying());
    // Silenced by hand, so that the check after the second press shows whether the clip was
    // started again and not whether it is still running.
    comeOn.stop();

    rules().btnStopClicked();
    frames(1);
    EXPECT_EQ(guard.asked, 2);
    EXPECT_FALSE(comeOn.isPlaying());
    EXPECT_TRUE(quick.isPlaying());
}

TEST_F(SquadWeapons, ARealGuardIsToldToStopThenToWalkAndOthersNearbyHearEachOrder) {
    place(0, kOpen + Vec3(0.0f, 0.0f, 2.0f));
    EvilGard& held = standingGuard(around(0, 1.5f, 0.0f));
    EvilGard& bystander = standingGuard(around(0, 3.0f, 180.0f));
    frames(1);
    ASSERT_EQ(controls(0).gunPointGuard.get(), &held);
    ASSERT_TRUE(controls(0).StopAudio && controls(0).GoAudio);
    engine::AudioSource& stop = *controls(0).StopAudio;
    engine::AudioSource& go = *controls(0).GoAudio;

    rules().btnStopClicked();
    frames(1);
    EXPECT_TRUE(stop.isPlaying());
    EXPECT_FALSE(go.isPlaying());
    EXPECT_TRUE(queued(held, GuardCommandTaskType::Stop));
    EXPECT_TRUE(heard(bystander));
    EXPECT_FALSE(heard(held)) << "the held guard is not lured by the order";

    // The guard answers from the last order it has taken from its queue: as if its order
    // step had taken the stop, the next press tells it to walk on.
    wait(1.5);
    held.LastGuardCommandTaskType = GuardCommandTaskType::Stop;
    stop.stop();
    // The bystander has meanwhile set off toward the first order's noise; back at its post,
    // it can hear the next one.
    bystander.commandedTaskList.clear();
    // What he has been told is kept in three places: the waiting list, the task in hand and his
    // state. All three are put back, since clearing the list alone would leave him busy with the
    // first noise.
    bystander.currentCommandedTask.reset();
    bystander.guardState = EvilGard::GuardState::Patrol;
    // He must still be held after the wait, or the second press would have no one to order.
    ASSERT_EQ(controls(0).gunPointGuard.get(), &held);
    rules().btnStopClicked();
    frames(1);
    EXPECT_TRUE(go.isPlaying());
    EXPECT_FALSE(stop.isPlaying());
    EXPECT_TRUE(queued(held, GuardCommandTaskType::Walk));
    EXPECT_TRUE(heard(bystander));
    EXPECT_FALSE(heard(held));
}

// [SECTION] Smoke ------------------------------------------------------------------------------

TEST_F(SquadWeapons, AMemberInTheSmokeIsHiddenFromThreeSecondsToThirteen) {
    place(0, kOpen);
    engine::GameObject& grenade =
        world.instantiate(templates::smokeGrenadeTemplate(), kOpen + Vec3(0.5f, 0.3f, 0.0f),
                          engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    // A plain reference would dangle once the grenade is gone. The handle turns false instead, so
    // the end of the grenade can be checked.
    const engine::Handle<engine::GameObject> alive(&grenade);
    // The waits add up to 2.9, 3.2, 12.9 and 13.2 s after the grenade was made, just before and
    // just after each end of the smoke.
    wait(2.9);
    EXPECT_FALSE(member(0).isHiddenInSmoke());
    wait(0.3);
    EXPECT_TRUE(member(0).isHiddenInSmoke());
    wait(9.7);
    EXPECT_TRUE(member(0).isHiddenInSmoke()) << "at 12.9 s";
    ASSERT_TRUE(alive);
    wait(0.3);
    EXPECT_FALSE(member(0).isHiddenInSmoke());
    EXPECT_FALSE(alive) << "the grenade is gone";
    // The member's list must let go of the grenade along with the smoke, or it would keep an entry
    // for an object that no longer exists.
    EXPECT_TRUE(member(0).ListGrenades.empty());
}

// [SECTION] Calling guards ---------------------------------------------------------------------

TEST_F(SquadWeapons, ACallReachesEveryGuardWithinFourAndAHalfAndNoFarther) {
    place(0, {11.0f, 0.52f, 11.0f});
    // The guards stand 4.3, 3.0 and 4.7 units from the member, so the first and the last lie on
    // either side of the 4.5 limit.
    EvilGard& near = standingGuard({15.3f, kFloor, 11.0f});
    EvilGard& alsoNear = standingGuard({11.0f, kFloor, 14.0f});
    EvilGard& far = standingGuard({11.0f, kFloor, 15.7f});
    // No frame is run before the checks: the tasks are queued within the call itself.
    member(0).callGuard();
    EXPECT_TRUE(heard(near));
    EXPECT_TRUE(heard(alsoNear));
    EXPECT_TRUE(far.commandedTaskList.empty());
    ASSERT_TRUE(member(0).callGuardSound);
    EXPECT_TRUE(member(0).callGuardSound->isPlaying());
}

TEST_F(SquadWeapons, TheCallButtonMakesEveryLivingMemberCall) {
    place(0, {11.0f, 0.52f, 11.0f});
    // Beside the level's goal area, not in it: standing in it would win the level.
    place(1, {17.0f, 0.52f, 15.0f});
    // Each guard is in reach of one member only. This one is 3.0 from member 0 and about 6.1 from
    // member 1; the other is about 3.6 from member 1 and 8.1 from member 0. Who heard therefore
    // tells who called.
    EvilGard& nearBlack = standingGuard({11.0f, kFloor, 14.0f});
    EvilGard& nearWhite = standingGuard({19.0f, kFloor, 12.0f});
    tap("CallGuards");
    EXPECT_TRUE(heard(nearBlack));
    EXPECT_TRUE(heard(nearWhite)) << "the member not selected calls too";

    // Emptied so that whatever is found after the second call was queued by it.
    nearBlack.commandedTaskList.clear();
    nearWhite.commandedTaskList.clear();
    member(1).recieveBullet();
    frames(1);
    tap("CallGuards");
    EXPECT_TRUE(heard(nearBlack));
    EXPECT_TRUE(nearWhite.commandedTaskList.empty()) << "the dead do not call";
}

}  // namespace
