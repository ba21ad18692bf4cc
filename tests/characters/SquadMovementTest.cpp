// A squad member's controls in the level scene: speeds, the camera mapping, falling and
// dying, crouching under a block, climbing, noise while running, the firing state of a
// member who is not selected, and the retry.

#include <gtest/gtest.h>

#include <cmath>

#include "SquadFixture.h"
#include "camera/cameraFollow.h"
#include "characters/CurrentMemberRing.h"
#include "characters/calc.h"
#include "engine/CharacterController.h"
#include "engine/Ui.h"

namespace {

using camera::CameraDirectionType;
using characters::PlayerState;
using engine::Vec3;

// Drives the squad through a loaded level with simulated buttons, axes, keys and screen buttons,
// then reads speed, position and state back from the members' components. An axis keeps its value
// over the following frames, so a test that goes on to another phase first sets it to 0. Crouch is
// a toggle, so a test has to know the stance it starts from. One test checks the camera mapping
// alone, without a level, and the last class uses the same level for the ring that marks the
// current member.
class SquadMovement : public testing_support::SquadLevel {
protected:
    // Member 0 on open floor, facing +z, the camera heading forward (stick up = +z).
    void openFloor() {
        hub().camera_follow->cameraDirection = CameraDirectionType::forward;
        place(0, {17.0f, 0.52f, 11.0f});
    }
    // Needs a standing member, because the same button also asks to stand up. The button names no
    // member; i only picks whose state is checked, after 20 frames in which the change can finish.
    void crouch(int i) {
        tap("Crouch");
        frames(20);
        ASSERT_TRUE(controls(i).isCrouched);
    }
};

TEST(CameraMapping, StickInputTurnsWithTheHeading) {
    struct Case {
        CameraDirectionType heading;
        Vec3 up;     // the stick pushed up
        Vec3 right;  // the stick pushed right
    };
    // In each row right is up turned by the same quarter turn. With the heading right, pushing up
    // (+z) gives +x and pushing right (+x) gives -z.
    const Case cases[] = {
        {CameraDirectionType::forward, {0, 0, 1}, {1, 0, 0}},
        {CameraDirectionType::backWard, {0, 0, -1}, {-1, 0, 0}},
        {CameraDirectionType::right, {1, 0, 0}, {0, 0, -1}},
        {CameraDirectionType::left, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heading));
        EXPECT_EQ(characters::calc::fixInputForCameraAngle({0, 0, 1}, c.heading), c.up);
        EXPECT_EQ(characters::calc::fixInputForCameraAngle({1, 0, 0}, c.heading), c.right);
    }
    // Turning from +z to +x about +y counts as +90, the same sense as a member's yaw, where 90
    // faces +x.
    EXPECT_NEAR(characters::calc::AngleSigned({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(characters::utils::GetVectorFromAngle(90.0f).z, 1.0f, 1e-6f);
}

TEST_F(SquadMovement, DeflectionWalkModeAndCrouchChooseTheSpeed) {
    struct Case {
        float deflection;
        bool canRun;  // the panel's toggle: true walks
        bool crouched;
        float speed;
    };
    // Half deflection walks at 1.2 and 0.9 runs at 3.6. The walk mode holds 0.9 down to 1.2,
    // crouching gives 0.8 for both deflections, and 0.05 is too little to move at all.
    const Case cases[] = {
        {0.5f, false, false, 1.2f},  {0.9f, false, false, 3.6f}, {0.5f, true, false, 1.2f},
        {0.9f, true, false, 1.2f},   {0.5f, false, true, 0.8f},  {0.9f, false, true, 0.8f},
        {0.05f, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.deflection << " canRun " << c.canRun << " crouched " << c.crouched);
        openFloor();
        if (c.crouched) {
            crouch(0);
        }
        rules().canRun = c.canRun;
        world.input().setAxis("Vertical", c.deflection);
        frames(5);
        EXPECT_NEAR(horizontalSpeed(controls(0)), c.speed, 1e-4f);
        EXPECT_NEAR(controls(0).effectiveSpeed, c.speed, 1e-4f);
        world.input().setAxis("Vertical", 0.0f);
        // The next case expects a standing member: left crouched, he would be stood up by its
        // Crouch press instead of being put down.
        if (c.crouched) {
            tap("Crouch");
            frames(20);
        }
    }
}

TEST_F(SquadMovement, KeyboardAndJoystickAddUpToOneDirection) {
    openFloor();
    rules().canRun = false;
    world.input().setAxis("Horizontal", 1.0f);
    world.input().setJoystick({1.0f, 0.0f});
    frames(5);
    // The two inputs of length 1 add up to 2, but the speed stays 3.6 and is not doubled to 7.2.
    EXPECT_NEAR(glm::length(controls(0).walkSpeedVector), 2.0f, 1e-5f);
    EXPECT_NEAR(horizontalSpeed(controls(0)), 3.6f, 1e-4f) << "the sum only chooses the speed";
}

TEST_F(SquadMovement, StickUpUnderHeadingRightMovesTowardPlusX) {
    // Sets only the place and leaves the camera heading as the level made it, unlike openFloor.
    place(0, {12.0f, 0.52f, 13.0f});
    ASSERT_EQ(hub().camera_follow->cameraDirection, CameraDirectionType::right)
        << "a training level starts so";
    const Vec3 before = member(0).transform().position();
    world.input().setAxis("Vertical", 1.0f);
    frames(30);
    const Vec3 moved = member(0).transform().position() - before;
    EXPECT_GT(moved.x, 0.5f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    // The member also turns to where he walks: yaw 90 faces +x.
    EXPECT_NEAR(member(0).transform().eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(SquadMovement, OffALedgeTheMemberKeepsItsPaceForAFifthOfASecondThenDrops) {
    // On the block at (15, 1, 12), walking off its +x edge.
    hub().camera_follow->cameraDirection = CameraDirectionType::forward;
    // 1.52 is the block's top at 1.5 plus the 0.02 that a member also keeps above the floor, where
    // he stands at 0.52.
    place(0, {15.0f, 1.52f, 12.0f});
    world.input().setAxis("Horizontal", 1.0f);
    double leftGround = -1.0;
    bool sawDrop = false;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        const auto& c = controls(0);
        const double since = world.time().fixedTime() - c.lastTimeGrounded;
        // Notes only the first time he leaves the ground; -1 means that it has not happened yet.
        if (!c.grounded && leftGround < 0.0) {
            leftGround = c.lastTimeGrounded;
        }
        if (leftGround >= 0.0 && !c.grounded) {
            // A frame that falls on 0.2 s itself belongs to the drop. The margin of 1e-9 keeps a
            // rounding error in the subtraction from counting it as still within the time.
            if (since <= 0.2 - 1e-9) {
                EXPECT_NEAR(horizontalSpeed(c), 1.2f, 1e-4f) << "at " << since << " s in the air";
            } else {
                EXPECT_EQ(horizontalSpeed(c), 0.0f) << "at " << since << " s in the air";
                // Shows that this branch was reached. Had he landed sooner, the loop would end
                // without having tested the stop.
                sawDrop = true;
            }
        }
    }
    EXPECT_GE(leftGround, 0.0) << "the member never left the block";
    EXPECT_TRUE(sawDrop);
    EXPECT_NEAR(member(0).transform().position().y, 0.52f, 0.02f);
}

TEST_F(SquadMovement, ALongFallResetsItsSpeedToSevenPastTwenty) {
    place(0, {17.0f, 30.0f, 14.0f});
    float previous = 0.0f;
    bool reset = false;
    for (int i = 0; i < 200 && !reset; ++i) {
        frames(1);
        const float y = controls(0).mouveDirection.y;
        EXPECT_GE(y, -20.0f);
        // Waits for the one frame in which the speed jumps from beyond -19.5 to exactly -7. The
        // drop from 30 to the floor at 0.5 gives it room to build up, and the check above holds it
        // within -20 all the way.
        reset = previous < -19.5f && y == -7.0f;
        previous = y;
    }
    EXPECT_TRUE(reset);
}

TEST_F(SquadMovement, AMemberFallenBelowMinusFourDiesAndSinks) {
    // Off the floor's edge, falling.
    place(0, {25.0f, -2.0f, 14.0f});
    // At x = 25 he is past the floor, which ends at 20, so nothing stops the fall. The extra 0.5
    // allows for the way he falls between crossing -4 and the frame that notices it.
    for (int i = 0; i < 120 && !member(0).isDead; ++i) {
        EXPECT_GE(member(0).transform().position().y, -4.0f - 0.5f)
            << "dies as soon as it is below -4";
        frames(1);
    }
    ASSERT_TRUE(member(0).isDead);
    // The sinking is measured from this height and not from where the body is when the loop ends.
    const float lastAlive = controls(0).initialHeight;
    EXPECT_LT(member(0).transform().position().y, -4.0f);
    wait(2.0);
    EXPECT_FALSE(controls(0).ct->enabled());
    EXPECT_NEAR(member(0).transform().position().y, lastAlive - 1.15f, 0.03f)
        << "the body sinks 1.15 and stays";
}

TEST_F(SquadMovement, StandingUpUnderABlockIsRefusedUntilTheNextToggleInTheOpen) {
    openFloor();
    crouch(0);
    // Under the low ceiling at cell (12, 2, 15), still crouched.
    member(0).transform().setPosition({12.0f, 0.9f, 15.0f});
    frames(10);
    // The block at height 2 reaches down to 1.5, which leaves 1.0 above the floor at 0.5, too
    // little for a standing height of 1.8.
    EXPECT_FALSE(controls(0).canStandUp());
    tap("Crouch");
    frames(5);
    EXPECT_TRUE(controls(0).isCrouched);
    EXPECT_FALSE(controls(0).StandUp) << "the refused request is dropped";
    member(0).transform().setPosition({17.0f, 0.9f, 11.0f});
    // Room overhead alone must not make him rise: a request that was still pending would take
    // effect during these frames.
    frames(10);
    EXPECT_TRUE(controls(0).isCrouched);
    tap("Crouch");
    frames(20);
    EXPECT_FALSE(controls(0).isCrouched);
    EXPECT_FLOAT_EQ(controls(0).ct->height(), 1.8f);
}

// A member who fires does not move, so nothing would set him back on the floor if crouching
// and standing up during the shot shifted him: whatever the order of presses, he ends on
// the floor he stood on and is never below it.
TEST_F(SquadMovement, CrouchAndStandWhileFiringKeepTheMemberOnTheFloor) {
    // C: a Crouch press; F: a sleep gun shot, which fires crouched too, once the last one
    // is over; the presses after an F come during that shot.
    const char* const orders[] = {"FC",  "FCC",     "FCCCCCC", "FCCCCCCCCCCCC",
                                  "CFC", "CFCCCCC", "CCFCC",   "FCFC"};
    // In "CFC", for example, he crouches, fires crouched and asks to stand up while that shot is
    // still going on.
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        openFloor();
        member(0).AddSleepGunBullet(8);
        member(0).currentWeapon = characters::WeaponType::SleepGun;
        float lowest = member(0).transform().position().y;
        // Samples the height after each of its frames, so a short dip is caught even if he is back
        // on the floor at the end.
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) {
                frames(1);
                lowest = std::min(lowest, member(0).transform().position().y);
            }
        };
        for (const char* c = order; *c != '\0'; ++c) {
            if (*c == 'F') {
                // Lets an earlier shot run out first, because the check below needs this press to
                // start a new one.
                step(60);
                tap("Shoot");
                ASSERT_EQ(controls(0).state, PlayerState::RifleFire);
            } else {
                tap("Crouch");
            }
            // Kept short so that the next press still falls into the shot. A C takes five frames,
            // two in tap and three here, so the six in "FCCCCCC" cover 30.
            step(3);
        }
        step(60);
        // Asks for the stance instead of counting presses, then stands him up, so that all orders
        // are compared at the same standing height.
        if (controls(0).isCrouched) {
            tap("Crouch");
        }
        step(60);
        EXPECT_FALSE(member(0).isDead);
        EXPECT_FALSE(controls(0).isCrouched);
        EXPECT_NEAR(member(0).transform().position().y, 0.52f, 0.03f);
        EXPECT_GT(lowest, 0.49f) << "below the floor's top at 0.5";
    }
}

TEST_F(SquadMovement, RunningMakesNoiseEveryFrameSneakingNever) {
    openFloor();
    // guardAt makes the guard blind unless told otherwise, so a task that appears in its list is
    // taken as noise it heard.
    guards::EvilGard& guard = guardAt({18.5f, 0.5f, 11.0f});
    frames(2);
    // Empties the list before the frame, so a task counts only for the frame that added it.
    auto heardThisFrame = [&] {
        guard.commandedTaskList.clear();
        frames(1);
        return !guard.commandedTaskList.empty();
    };
    rules().canRun = false;
    world.input().setAxis("Vertical", 1.0f);
    frames(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(heardThisFrame()) << "frame " << i << " of running";
    }
    world.input().setAxis("Vertical", 0.0f);
    // Running has carried him away along +z. He is put back beside the guard so that the silence
    // comes from sneaking and not from distance.
    place(0, {17.0f, 0.52f, 11.0f});
    crouch(0);
    world.input().setAxis("Vertical", 1.0f);
    frames(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(heardThisFrame()) << "frame " << i << " of sneaking";
    }
    // The stick is still fully up, so with the walk mode on and the member standing again this is
    // the 1.2 pace, which must stay as silent as sneaking.
    rules().canRun = true;
    tap("Crouch");
    frames(20);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(heardThisFrame()) << "frame " << i << " of walking";
    }
}

TEST_F(SquadMovement, AMemberLeftInTheFiringStateReturnsToNormalOnlyWhenSelectedAgain) {
    openFloor();
    wait(1.0);
    tap("Shoot");
    ASSERT_EQ(controls(0).state, PlayerState::RifleFire) << "a kick at nothing still fires";
    hub().switchToWhitePlayer();
    // A selected member is back to Normal a second after firing, as the on-screen button test
    // shows. Here 1.5 s are not enough, because he is not the selected one.
    wait(1.5);
    EXPECT_EQ(controls(0).state, PlayerState::RifleFire);
    hub().switchToBlackPlayer();
    frames(1);
    EXPECT_EQ(controls(0).state, PlayerState::Normal);
}

TEST_F(SquadMovement, OnScreenAFiresAsItGoesDownAndBCrouchesAsItComesUp) {
    openFloor();
    wait(1.0);
    frameWith([](engine::Input& in) { in.setScreenButton("A", true); });
    EXPECT_EQ(controls(0).state, PlayerState::RifleFire);
    wait(1.0);
    EXPECT_EQ(controls(0).state, PlayerState::Normal) << "held down, A does not fire again";
    frameWith([](engine::Input& in) { in.setScreenButton("A", false); });
    // A mouse click on a button can go down and up within one frame.
    frameWith([](engine::Input& in) {
        // Both calls come before the frame is simulated, so the button is already up again by then
        // and only its recorded edges can tell of the click.
        in.setScreenButton("A", true);
        in.setScreenButton("A", false);
    });
    EXPECT_EQ(controls(0).state, PlayerState::RifleFire);

    frameWith([](engine::Input& in) { in.setScreenButton("B", true); });
    frames(5);
    EXPECT_FALSE(controls(0).Crouche || controls(0).isCrouched) << "B acts when it comes up";
    frameWith([](engine::Input& in) { in.setScreenButton("B", false); });
    frames(5);
    EXPECT_TRUE(controls(0).isCrouched);
    // The same quick click on B, now for a crouched member, has to stand him up again.
    frameWith([](engine::Input& in) {
        in.setScreenButton("B", true);
        in.setScreenButton("B", false);
    });
    frames(20);
    EXPECT_FALSE(controls(0).isCrouched);
}

TEST_F(SquadMovement, NextSwitchesTheWeaponOfEveryLivingMember) {
    member(0).AddKnift();
    member(1).AddKnift();
    tap("Next");
    EXPECT_EQ(member(0).GetCurrentWeapon(), characters::WeaponType::Knife);
    EXPECT_EQ(member(1).GetCurrentWeapon(), characters::WeaponType::Knife)
        << "not only the selected one";
    // One bullet kills, so from here on only member 0 may change weapons.
    member(1).recieveBullet();
    tap("Next");
    EXPECT_EQ(member(0).GetCurrentWeapon(), characters::WeaponType::Rifle);
    EXPECT_EQ(member(1).GetCurrentWeapon(), characters::WeaponType::Knife)
        << "the dead keep theirs";
}

TEST_F(SquadMovement, ClimbingOntoTheBlockAheadTakesSevenTenthsOfASecond) {
    hub().camera_follow->cameraDirection = CameraDirectionType::forward;
    // The block's near side is at x = 14.5, 0.32 ahead of him. Yaw 90 faces it, while -90 at the
    // same spot faces away, so only the direction decides.
    place(0, {14.18f, 0.52f, 12.0f}, 90.0f);
    EXPECT_TRUE(member(0).canClimb());
    place(0, {14.18f, 0.52f, 12.0f}, -90.0f);
    EXPECT_FALSE(member(0).canClimb()) << "facing away from the block";
    place(0, {14.18f, 0.52f, 12.0f}, 90.0f);
    // The panel offers the climb, and E presses its button.
    frames(1);
    EXPECT_TRUE(world.find("Level/Panel/ClimbGroup")->activeSelf());
    frameWith([](engine::Input& in) { in.setKey("E", true); });
    frameWith([](engine::Input& in) { in.setKey("E", false); });
    EXPECT_TRUE(controls(0).isClimbing);
    EXPECT_TRUE(log.has("startClimb"));
    // A tenth of a second more than the climb takes, so that it is surely over.
    wait(0.8);
    EXPECT_FALSE(controls(0).isClimbing);
    const Vec3 top = member(0).transform().position();
    EXPECT_NEAR(top.y, 1.52f, 0.05f);
    EXPECT_GT(top.x, 14.4f);
    // Shows that the block carries him once the climb has ended; otherwise he would drop back
    // towards 0.52.
    frames(30);
    EXPECT_NEAR(member(0).transform().position().y, 1.52f, 0.05f) << "it stands on the block";
}

TEST_F(SquadMovement, TheSquadButtonsShowTheMembersPresentAndTheirKeysSwitch) {
    frames(10);
    EXPECT_TRUE(world.find("Level/Panel/Squad/Black")->activeSelf());
    EXPECT_TRUE(world.find("Level/Panel/Squad/White")->activeSelf());
    EXPECT_FALSE(world.find("Level/Panel/Squad/Blue")->activeSelf());
    EXPECT_FALSE(world.find("Level/Panel/Squad/Yellow")->activeSelf());
    // Keys count from 1 and members from 0, so 2 selects index 1.
    frameWith([](engine::Input& in) { in.setKey("2", true); });
    frameWith([](engine::Input& in) { in.setKey("2", false); });
    EXPECT_EQ(hub().currentPlayerIndex, 1);
    // The switch itself is immediate, but the panel gets a few frames to show it.
    frames(10);
    EXPECT_EQ(world.find("Level/Panel/Squad/PlayerName")->getComponent<engine::UiText>()->text,
              "Code-White");
    EXPECT_TRUE(world.find("Level/Panel/Squad/WhiteSelected")->activeSelf());
    EXPECT_FALSE(world.find("Level/Panel/Squad/BlackSelected")->activeSelf());
}

TEST_F(SquadMovement, RetryWhileCrouchedStandsTheMemberAtItsStart) {
    const Vec3 start = member(0).startPosition;
    openFloor();
    crouch(0);
    member(0).AddRifleBullet(10);
    hub().gameRetry();
    frames(30);
    EXPECT_FALSE(controls(0).isCrouched);
    EXPECT_FLOAT_EQ(controls(0).ct->height(), 1.8f);
    // The centre is half the height of 1.8, which puts the bottom of the controller at the feet
    // again. A centre left over from crouching would shift the member against the floor.
    EXPECT_EQ(controls(0).ct->center(), Vec3(0.0f, 0.9f, 0.0f));
    const Vec3 at = member(0).transform().position();
    EXPECT_NEAR(at.x, start.x, 1e-3f);
    EXPECT_NEAR(at.z, start.z, 1e-3f);
    // Compared with the floor and not with start.y, because members start above their cells and
    // drop.
    EXPECT_NEAR(at.y, 0.52f, 0.02f);
    EXPECT_EQ(member(0).rifleBulletCount, 0);
    EXPECT_FALSE(member(0).haveRifle) << "a retry takes even the rifle";
    EXPECT_TRUE(log.has("changing player position to " + engine::toString(start)));
}

}  // namespace

namespace {

using testing_support::SquadLevel;

// Uses the level without the helpers of the class above, as these checks need neither a certain
// spot nor a crouch.
class CurrentMemberRing : public SquadLevel {
protected:
    // A missing marker or ring counts as not shown. activeInHierarchy also takes the parents into
    // account, so a ring under a hidden object is not shown either.
    bool ringShown(int i) const {
        const auto* marker = member(i).getComponent<characters::CurrentMemberRing>();
        return marker != nullptr && marker->ring && marker->ring->activeInHierarchy();
    }
};

// Only the member the joystick moves wears the ring: it follows a switch, and a member
// who dies loses it even while he stays the current one.
TEST_F(CurrentMemberRing, FollowsTheCurrentLivingMember) {
    frames(1);
    EXPECT_TRUE(ringShown(0));
    EXPECT_FALSE(ringShown(1));
    hub().switchToWhitePlayer();
    frames(2);
    EXPECT_FALSE(ringShown(0));
    EXPECT_TRUE(ringShown(1));
    // Nobody switches after this, so member 1 stays current and only his death can take the ring
    // away.
    member(1).recieveBullet();
    frames(2);
    EXPECT_FALSE(ringShown(1));
}

}  // namespace
