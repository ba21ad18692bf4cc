// The squad member's animation choice: the name for each state of the member, and the
// boolean parameters it leaves set on the animator as the member changes state.

#include "characters/charactareAnimController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/PlayerState.h"
#include "characters/SquadAnimations.h"
#include "characters/WeaponTable.h"
#include "characters/inputPlayer.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace {

using characters::charactareAnimController;
using characters::PlayerState;
using characters::WeaponType;
using engine::Vec3;
using testing_support::kDt;
using Poses = std::set<std::string>;
namespace a = characters::animation;

// Feeds combinations of weapon, stance, action and movement to the animation controller and
// compares the two results it leaves: the name in lastAnimation and the booleans still true on the
// animator. A Case holds the input and the expected outcome; enter writes the input into the
// member's components and calls doAnimation, truePoses reads the animator back, and poses gives
// the set to compare with. The controller remembers its last name and crouch value between calls,
// so the big table resets both before a case, while the mission test lets them carry over.
const Vec3 kStill{0.0f};
const Vec3 kWalk{1.2f, 0.0f, 0.0f};
const Vec3 kSneak{0.0f, 0.0f, 0.8f};
const Vec3 kRun{0.0f, 0.0f, 3.6f};

// What the member does, as flags.
constexpr int kStanding = 0;
// Each flag is a bit of its own, so that they combine: kCrouched | kFiring is 1 + 2 = 3.
constexpr int kCrouched = 1;
constexpr int kFiring = 2;
constexpr int kClimbing = 4;
constexpr int kDead = 8;
constexpr int kForced = 16;

// What the member does in one case, and what the animator should show for it: the name,
// and the base pose kept true under it ("" for none).
struct Case {
    WeaponType weapon;
    int does;
    Vec3 move;
    std::string name;
    std::string base;

    // Being a set, it holds one entry where name and base are equal, as for a member standing
    // still with the rifle. The idle name is left out because idling is expected to show as no
    // true boolean at all.
    Poses poses() const {
        Poses on;
        for (const std::string& pose : {name, base}) {
            if (pose != a::idle && !pose.empty()) {
                on.insert(pose);
            }
        }
        return on;
    }
};

// Lets a failing check tell which case it was in. The flags are printed as their sum, so "doing 3"
// means crouched and firing.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << characters::weaponName(c.weapon) << " doing " << c.does << " at (" << c.move.x
               << ", " << c.move.y << ", " << c.move.z << ") -> " << c.name;
}

class CharactareAnimTest : public ::testing::Test {
protected:
    // The input reference is deliberately not assigned: the first frame has to find the component
    // on the same object, and the last check stops the test if it did not. The animator and the
    // player are set by hand before that frame.
    void SetUp() override {
        engine::GameObject& member = world.createObject("Member");
        animator = &member.addComponent<engine::Animator>();
        player = &member.addComponent<characters::Player>();
        input = &member.addComponent<characters::inputPlayer>();
        controller = &member.addComponent<charactareAnimController>();
        controller->animator = animator;
        controller->player = player;
        world.runFrame(kDt);
        ASSERT_EQ(controller->input, input);
    }

    // Writes every part of the state, so a flag missing from does clears its field and nothing is
    // left over from the call before. It calls doAnimation directly instead of running a frame, so
    // no other component's update comes between the input and the choice.
    void enter(WeaponType weapon, int does, Vec3 move) {
        player->currentWeapon = weapon;
        player->isDead = (does & kDead) != 0;
        input->isCrouched = (does & kCrouched) != 0;
        // RifleFire is the firing state for any weapon. Which pose it leads to depends on
        // currentWeapon: a kick for None, a throw for SmokeGrenad.
        input->state = (does & kFiring) != 0 ? PlayerState::RifleFire : PlayerState::Normal;
        input->mouveDirection = move;
        input->isClimbing = (does & kClimbing) != 0;
        controller->forceAnimationForIntro = (does & kForced) != 0;
        controller->doAnimation();
    }
    void enter(const Case& c) { enter(c.weapon, c.does, c.move); }

