// The mark over a guard's head on the squad's fixture level: a "?" whose gauge fills a
// tenth with every frame the guard has seen a member, gone the frame he steps out before
// the tenth, a red "!" on the tenth, held a second after the guard last saw him, and
// nothing over a guard that is down or reset by a retry.

#include <gtest/gtest.h>

#include <string>

#include "../characters/SquadFixture.h"
#include "characters/WeaponType.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "guards/DetectionMark.h"
#include "guards/EvilGard.h"

namespace {

using engine::Vec3;
using guards::DetectionMark;
using guards::EvilGard;

constexpr float kFloor = 0.5f;
constexpr float kMemberFeet = 0.52f;
// The guard stands near the floor's -x end facing +x: a member 5 units ahead of it is in
// plain view, one behind it out of sight.
const Vec3 kGuardFeet{11.0f, kFloor, 14.0f};
const Vec3 kInView{16.0f, kMemberFeet, 14.0f};
const Vec3 kBehind{10.0f, kMemberFeet, 12.0f};
const Vec3 kAway{19.5f, kMemberFeet, 10.0f};

class DetectionMarkTest : public testing_support::SquadLevel {
protected:
    // A seeing guard at kGuardFeet facing +x, with member 0 out of its sight.
    EvilGard& watchingGuard() {
        place(1, kAway);
        place(0, kBehind);
        EvilGard& g = guardAt(kGuardFeet, 90.0f, true);
        frames(1);
        return g;
    }
    static const DetectionMark& markOf(const EvilGard& g) {
        return *g.getComponent<DetectionMark>();
    }
    // The sign the mark shows now ("" while it shows none), with its text's look.
    static std::string sign(const EvilGard& g) {
        const engine::GameObject* o = markOf(g).markObject();
        if (o == nullptr || !o->activeInHierarchy()) {
            return "";
        }
        return o->getComponent<engine::TextMesh>()->text;
    }
    static const engine::TextMesh& text(const EvilGard& g) {
        return *markOf(g).markObject()->getComponent<engine::TextMesh>();
    }
    void stepIn() { member(0).transform().setPosition(kInView); }
    void stepOut() { member(0).transform().setPosition(kBehind); }
    double now() const { return world.time().fixedTime(); }
};

TEST_F(DetectionMarkTest, FillsATenthAFrameEmptiesWhenTheMemberStepsOutAndReactsOnTheTenth) {
    EvilGard& g = watchingGuard();
    EXPECT_EQ(g.detectionMeter(), 0.0);
    EXPECT_EQ(markOf(g).markObject(), nullptr) << "nothing made while the guard counts nothing";

    stepIn();
    float lastBlue = 2.0f;
    for (int frame = 1; frame <= 9; ++frame) {
        frames(1);
        SCOPED_TRACE(testing::Message() << "frame " << frame << " in view");
        EXPECT_NEAR(g.detectionMeter(), 0.1 * frame, 1e-9);
        ASSERT_EQ(sign(g), "?");
        EXPECT_NEAR(text(g).bar, 0.1f * static_cast<float>(frame), 1e-6f);
        EXPECT_LT(text(g).color.b, lastBlue) << "warms from pale toward amber";
        lastBlue = text(g).color.b;
        EXPECT_FALSE(rules().alert);
    }
    stepOut();
    frames(1);
    EXPECT_EQ(g.detectionMeter(), 0.0) << "the count starts again";
    EXPECT_EQ(sign(g), "") << "no reaction came, so no '!' either";

    stepIn();
    for (int frame = 1; frame <= 9; ++frame) {
        frames(1);
        ASSERT_NEAR(g.detectionMeter(), 0.1 * frame, 1e-9) << "frame " << frame;
    }
    ASSERT_FALSE(rules().alert);
    frames(1);
    EXPECT_TRUE(rules().alert) << "the tenth frame is the reaction";
    EXPECT_EQ(g.detectionMeter(), 1.0);
    ASSERT_EQ(sign(g), "!");
    EXPECT_EQ(text(g).bar, 1.0f);
    EXPECT_GT(text(g).color.r, 3.0f * text(g).color.g) << "red";
    frames(3);
    EXPECT_EQ(g.detectionMeter(), 1.0) << "full while the guard keeps seeing him";
    EXPECT_EQ(sign(g), "!");
}

TEST_F(DetectionMarkTest, TheExclamationStaysASecondAfterTheGuardLastSawTheMember) {
    EvilGard& g = watchingGuard();
    stepIn();
    frames(10);
    ASSERT_TRUE(rules().alert);
    // The guard goes blind: the frame it last saw him is its last sighting.
    g.seeDistance = 0.0f;
    const double lastSeen = g.lastTimeSawPlayer;
    bool shownLate = false;
    while (now() - lastSeen < 1.2) {
        frames(1);
        ASSERT_EQ(g.detectionMeter(), 0.0);
        const double since = now() - lastSeen;
        if (since < 0.95) {
            ASSERT_EQ(sign(g), "!") << since << " s after the last sighting";
        } else if (since > 1.05) {
            ASSERT_EQ(sign(g), "") << since << " s after the last sighting";
        }
        shownLate = shownLate || (since > 1.05 && !sign(g).empty());
    }
    EXPECT_FALSE(shownLate);
}

TEST_F(DetectionMarkTest, AGuardThatIsDownOrResetShowsNothing) {
    struct Case {
        const char* what;
        characters::WeaponType weapon;
    };
    const Case cases[] = {
        {"knocked out while counting", characters::WeaponType::None},
        {"shot dead while counting", characters::WeaponType::Rifle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EvilGard& g = watchingGuard();
        stepIn();
        frames(5);
        ASSERT_EQ(sign(g), "?");
        g.takeAshot(c.weapon);
        frames(1);
        EXPECT_EQ(g.detectionMeter(), 0.0) << "its count was " << g.canSeePlayetCount;
        EXPECT_EQ(sign(g), "");
        g.seeDistance = 0.0f;
        stepOut();
    }

    // A retry comes within the second the "!" is held.
    EvilGard& g = watchingGuard();
    stepIn();
    frames(10);
    g.seeDistance = 0.0f;
    frames(1);
    ASSERT_EQ(sign(g), "!");
    hub().gameRetry();
    frames(1);
    EXPECT_EQ(sign(g), "") << "the retried guard has seen no one";
}

}  // namespace
