// What a guard looks like follows from its state: the animation its animator plays, the
// rifle raised or slung, the body lying down, and the uniform's colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Figure.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "guards/EvilGard.h"
#include "guards/GuardAnimations.h"
#include "render/FigurePose.h"
#include "templates/LevelTemplates.h"

namespace {

using engine::Vec3;
using guards::EvilGard;
using State = EvilGard::GuardState;
using characters::WeaponType;
constexpr double kDt = 1.0 / 60.0;

// One guard, built fresh for each test from the game's template at height 5. The members are
// initialised in the order they are declared, so world must stay ahead of root, and root ahead of
// the references that are looked up in it.
class Looks : public testing::Test {
protected:
    // The behaviour's frame step stays off: the test calls the steps and sets the state.
    void SetUp() override {
        // Switched off before the first frame runs, so that this frame cannot already change the
        // state the tests start from.
        guard.setEnabled(false);
        world.runFrame(kDt);
    }

    engine::World world;
    engine::GameObject& root = world.instantiate(templates::guardTemplate(), Vec3(0.0f, 5.0f, 0.0f),
                                                 engine::Quat(1, 0, 0, 0), nullptr, true);
    EvilGard& guard = *root.getComponent<EvilGard>();
    engine::Animator& animator = *root.getComponentInChildren<engine::Animator>();
    engine::CharacterController& ct = *root.getComponent<engine::CharacterController>();
    engine::Figure& figure = *root.getComponentInChildren<engine::Figure>();