    // Goes through all parameters, not just the expected ones, so a pose that should have been
    // switched off shows up as an extra entry in the set.
    Poses truePoses() const {
        Poses on;
        for (const auto& [name, value] : animator->parameters()) {
            if (value) {
                on.insert(name);
            }
        }
        return on;
    }

    engine::World world;
    engine::Animator* animator = nullptr;
    characters::Player* player = nullptr;
    characters::inputPlayer* input = nullptr;
    charactareAnimController* controller = nullptr;
};

TEST_F(CharactareAnimTest, ChoosesTheNameForEveryStateOfTheMember) {
    using enum WeaponType;
    // A horizontal speed of exactly 2.0 must already run, while 1.2 still walks and 0.05 counts as
    // standing still.
    const Vec3 runEdge{2.0f, 0.0f, 0.0f};
    const Vec3 creep{0.05f, 0.0f, 0.0f};
    // Vertical speed alone is no movement: falling at 6 with x and z at 0 stays idle.
    const Vec3 falling{0.0f, -6.0f, 0.0f};
    // Each row reads weapon, flags, movement, expected name, expected base. With an empty base
    // only the boolean of the name may be true; for crouched SleepGun at kSneak both
    // SneakWalkPistol and Sneak must be.
    const std::vector<Case> cases = {
        {None, kFiring, kRun, a::FireKick, ""},
        {None, kStanding, runEdge, a::Run, ""},
        {None, kStanding, kWalk, a::Walk, ""},
        {None, kStanding, creep, a::idle, ""},
        {None, kStanding, falling, a::idle, ""},
        {SmokeGrenad, kFiring, kStill, a::Throw, ""},
        {SmokeGrenad, kStanding, kRun, a::Run, ""},
        {SmokeGrenad, kStanding, kWalk, a::Walk, ""},
        {SmokeGrenad, kStanding, kStill, a::idle, ""},
        {Knife, kFiring, kStill, a::FireKnife, a::IdleStandKnife},
        {Knife, kStanding, kRun, a::RunKnife, a::IdleStandKnife},
        {Knife, kStanding, kWalk, a::WalkKnife, a::IdleStandKnife},
        {Knife, kStanding, kStill, a::IdleStandKnife, a::IdleStandKnife},
        {SleepGun, kFiring, kStill, a::FirePistol, a::IdleStandPistol},
        {SleepGun, kStanding, kRun, a::RunPistol, a::IdleStandPistol},
        {SleepGun, kStanding, kWalk, a::WalkPistol, a::IdleStandPistol},
        {SleepGun, kStanding, kStill, a::IdleStandPistol, a::IdleStandPistol},
        {Rifle, kFiring, kWalk, a::FireRifle, a::IdleStandRifle},
        {Rifle, kStanding, kRun, a::RunRifle, a::IdleStandRifle},
        {Rifle, kStanding, kWalk, a::WalkRifle, a::IdleStandRifle},
        {Rifle, kStanding, kStill, a::IdleStandRifle, a::IdleStandRifle},

        {None, kCrouched | kFiring, kStill, a::FireKick, ""},
        {None, kCrouched, kRun, a::Run, ""},
        {None, kCrouched, kSneak, a::SneakWalk, a::Sneak},
        {None, kCrouched, kStill, a::Sneak, a::Sneak},
        {SmokeGrenad, kCrouched | kFiring, kStill, a::Throw, ""},
        {SmokeGrenad, kCrouched, kRun, a::Run, ""},
        {SmokeGrenad, kCrouched, kSneak, a::SneakWalk, a::Sneak},
        {SmokeGrenad, kCrouched, kStill, a::Sneak, a::Sneak},
        // Crouched, the knife has no fire pose, and the knife and the guns no running one.
        {Knife, kCrouched | kFiring, kStill, a::Sneak, a::Sneak},
        {Knife, kCrouched | kFiring, kSneak, a::SneakWalk, a::Sneak},
        {Knife, kCrouched, kRun, a::SneakWalk, a::Sneak},
        {Knife, kCrouched, kStill, a::Sneak, a::Sneak},
        {SleepGun, kCrouched | kFiring, kRun, a::SneakFirePistol, a::Sneak},
        {SleepGun, kCrouched, kRun, a::SneakWalkPistol, a::Sneak},
        {SleepGun, kCrouched, kSneak, a::SneakWalkPistol, a::Sneak},
        {SleepGun, kCrouched, kStill, a::Sneak, a::Sneak},
        {Rifle, kCrouched | kFiring, kStill, a::SneakFireRifle, a::Sneak},
        {Rifle, kCrouched, kRun, a::SneakWalkRifle, a::Sneak},
        {Rifle, kCrouched, kSneak, a::SneakWalkRifle, a::Sneak},
        {Rifle, kCrouched, kStill, a::SneakIdleRifle, a::Sneak},

        // Climbing replaces any weapon's name; death beats climbing; the intro beats all.
        {None, kClimbing, kWalk, a::Climb, ""},
        {Knife, kClimbing | kFiring, kStill, a::Climb, ""},
        {SleepGun, kClimbing, kRun, a::Climb, ""},
        {Rifle, kClimbing, kStill, a::Climb, ""},
        {SmokeGrenad, kClimbing | kCrouched, kStill, a::Climb, ""},
        {Rifle, kClimbing | kCrouched, kSneak, a::Climb, ""},
        {Rifle, kDead | kClimbing, kRun, a::Dead, ""},
        {Rifle, kForced | kDead | kFiring, kStill, a::Sneak, a::Sneak},
    };
    // Clearing lastAnimation matters where neighbouring rows share a name, as the Climb rows do,
    // since an unchanged name is not set on the animator again.
    for (const Case& c : cases) {
        // Each case starts from a member that showed nothing yet, in the case's crouch.
        controller->lastAnimation.clear();
        // With the old and new crouch values equal, the clearing that follows a crouch change does
        // not happen. The booleans of the row before must therefore go because of the new name
        // alone.
        controller->prevCrouchValue = (c.does & kCrouched) != 0;
        enter(c);
        EXPECT_EQ(controller->lastAnimation, c.name) << c;
        EXPECT_EQ(truePoses(), c.poses()) << c;
    }
}

