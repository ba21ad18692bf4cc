// Every animation state a squad member or a guard can be in must read differently on
// screen: the figure's look per pose, and the pose of each squad state's name.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/SquadAnimations.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "guards/GuardAnimations.h"
#include "render/FigurePose.h"
#include "templates/SquadTemplates.h"

namespace {

float difference(const std::vector<render::FigurePart>& a,
                 const std::vector<render::FigurePart>& b) {
    if (a.size() != b.size()) {
        return 1e9f;
    }
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            d += glm::length(a[i].transform[c] - b[i].transform[c]);
        }
    }
    return d;
}

struct Labelled {
    std::string label;
    engine::AnimationPose pose;
};

void expectAllDistinct(const std::vector<Labelled>& states, engine::FigureWeapon carried) {
    engine::Figure figure;
    figure.weapon = carried;
    std::vector<std::vector<render::FigurePart>> poses;
    for (const Labelled& s : states) {
        // Two moments of the state: a pose must differ from the others at both.
        auto pose = render::poseFigure(figure, s.pose, 0.3f);
        const auto later = render::poseFigure(figure, s.pose, 0.8f);
        pose.insert(pose.end(), later.begin(), later.end());
        poses.push_back(std::move(pose));
    }
    for (size_t i = 0; i < states.size(); ++i) {
        for (size_t k = i + 1; k < states.size(); ++k) {
            EXPECT_GT(difference(poses[i], poses[k]), 0.05f)
                << states[i].label << " looks like " << states[k].label;
        }
    }
}

TEST(FigurePose, EverySquadMemberStateLooksDistinct) {
    std::vector<Labelled> states;
    states.reserve(characters::kSquadAnimations.size());
    for (const characters::SquadAnimation& a : characters::kSquadAnimations) {
        states.push_back({a.name, a.pose});
    }
    expectAllDistinct(states, engine::FigureWeapon::None);
}

// The renderer draws the pose the animator's current state carries; a member's animator
// gives each state its pose from the squad's table, and an unknown state stands idle.
TEST(FigurePose, AnAnimatorStateCarriesThePoseOfItsState) {
    engine::World world;
    engine::GameObject& member = world.instantiate(templates::squadMemberTemplate(0));
    auto* animator = member.getComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const characters::SquadAnimation& a : characters::kSquadAnimations) {
        animator->play(a.name);
        const engine::AnimationPose pose = animator->currentPose();
        EXPECT_TRUE(pose.body == a.pose.body && pose.gait == a.pose.gait &&
                    pose.action == a.pose.action && pose.hold == a.pose.hold &&
                    pose.weapon == a.pose.weapon)
            << a.name;
    }
    animator->play("NoSuchState");
    const engine::AnimationPose idle = animator->currentPose();
    EXPECT_TRUE(idle.body == engine::AnimationPose::Body::Standing &&
                idle.gait == engine::AnimationPose::Gait::Still &&
                idle.action == engine::AnimationPose::Action::None);
}

// What a guard shows: at rest, walking, on the alert standing, walking and running, and
// shooting. (A dead guard is its body node tipped over whole.)
TEST(FigurePose, EveryLivingGuardPoseLooksDistinct) {
    std::vector<Labelled> states;
    for (const guards::GuardAnimation& a : guards::kGuardAnimations) {
        if (std::string(a.name) != guards::animation::Dead) {
            states.push_back({a.name, a.pose});
        }
    }
    expectAllDistinct(states, engine::FigureWeapon::Rifle);
}

// Whatever the hand holds is one box more than the empty hand, and each thing is held in
// its own way; a value outside the list is drawn as the empty hand.
TEST(FigurePose, EachThingInTheHandIsDrawnAndHeldItsOwnWay) {
    using W = engine::FigureWeapon;
    const engine::AnimationPose still{};
    engine::Figure figure;
    const auto empty = render::poseFigure(figure, still, 0.3f);
    std::vector<Labelled> held;
    for (const auto& [label, weapon] :
         std::vector<std::pair<std::string, W>>{{"knife", W::Knife},
                                                {"pistol", W::Pistol},
                                                {"rifle", W::Rifle},
                                                {"grenade", W::Grenade}}) {
        SCOPED_TRACE(label);
        figure.weapon = weapon;
        const auto parts = render::poseFigure(figure, still, 0.3f);
        ASSERT_EQ(parts.size(), empty.size() + 1);
        // The body without the thing in hand: the arms differ from the empty hand's.
        const std::vector<render::FigurePart> body(parts.begin(), parts.end() - 1);
        EXPECT_GT(difference(body, empty), 0.05f) << "held like the empty hand";
    }
    figure.weapon = static_cast<W>(99);
    EXPECT_EQ(difference(render::poseFigure(figure, still, 0.3f), empty), 0.0f);
}

TEST(FigurePose, TheDeadLieDownAndTheLivingStand) {
    engine::Figure figure;
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const auto& part : render::poseFigure(
             figure, characters::findSquadAnimation(characters::animation::Dead)->pose, 1.0f)) {
        const float y = part.transform[3].y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_LT(highest, 0.5f);  // flat on the ground
    EXPECT_GT(lowest, -0.2f);  // not through it
    float head = 0.0f;
    for (const auto& part : render::poseFigure(figure, engine::AnimationPose{}, 0.0f)) {
        head = std::max(head, part.transform[3].y);
    }
    EXPECT_NEAR(head, figure.height, 0.25f);
}

}  // namespace