    // The controller's velocity becomes `speed` units/s sideways.
    void moveAt(float speed) {
        // The controller is given one frame's distance: 2.4 units/s becomes a move of 0.04 units
        // over 1/60 s.
        ct.move({speed * static_cast<float>(kDt), 0.0f, 0.0f});
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // wrong speed and the failure recorded.
        ASSERT_NEAR(glm::length(ct.velocity()), speed, 1e-3f);
    }
    // Joins the names of the animator parameters that are on, each followed by a space. One left
    // on from an earlier animation shows up as an extra word, and the result is empty when none is
    // on.
    std::string booleansSet() const {
        std::string set;
        for (const auto& [name, on] : animator.parameters()) {
            set += on ? name + " " : "";
        }
        return set;
    }
    // The renderer of one of the guard's own body pieces. The piece must exist with a renderer on
    // it, because both lookups are dereferenced directly.
    engine::MeshRenderer& ownPiece(const char* name) {
        return *guard.originalGeoRoot->transform()
                    .find(name)
                    ->gameObject()
                    .getComponent<engine::MeshRenderer>();
    }
};

// The rows run in order on the same guard, so each one also checks the change from the animation
// of the row before.
TEST_F(Looks, TheAnimationFollowsSpeedAlertAndState) {
    struct Case {
        const char* label;
        State state;
        bool alerted;
        bool canFire;
        WeaponType lastHit;
        float speed;
        const char* expected;
    };
    namespace a = guards::animation;
    // Pairs of rows enclose the speed limits: an alerted guard still walks at 2.35 and runs at
    // 2.7, and one returning to its patrol walks at 2.3 and runs at 2.45. For a sleeper the last
    // hit decides: bare hands (None) lay it down as dead, while the dart and the grenade leave it
    // idle.
    const Case cases[] = {
        {"standing on patrol", State::Patrol, false, false, WeaponType::None, 0.0f, a::idle},
        {"walking its patrol", State::Patrol, false, false, WeaponType::None, 2.2f, a::Walk},
        {"'Nothing' is patrol", State::Nothing, false, false, WeaponType::None, 2.2f, a::Walk},
        {"barely moving", State::Patrol, false, false, WeaponType::None, 0.09f, a::idle},
        {"walking alerted", State::Patrol, true, false, WeaponType::None, 2.2f, a::WalkAlert},
        {"standing alerted", State::Patrol, true, false, WeaponType::None, 0.0f, a::StandAlert},
        {"running alerted", State::Patrol, true, false, WeaponType::None, 2.7f, a::RunAlerted},
        {"just below a run", State::Patrol, true, false, WeaponType::None, 2.35f, a::WalkAlert},
        {"chasing slowly", State::PathingToPlayer, false, false, WeaponType::None, 0.11f,
         a::RunAlerted},
        {"chase standing", State::PathingToPlayer, false, false, WeaponType::None, 0.0f, a::idle},
        {"hurrying back", State::PathingBackToPatrol, false, false, WeaponType::None, 2.45f,
         a::RunAlerted},
        {"walking back", State::PathingBackToPatrol, false, false, WeaponType::None, 2.3f, a::Walk},
        {"in combat, not yet fired", State::Combat, true, false, WeaponType::None, 0.0f,
         a::StandAlert},
        {"in combat after a shot", State::Combat, true, true, WeaponType::None, 0.0f,
         a::StandFireRifle},
        {"dead", State::Dead, true, true, WeaponType::Rifle, 0.0f, a::Dead},
        {"knocked out by hand", State::Sleep, true, false, WeaponType::None, 0.0f, a::Dead},
        {"asleep from the dart", State::Sleep, false, false, WeaponType::SleepGun, 0.0f, a::idle},
        {"asleep, then a grenade", State::Sleep, true, false, WeaponType::SmokeGrenad, 0.0f,
         a::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        guard.guardState = c.state;
        guard.isAlerted = c.alerted;
        guard.canFire = c.canFire;
        guard.lastHitWeapon = c.lastHit;
        // Needed for the rows with speed 0 too: the zero move replaces the velocity left by the
        // previous row, which doAnimation would otherwise read.
        moveAt(c.speed);
        guard.doAnimation();
        EXPECT_EQ(guard.lastAnimation, c.expected);
        const guards::GuardAnimation* known = guards::findGuardAnimation(c.expected);
        ASSERT_NE(known, nullptr);
        // Idle has no boolean of its own; it is what shows when all are off. Any other animation
        // must be the only one switched on.
        EXPECT_EQ(booleansSet(),
                  c.expected == std::string(a::idle) ? "" : c.expected + std::string(" "));
        EXPECT_EQ(animator.currentState(), known->state);
        const engine::AnimationPose shown = animator.currentPose();
        EXPECT_TRUE(shown.body == known->pose.body && shown.gait == known->pose.gait &&
                    shown.action == known->pose.action && shown.hold == known->pose.hold &&
                    shown.weapon == known->pose.weapon);
    }
}

// A shot restarts the firing clip, but only in a frame whose animation does not change,
// and never for the dead.
TEST_F(Looks, AShotRestartsTheFiringClipOnlyWhenTheAnimationStays) {
    guard.guardState = State::Combat;
    guard.isAlerted = true;
    guard.canFire = true;
    guard.restartFireAnimation = true;
    guard.doAnimation();  // the name changes: the request is dropped
    EXPECT_FALSE(guard.restartFireAnimation);
    // Plays the clip well past its start; otherwise a time of 0 after the next request would not
    // prove a restart.
    world.runFrame(0.5);
    const float played = animator.normalizedTime();
    ASSERT_GT(played, 0.4f);

    guard.restartFireAnimation = true;
    // The name is the firing animation already, so this time the request is carried out and the
    // clip goes back to 0.
    guard.doAnimation();
    EXPECT_FALSE(guard.restartFireAnimation);
    EXPECT_EQ(animator.currentState(), guards::animation::standFire);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);

    guard.guardState = State::Dead;
    guard.doAnimation();
    world.runFrame(0.5);
    guard.restartFireAnimation = true;
    guard.doAnimation();
    // Unlike the dropped request above, a dead guard's request is not even cleared, and its fall
    // keeps the time it has reached.
    EXPECT_TRUE(guard.restartFireAnimation);
    EXPECT_EQ(animator.currentState(), guards::animation::Dead);
    EXPECT_GT(animator.normalizedTime(), 0.4f);
}

TEST_F(Looks, AlertedTheRifleIsInTheHandsOtherwiseOnTheBack) {
    guard.isAlerted = true;
    guard.doWeopenDisplay();
    EXPECT_TRUE(guard.AimWeapon->activeSelf());
    EXPECT_FALSE(guard.RestWeapon->activeSelf());
    EXPECT_EQ(figure.carried(), engine::FigureWeapon::Rifle);
    guard.isAlerted = false;
    guard.doWeopenDisplay();
    EXPECT_FALSE(guard.AimWeapon->activeSelf());
    EXPECT_TRUE(guard.RestWeapon->activeSelf());
    EXPECT_EQ(figure.carried(), engine::FigureWeapon::None);
}

// The fallen guard sinks 1 unit at half its walking speed with its body tipped, then holds
// the end of its fall, and its figure lies on the floor it stood on.
TEST_F(Looks, TheFallenBodySinksTipsOverAndFreezes) {
    guard.guardState = State::Dead;
    // The death animation has to be playing before the body sinks, because the hold checked at the
    // end depends on how far that clip has run.
    guard.doAnimation();
    // The sinking is measured from this height, so the body comes to rest about 1 unit lower, at
    // 4.
    guard.initialHeight = 5.0f;
    const float step = guard.walkSpeed * 0.5f * static_cast<float>(kDt);

    guard.matchDeathToGround();
    EXPECT_FALSE(ct.enabled());
    EXPECT_NEAR(root.transform().position().y, 5.0f - step, 1e-4f);
    const Vec3 tipped = guard.DeathBodyToRotate->transform().localRotation() * Vec3(0, 1, 0);
    // The angle between the body's up axis and the vertical, positive when it tips toward -z. At
    // 101 degrees the axis has gone just past horizontal, so its y is slightly negative.
    EXPECT_NEAR(glm::degrees(std::atan2(-tipped.z, tipped.y)), 101.0f, 0.1f);

    // The cap of 200 calls turns a body that never sinks into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 200 && root.transform().position().y > 4.0f; ++i) {
        guard.matchDeathToGround();
    }
    const float bottom = root.transform().position().y;
    EXPECT_LE(bottom, 4.0f);
    // The last step may carry the body past 4.0, but by no more than one step, since a body at or
    // below 4.0 is not moved again.
    EXPECT_GT(bottom, 4.0f - step - 1e-4f);
    guard.matchDeathToGround();
    EXPECT_FLOAT_EQ(root.transform().position().y, bottom);