// One member going through a mission: within one stance the base pose stays set under the
// moving poses, and each moving pose goes when the next comes.
TEST_F(CharactareAnimTest, KeepsTheStanceUnderTheMovingPoses) {
    using enum WeaponType;
    // The order of the steps is part of the test, as nothing is reset between them. From RunRifle
    // to FireRifle the running pose must go and IdleStandRifle stay; from the SleepGun to the
    // Knife the base itself must change from IdleStandPistol to IdleStandKnife.
    const std::vector<Case> steps = {
        {Rifle, kStanding, kStill, a::IdleStandRifle, a::IdleStandRifle},
        {Rifle, kStanding, kWalk, a::WalkRifle, a::IdleStandRifle},
        {Rifle, kStanding, kRun, a::RunRifle, a::IdleStandRifle},
        {Rifle, kFiring, kStill, a::FireRifle, a::IdleStandRifle},
        {Rifle, kStanding, kStill, a::IdleStandRifle, a::IdleStandRifle},
        {Rifle, kCrouched, kStill, a::SneakIdleRifle, a::Sneak},
        {Rifle, kCrouched, kSneak, a::SneakWalkRifle, a::Sneak},
        {Rifle, kCrouched, kStill, a::SneakIdleRifle, a::Sneak},
        {Rifle, kCrouched | kFiring, kStill, a::SneakFireRifle, a::Sneak},
        {SleepGun, kCrouched, kSneak, a::SneakWalkPistol, a::Sneak},
        {SleepGun, kStanding, kWalk, a::WalkPistol, a::IdleStandPistol},
        {SleepGun, kFiring, kStill, a::FirePistol, a::IdleStandPistol},
        {Knife, kStanding, kWalk, a::WalkKnife, a::IdleStandKnife},
        {Knife, kStanding, kRun, a::RunKnife, a::IdleStandKnife},
        {None, kStanding, kWalk, a::Walk, ""},
        {None, kStanding, kStill, a::idle, ""},
        {None, kDead, kWalk, a::Dead, ""},
    };
    for (const Case& step : steps) {
        enter(step);
        EXPECT_EQ(controller->lastAnimation, step.name) << step;
        EXPECT_EQ(truePoses(), step.poses()) << step;
    }
}

