// Laser gates from the game's template on the squad's fixture level: the beams' colours,
// their boxes along z and along x, what the ray ignores and what cuts it, which guards open
// a gate and for how long, the alert that keeps gates on, the wall panel switching a gate on
// again, members stopped by a gate that is on, the camera mark that smoke keeps quiet, and
// the sound of a gate switching.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsWorld.h"
#include "camera/cameraFollow.h"
#include "characters/SquadFixture.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "guards/EvilGard.h"
#include "guards/GuardSight.h"
#include "mechanisms/LaserCloser.h"
#include "mechanisms/LaserGateOpener.h"
#include "mechanisms/Qerb_LaserV2.h"
#include "mechanisms/laserCameraMarkTrigguer.h"
#include "templates/LevelTemplates.h"

namespace {

using camera::CameraDirectionType;
using engine::Vec3;
using guards::EvilGard;
using guards::LaserSoldiersColor;
using mechanisms::LaserCloser;
using mechanisms::LaserGateOpener;
using mechanisms::Qerb_LaserV2;
using testing_support::kDt;

// A gate in cell (18, 1, 11) facing +z: its beams run along x = 18 from z = 10.55, a guard
// crossing at z = 12.5 meets them 1.95 along.
const Vec3 kGateAlongZ{18.0f, 1.0f, 11.0f};
// A gate in cell (11, 1, 14) turned toward +x: its beams run along z = 14 from x = 10.55.
const Vec3 kGateAlongX{11.0f, 1.0f, 14.0f};
constexpr float kEmitterOffset = 0.45f;  // the post stands at the back of its cell

class LaserGate : public testing_support::SquadLevel {
protected:
    /// A started gate from the template in `cell`, turned by `yaw`.
    LaserGateOpener& gateAt(Vec3 cell, float yaw,
                            LaserSoldiersColor colour = LaserSoldiersColor::Blue,
                            bool startStat = true) {
        engine::GameObject& o =
            world.instantiate(templates::laserGateTemplate(), cell,
                              engine::eulerToQuat({0.0f, yaw, 0.0f}), nullptr, true);
        auto& gate = *o.getComponent<LaserGateOpener>();
        gate.laserColor = colour;
        gate.startStat = startStat;
        frames(2);
        return gate;
    }
    /// A wall of blocks from `min` to `max`.
    engine::GameObject& wall(Vec3 min, Vec3 max) {
        return testing_support::box(world, min, max, "wall");
    }
    static std::array<Qerb_LaserV2*, 3> beams(const LaserGateOpener& gate) {
        return {gate.up.get(), gate.middle.get(), gate.down.get()};
    }
    /// How far the beam reached at its last frame step, along the floor.
    static float reach(const Qerb_LaserV2& beam) {
        const Vec3 d = beam.endPoint() - beam.transform().position();
        return std::hypot(d.x, d.z);
    }
    /// Whether the solid box stands `along` units down the beam, seen by a ray crossing the
    /// beam from its side.
    bool solidAt(const Qerb_LaserV2& beam, float along) {
        const engine::Transform& t = beam.transform();
        const Vec3 origin = t.position() + t.forward() * along + t.right();
        engine::RaycastHit hit;
        return world.physics().raycastCollider(*beam.collider, origin, -t.right(), 2.0f, &hit);
    }
    /// A guard of `colour` walking back and forth from `from` to `to` (feet).
    EvilGard& patrolling(LaserSoldiersColor colour, Vec3 from, Vec3 to, const std::string& id) {
        hub().addGuardPathsFromMap({to}, id);
        EvilGard& guard = guardAt(from, 90.0f);
        guard.mapPathId = id;
        guard.soldiersColor = colour;
        guard.waitTime = 0.2f;
        return guard;
    }
    void remove(engine::Component& c) {
        world.destroy(c.gameObject());
        frames(1);
    }
};

// [SECTION] The beams' boxes --------------------------------------------------------------

TEST_F(LaserGate, TheBoxesLieAlongTheBeamToTheWallWhicheverWayTheGateFaces) {
    struct Case {
        const char* name;
        Vec3 cell;
        float yaw;
        Vec3 wallMin, wallMax;  // its face three units ahead of the emitters
    };
    const Case cases[] = {
        {"along z", kGateAlongZ, 0.0f, {17.5f, 0.5f, 13.55f}, {18.5f, 2.5f, 14.0f}},
        {"along x", kGateAlongX, 90.0f, {13.55f, 0.5f, 13.5f}, {14.0f, 2.5f, 14.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& block = wall(c.wallMin, c.wallMax);
        LaserGateOpener& gate = gateAt(c.cell, c.yaw);
        for (Qerb_LaserV2* beam : beams(gate)) {
            SCOPED_TRACE(beam->gameObject().name());
            EXPECT_NEAR(reach(*beam), 3.0f, 1e-3f);
            EXPECT_EQ(beam->gameObject().layer(), engine::Layers::nameToLayer("LaserBox"));
            ASSERT_TRUE(beam->collider && beam->colliderTrigguer);
            EXPECT_FALSE(beam->collider->isTrigger());
            EXPECT_TRUE(beam->colliderTrigguer->isTrigger());
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(beam->collider->size()[i], (Vec3{0.1f, 0.1f, 3.0f})[i], 1e-3f);
                EXPECT_NEAR(beam->collider->center()[i], (Vec3{0.0f, 0.0f, 1.5f})[i], 1e-3f);
                EXPECT_NEAR(beam->colliderTrigguer->size()[i], (Vec3{0.4f, 0.4f, 3.0f})[i], 1e-3f);
                EXPECT_NEAR(beam->colliderTrigguer->center()[i], (Vec3{0.0f, 0.0f, 1.5f})[i],
                            1e-3f);
            }
            // In the world: from the post to the wall, and no further.
            for (const float along : {0.2f, 1.5f, 2.9f}) {
                EXPECT_TRUE(solidAt(*beam, along)) << along << " along";
            }
            EXPECT_FALSE(solidAt(*beam, 3.2f));
        }

        gate.SwitchOffLasers();
        frames(2);
        for (Qerb_LaserV2* beam : beams(gate)) {
            SCOPED_TRACE(beam->gameObject().name());
            EXPECT_EQ(beam->collider->size(), Vec3(0.1f));
            EXPECT_NEAR(beam->collider->center().z, 0.05f, 1e-4f);
            EXPECT_EQ(beam->colliderTrigguer->size(), Vec3(0.4f));
            EXPECT_NEAR(beam->colliderTrigguer->center().z, 0.2f, 1e-4f);
            EXPECT_FALSE(solidAt(*beam, 1.5f)) << "a stub at the post";
        }
        remove(gate);
        world.destroy(block);
    }
}

// The floor's top is 0.5; the beams of a gate in a floor cell run at 0.75, 1.35 and 1.95.
TEST_F(LaserGate, AMemberDroppedIntoTheBeamsFallsThroughThemToTheFloorAndCutsThem) {
    for (const float dropFrom : {2.3f, 1.6f, 0.9f}) {
        SCOPED_TRACE(dropFrom);
        LaserGateOpener& gate = gateAt({13.0f, 1.0f, 13.0f}, 0.0f);
        place(0, {13.0f, dropFrom, 14.0f});
        frames(90);
        EXPECT_NEAR(member(0).transform().position().y, 0.52f, 0.03f) << "on the floor";
        for (const Qerb_LaserV2* beam : beams(gate)) {
            EXPECT_LT(reach(*beam), 1.3f) << "ends at his body, 1.45 from the post";
        }
        remove(gate);
    }
}

TEST_F(LaserGate, TheRayPassesLaserBoxesAndTriggerVolumesButMembersAndGuardsCutIt) {
    wall({17.5f, 0.5f, 13.55f}, {18.5f, 2.5f, 14.0f});
    testing_support::box(world, {17.6f, 0.5f, 11.5f}, {18.4f, 2.4f, 11.7f}, "another beam's box",
                         false, "LaserBox");
    testing_support::box(world, {17.6f, 0.5f, 12.3f}, {18.4f, 2.4f, 12.7f}, "a trigger volume",
                         true, "Default");
    LaserGateOpener& gate = gateAt(kGateAlongZ, 0.0f);
    for (Qerb_LaserV2* beam : beams(gate)) {
        EXPECT_NEAR(reach(*beam), 3.0f, 1e-3f) << beam->gameObject().name();
    }

    // Each stands in the beams' line while the gate is off; switched on, the beams end at
    // the body (capsule radius 0.3).
    struct Case {
        const char* name;
        std::function<engine::Component&()> standIn;
        float body;  // z of the body's axis
    };
    const Case cases[] = {
        {"a member",
         [this]() -> engine::Component& {
             place(0, {18.0f, 0.52f, 12.5f});
             return member(0);
         },
         12.5f},
        {"a guard of another colour",
         [this]() -> engine::Component& {
             EvilGard& g = guardAt({18.0f, 0.5f, 12.9f});
             g.soldiersColor = LaserSoldiersColor::Green;
             frames(2);
             return g;
         },
         12.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gate.SwitchOffLasers();
        frames(2);
        engine::Component& body = c.standIn();
        gate.SwitchOnLasers();
        frames(2);
        for (Qerb_LaserV2* beam : beams(gate)) {
            SCOPED_TRACE(beam->gameObject().name());
            const float expected = c.body - 0.3f - (kGateAlongZ.z - kEmitterOffset);
            EXPECT_NEAR(reach(*beam), expected, 0.03f);
            EXPECT_NEAR(beam->collider->size().z, reach(*beam), 1e-4f);
        }
        if (&body == static_cast<engine::Component*>(&member(0))) {
            place(0, {12.0f, 0.52f, 13.0f});
        } else {
            remove(body);
        }
        frames(2);
    }
}

// Beams stop bodies, not eyes: a guard's sight and a member's shot (which fly the same
// line) cross a gate that is on, its trigger volumes included, to the body beyond.
TEST_F(LaserGate, SightAndShotsCrossAGateThatIsOn) {
    LaserGateOpener& gate = gateAt(kGateAlongZ, 0.0f);
    ASSERT_TRUE(gate.lasersOn());
    place(0, {20.0f, 0.52f, 12.0f});
    // Level with the middle beam, so the line crosses its solid box and its trigger box.
    const float beamHeight = gate.middle->transform().position().y;
    const Vec3 eye{16.0f, beamHeight, 12.0f};
    const Vec3 body{20.0f, beamHeight, 12.0f};
    engine::RaycastHit hit;
    ASSERT_TRUE(guards::firstSightBlocker(world.physics(), eye, body, 6.0f, &hit));
    EXPECT_EQ(hit.gameObject, &member(0).gameObject()) << hit.gameObject->name();
}

// [SECTION] Guards at the gate ----------------------------------------------------------------

// Each gate colour has its beam colour, on a 0..255 scale with full alpha: the beams' lines,
// their particles and the post's cap all take it; a colour outside the table is white.
TEST_F(LaserGate, ItsBeamsCapAndParticlesWearTheColourOfItsGuards) {
    struct Case {
        LaserSoldiersColor gate;
        float r, g, b;
    };
    using C = LaserSoldiersColor;
    const Case cases[] = {
        {C::Green, 90, 255, 90},
        {C::Yellow, 154, 154, 56},
        {C::Pink, 131, 31, 172},
        {C::Blue, 90, 90, 255},
        {C::Orange, 193, 65, 0},
        {C::White, 255, 255, 255},
        {static_cast<C>(7), 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gate colour " << static_cast<int>(c.gate));
        const engine::Vec4 want(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        const auto same = [&](engine::Vec4 got) { return glm::distance(got, want) < 1e-4f; };
        LaserGateOpener& gate = gateAt(kGateAlongZ, 0.0f, c.gate);
        for (const auto* line :
             {&gate.lineRendererUp, &gate.lineRendererMiddle, &gate.lineRendererDown}) {
            ASSERT_TRUE(*line);
            EXPECT_TRUE(same((*line)->startColor));
            EXPECT_TRUE(same((*line)->endColor));
        }
        for (const auto* effect :
             {&gate.particleSystemUp, &gate.particleSystemMiddle, &gate.particleSystemDown}) {
            ASSERT_TRUE(*effect);
            EXPECT_TRUE(same((*effect)->color));
        }
        ASSERT_TRUE(gate.capRenderer && gate.capRenderer->material());
        EXPECT_TRUE(same(gate.capRenderer->material()->color()));
        remove(gate);
    }
}

TEST_F(LaserGate, OnlyGuardsOfItsColourAndWhiteGuardsOpenIt) {
    struct Case {
        LaserSoldiersColor guard;
        LaserSoldiersColor gate;
        bool opens;
    };
    using C = LaserSoldiersColor;
    const Case cases[] = {
        {C::Blue, C::Green, false}, {C::Green, C::White, false}, {C::Pink, C::Pink, true},
        {C::White, C::Green, true}, {C::White, C::Orange, true}, {C::White, C::White, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guard " << static_cast<int>(c.guard) << " at gate "
                                        << static_cast<int>(c.gate));
        LaserGateOpener& gate = gateAt(kGateAlongZ, 0.0f, c.gate);
        EvilGard& guard = patrolling(c.guard, {16.5f, 0.5f, 12.5f}, {19.5f, 0.5f, 12.5f},
                                     "across" + std::to_string(n++));
        bool wentOff = false;
        bool touched = false;
        for (int i = 0; i < 5 * 60 && guard.transform().position().x < 18.6f; ++i) {
            frames(1);
            wentOff = wentOff || !gate.lasersOn();
            touched = touched || guard.laserGateOpener.get() == &gate;
        }
        EXPECT_TRUE(touched) << "it reached the beams";
        EXPECT_EQ(wentOff, c.opens);
        if (c.opens) {
            EXPECT_GT(guard.transform().position().x, 18.6f) << "it walked through";
        } else {
            EXPECT_LT(guard.transform().position().x, 17.7f) << "the beams stopped it";
        }
        remove(guard);
        remove(gate);
    }
}

TEST_F(LaserGate, AGuardOfItsColourSwitchesItOffAtTheNextFrameUntilTwoSecondsAfterItsLastStep) {
    LaserGateOpener& gate = gateAt(kGateAlongZ, 0.0f, LaserSoldiersColor::Blue);
    EvilGard& guard =
        patrolling(LaserSoldiersColor::Blue, {16.5f, 0.5f, 12.5f}, {19.5f, 0.5f, 12.5f}, "across");
    for (int i = 0; i < 5 * 60 && !guard.laserGateOpener; ++i) {
        frames(1);
    }
    ASSERT_EQ(guard.laserGateOpener.get(), &gate);
    ASSERT_TRUE(gate.lasersOn());
    guard.waitTime = 60.0f;  // it stays on the far side
    frames(1);
    EXPECT_FALSE(gate.lasersOn()) << "off at the frame after its step";
    frames(1);
    for (Qerb_LaserV2* beam : beams(gate)) {
        EXPECT_EQ(beam->collider->size(), Vec3(0.1f)) << beam->gameObject().name();
    }

    double onAgain = -1.0;
    for (int i = 0; i < 5 * 60 && onAgain < 0.0; ++i) {
        frames(1);
        if (gate.lasersOn()) {
            onAgain = world.time().fixedTime();
        }
    }
    ASSERT_GT(onAgain, 0.0);
    EXPECT_GT(guard.transform().position().x, 18.6f) << "through before the beams came back";
    const double sinceLastStep = onAgain - gate.m_SwitchOffLasersTemporaryStart;
    EXPECT_GT(sinceLastStep, 2.0);
    EXPECT_LT(sinceLastStep, 2.0 + 3.0 * kDt);
}

TEST_F(LaserGate, DuringAnAlertNoGuardOpensItAndAnOffGateComesOnAtTheNextFrame) {
    LaserGateOpener& gate = gateAt(kGateAlongZ, 0.0f, LaserSoldiersColor::Blue);
    gate.SwitchOffLasers();
    frames(1);
    ASSERT_FALSE(gate.lasersOn());
    rules().setAlert();
    frames(1);
    EXPECT_TRUE(gate.lasersOn()) << "on at the alert's first frame";

    gate.SwitchOffLasers();
    gate.SwitchOffLasersTemporary();
    EXPECT_TRUE(gate.lasersOn());
    EvilGard& guard =
        patrolling(LaserSoldiersColor::Blue, {16.5f, 0.5f, 12.5f}, {19.5f, 0.5f, 12.5f}, "across");
    bool stayedOn = true;
    for (int i = 0; i < 4 * 60; ++i) {
        frames(1);
        stayedOn = stayedOn && gate.lasersOn();
    }
    EXPECT_TRUE(stayedOn);
    EXPECT_EQ(guard.laserGateOpener.get(), &gate) << "it stands at the beams";
    EXPECT_LT(guard.transform().position().x, 17.7f);

    // The alert over, the same guard, still pressing on, opens it.
    rules().alert = false;
    wait(1.0);
    EXPECT_GT(guard.transform().position().x, 18.6f);
}

// [SECTION] The switch sound ---------------------------------------------------------------

TEST_F(LaserGate, ItsSoundPlaysWhenItsBeamsGoOnOrOffButNotForItsStartNorForNoChange) {
    LaserGateOpener& on = gateAt(kGateAlongZ, 0.0f);
    LaserGateOpener& off = gateAt(kGateAlongX, 90.0f, LaserSoldiersColor::Blue, false);
    ASSERT_TRUE(on.lasersOn());
    ASSERT_FALSE(off.lasersOn());
    engine::AudioSource& onSound = *on.switchSound;
    engine::AudioSource& offSound = *off.switchSound;
    EXPECT_FALSE(onSound.isPlaying()) << "the level's start is not a switch";
    EXPECT_FALSE(offSound.isPlaying()) << "nor is a gate that starts off";
    on.SwitchOnLasers();
    off.SwitchOffLasers();
    EXPECT_FALSE(onSound.isPlaying());
    EXPECT_FALSE(offSound.isPlaying());

    // A guard of its colour walking through asks at every step: one sound as the beams go,
    // one as they come back.
    on.SwitchOffLasersTemporary();
    frames(1);
    ASSERT_FALSE(on.lasersOn());
    EXPECT_TRUE(onSound.isPlaying());
    for (int i = 0; i < 30; ++i) {
        on.SwitchOffLasersTemporary();
        frames(1);
    }
    EXPECT_FALSE(onSound.isPlaying()) << "the 0.3 s sound was not started again";
    int soundedAt = -1;
    for (int i = 0; i < 3 * 60 && soundedAt < 0; ++i) {
        frames(1);
        soundedAt = onSound.isPlaying() ? i : -1;
        EXPECT_EQ(onSound.isPlaying(), on.lasersOn()) << "frame " << i;
    }
    EXPECT_GT(soundedAt, 0) << "sounded as the timer switched the beams on";

    // An alert switches every gate on at every frame; only the one that was off sounds.
    wait(0.5);
    rules().setAlert();
    frames(1);
    EXPECT_TRUE(off.lasersOn());
    EXPECT_TRUE(offSound.isPlaying());
    EXPECT_FALSE(onSound.isPlaying());
    wait(0.5);
    EXPECT_FALSE(offSound.isPlaying()) << "not started again at every frame of the alert";
}

// [SECTION] The wall panel and members -------------------------------------------------------

TEST_F(LaserGate, ThePanelsButtonSwitchesTheGateOnAgainAndItsLampTellsWhich) {
    LaserGateOpener& gate = gateAt(kGateAlongZ, 0.0f);
    engine::GameObject& o = world.instantiate(templates::laserPanelTemplate(), {17.0f, 1.0f, 14.0f},
                                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& panel = *o.getComponent<LaserCloser>();
    ASSERT_NE(o.getComponent<engine::BoxCollider>(), nullptr) << "its volume is on its object";
    gate.gateCloser = &panel;
    panel.LaserGateOpener = &gate;
    auto lamp = [&panel] { return panel.targetRenderer->material()->color(); };

    gate.SwitchOffLasers();
    wait(0.6);
    EXPECT_TRUE(panel.isOn);
    EXPECT_EQ(lamp().r, 0.0f);
    EXPECT_GT(lamp().g, 0.0f) << "green while the gate is off";

    place(0, {17.0f, 0.52f, 14.0f});
    ASSERT_EQ(controls(0).laserCloser.get(), &panel);
    rules().btnLaserCloseClicked();
    frames(1);
    EXPECT_TRUE(gate.lasersOn());
    EXPECT_FALSE(panel.isOn);
    wait(0.6);
    EXPECT_GT(lamp().r, 0.0f) << "red while the gate is on";
    EXPECT_EQ(lamp().g, 0.0f);
}

TEST_F(LaserGate, AMemberWalkingIntoAGateThatIsOnIsStoppedAndWalksThroughOneThatIsOff) {
    hub().camera_follow->cameraDirection = CameraDirectionType::forward;
    struct Case {
        const char* name;
        Vec3 cell;
        float yaw;
        Vec3 start;
        const char* axis;
        int across;  // the axis of the walk
        float beam;  // where along it the beams lie
    };
    const Case cases[] = {
        {"beams along z", kGateAlongZ, 0.0f, {16.8f, 0.52f, 12.5f}, "Horizontal", 0, 18.0f},
        {"beams along x", kGateAlongX, 90.0f, {11.0f, 0.52f, 12.8f}, "Vertical", 2, 14.0f},
    };
    for (const Case& c : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (on ? ", on" : ", off"));
            LaserGateOpener& gate = gateAt(c.cell, c.yaw);
            if (!on) {
                gate.SwitchOffLasers();
            }
            place(0, c.start);
            world.input().setAxis(c.axis, 1.0f);
            wait(2.5);
            world.input().setAxis(c.axis, 0.0f);
            const float reached = member(0).transform().position()[c.across];
            if (on) {
                EXPECT_LT(reached, c.beam - 0.3f);
                EXPECT_GT(reached, c.beam - 0.5f) << "it walked up to the beams";
            } else {
                EXPECT_GT(reached, c.beam + 0.4f);
            }
            EXPECT_EQ(gate.lasersOn(), on) << "a member does not switch it";
            remove(gate);
        }
    }
}

// [SECTION] The camera mark --------------------------------------------------------------------

TEST_F(LaserGate, AMemberHiddenInSmokeWalksIntoTheCameraMarkUnseenButLaterRaisesTheAlert) {
    const Vec3 mark{17.0f, 1.0f, 13.0f};
    world.instantiate(templates::laserCameraMarkTemplate(), mark,
                      engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    world.instantiate(templates::smokeGrenadeTemplate(), {17.0f, 0.8f, 13.0f},
                      engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    wait(3.2);
    place(0, {16.0f, 0.52f, 13.0f});
    ASSERT_TRUE(member(0).isHiddenInSmoke());
    place(0, {17.0f, 0.52f, 13.0f});
    frames(2);
    EXPECT_FALSE(rules().alert) << "hidden in smoke";

    place(0, {13.0f, 0.52f, 13.5f});
    wait(10.5);
    ASSERT_FALSE(member(0).isHiddenInSmoke()) << "the smoke is gone";
    rules().blinkScreenNeedUpdate = false;
    place(0, {17.0f, 0.52f, 13.0f});
    frames(1);
    EXPECT_TRUE(rules().alert);
    EXPECT_TRUE(rules().blinkScreenNeedUpdate);
    EXPECT_NEAR(rules().alertStartTime, world.time().fixedTime(), 0.05);
}

}  // namespace