    // The fall took under a second of the animator's time: not yet held.
    EXPECT_TRUE(animator.enabled());
    // One long frame takes the clip past its end; the next matchDeathToGround then switches the
    // animator off, which freezes the pose.
    world.runFrame(1.0);
    guard.matchDeathToGround();
    EXPECT_FALSE(animator.enabled());

    float highest = -1e9f;
    float lowest = 1e9f;
    const engine::Mat4 body = figure.gameObject().transform().localToWorldMatrix();
    for (const auto& part : render::poseFigure(figure, animator.currentPose(), 1.0f)) {
        // Column 3 of the matrix is the translation, so this is the height of the part's origin,
        // not of its outer surface.
        const float y = (body * part.transform)[3].y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    // The root has sunk to about 4, yet the parts are measured against 5, the height the guard
    // stood at.
    EXPECT_LT(highest, 5.0f + 0.6f) << "lies flat";
    EXPECT_GT(lowest, 5.0f - 0.25f) << "not through the floor";
}

TEST_F(Looks, EachColourWearsTheVariantOfItsWordAndAnUnknownOneTheFirst) {
    struct Case {
        int value;
        const char* variant;
    };
    // 7 has no variant of its own and falls back to the first. It comes last so that the first six
    // entries are the distinct uniforms compared below.
    const Case cases[] = {{0, "SoldierGreen"}, {1, "SoldierYellow"}, {2, "SoldierPink"},
                          {3, "SoldierBlue"},  {4, "SoldierOrange"}, {5, "SoldierWhite"},
                          {7, "SoldierGreen"}};
    std::vector<engine::Vec4> bodies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        guard.soldiersColor = static_cast<guards::LaserSoldiersColor>(c.value);
        guard.AddSoldierColorMaterialV2();
        ASSERT_TRUE(guard.currentObject);
        EXPECT_EQ(guard.currentObject->name(), c.variant);
        // The coloured pieces hang under the variant's first child, not directly under the
        // variant.
        const engine::Transform& pieces = *guard.currentObject->transform().children().front();
        for (const char* piece :
             {EvilGard::kBodyPiece, EvilGard::kLegsPiece, EvilGard::kBandPiece}) {
            const auto* own = pieces.find(piece)->gameObject().getComponent<engine::MeshRenderer>();
            EXPECT_EQ(ownPiece(piece).material(), own->material()) << piece;
        }
        // The drawn figure takes its body colour from the body piece and its accent from the band;
        // the legs do not count here.
        EXPECT_EQ(figure.bodyColor, ownPiece(EvilGard::kBodyPiece).material()->color());
        EXPECT_EQ(figure.accentColor, ownPiece(EvilGard::kBandPiece).material()->color());
        bodies.push_back(figure.bodyColor);
    }
    // Told apart at a glance: every two uniforms differ strongly in colour.
    for (size_t i = 0; i < 6; ++i) {
        for (size_t k = i + 1; k < 6; ++k) {
            // Alpha is left out of the distance. Two colours 0.2 apart in each of red, green and
            // blue are about 0.346 apart and would just fail.
            EXPECT_GT(glm::length(engine::Vec3(bodies[i] - bodies[k])), 0.35f)
                << cases[i].variant << " and " << cases[k].variant;
        }
    }
}