// Crouching or standing up clears every boolean of the animator, those of other scripts
// too, even when the name stays the same and so is not set again.
TEST_F(CharactareAnimTest, CrouchChangeClearsEveryBoolean) {
    enter(WeaponType::Rifle, kStanding, kStill);
    animator->setBool("Wave", true);
    enter(WeaponType::Rifle, kCrouched, kStill);
    EXPECT_EQ(controller->lastAnimation, a::SneakIdleRifle);
    EXPECT_EQ(truePoses(), (Poses{a::Sneak, a::SneakIdleRifle}));

    enter(WeaponType::None, kStanding, kRun);
    ASSERT_EQ(truePoses(), Poses{a::Run});
    // Unarmed running is called Run in both stances. The crouch change clears its boolean and the
    // equal name is not set again, so lastAnimation says Run while the animator has nothing true.
    enter(WeaponType::None, kCrouched, kRun);
    EXPECT_EQ(controller->lastAnimation, a::Run);
    EXPECT_EQ(truePoses(), Poses{});
}

TEST_F(CharactareAnimTest, FramesShowTheIntroPoseUntilReleased) {
    controller->forceAnimationForIntro = true;
    // The forced row of the big table does not set this field and expects Sneak; another name here
    // shows that the field decides.
    controller->forcedAnimation = a::SneakWalkRifle;
    input->mouveDirection = kWalk;
    world.runFrame(kDt);
    EXPECT_EQ(controller->lastAnimation, a::SneakWalkRifle);
    // The base goes with the forced name and not with the member's stance: nothing made him
    // crouch, yet Sneak is true under SneakWalkRifle.
    EXPECT_EQ(truePoses(), (Poses{a::Sneak, a::SneakWalkRifle}));

    controller->forceAnimationForIntro = false;
    // One frame after the release the member's own movement decides again, and both booleans of
    // the intro pose must be gone.
    world.runFrame(kDt);
    EXPECT_EQ(controller->lastAnimation, a::Walk);
    EXPECT_EQ(truePoses(), Poses{a::Walk});
}

TEST_F(CharactareAnimTest, DoesNothingWithoutItsReferences) {
    engine::GameObject& root = world.createObject("Bare");
    engine::GameObject& body = world.createObject("Body", &root.transform());
    // The input sits on a child object, so finding it shows that the controller also looks below
    // its own object.
    auto& childInput = body.addComponent<characters::inputPlayer>();
    childInput.mouveDirection = kRun;
    auto& bare = root.addComponent<charactareAnimController>();
    world.runFrame(kDt);
    EXPECT_EQ(bare.input, &childInput);

    // Borrows the fixture's animator, so that truePoses would show anything this second controller
    // sets.
    bare.animator = animator;
    bare.doAnimation();  // no player
    bare.player = player;
    // Now the player is there and the input is not. The empty lastAnimation afterwards shows that
    // neither call got as far as choosing a name.
    bare.input = nullptr;
    bare.doAnimation();
    EXPECT_EQ(bare.lastAnimation, "");
    EXPECT_EQ(truePoses(), Poses{});
}

}  // namespace