// Only the pieces of an active variant are copied; a piece of the variant that the body
// lacks changes nothing.
TEST_F(Looks, AnInactiveVariantOrAStrangePieceLeavesTheBodyAsItIs) {
    // Kept as a copy, since the renderer's own material is what the steps below might change.
    const auto before = ownPiece(EvilGard::kBodyPiece).material();
    engine::GameObject& blue = guard.colorSoldier->transform().find("SoldierBlue")->gameObject();
    blue.setActive(false);
    guard.soldiersColor = guards::LaserSoldiersColor::Blue;
    guard.AddSoldierColorMaterialV2();
    // An inactive variant still becomes the current object; only the copying of its pieces is
    // skipped.
    EXPECT_EQ(guard.currentObject.get(), &blue);
    EXPECT_EQ(ownPiece(EvilGard::kBodyPiece).material(), before);

    engine::GameObject& pink = guard.colorSoldier->transform().find("SoldierPink")->gameObject();
    engine::Transform& pinkPieces = *pink.transform().children().front();
    // Only the body piece is switched off while its variant stays active, so the legs must still
    // be copied: activity counts for each piece separately.
    pinkPieces.find(EvilGard::kBodyPiece)->gameObject().setActive(false);
    world.createObject("Helmet", &pinkPieces).addComponent<engine::MeshRenderer>();
    guard.soldiersColor = guards::LaserSoldiersColor::Pink;
    guard.AddSoldierColorMaterialV2();
    EXPECT_EQ(ownPiece(EvilGard::kBodyPiece).material(), before);
    EXPECT_EQ(ownPiece(EvilGard::kLegsPiece).material(), pinkPieces.find(EvilGard::kLegsPiece)
                                                             ->gameObject()
                                                             .getComponent<engine::MeshRenderer>()
                                                             ->material());
    // Body, legs and band: the helmet has no counterpart here and must not be added.
    EXPECT_EQ(guard.originalGeoRoot->transform().childCount(), 3);
}

}  // namespace
