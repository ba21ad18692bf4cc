// Every animation state a squad member or a guard can be in must read differently on
// screen: the figure's pose per state name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/FigurePose.h"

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

void expectAllDistinct(const std::vector<std::string>& states, engine::FigureWeapon carried) {
    engine::Figure figure;
    figure.weapon = carried;
    std::vector<std::vector<render::FigurePart>> poses;
    for (const std::string& s : states) {
        // Two moments of the state: a pose must differ from the others at both.
        auto pose = render::poseFigure(figure, s, 0.3f);
        const auto later = render::poseFigure(figure, s, 0.8f);
        pose.insert(pose.end(), later.begin(), later.end());
        poses.push_back(std::move(pose));
    }
    for (size_t i = 0; i < states.size(); ++i) {
        for (size_t k = i + 1; k < states.size(); ++k) {
            EXPECT_GT(difference(poses[i], poses[k]), 0.05f)
                << states[i] << " looks like " << states[k];
        }
    }
}

TEST(FigurePose, EverySquadMemberStateLooksDistinct) {
    expectAllDistinct({"idle",
                       "Dead",
                       "Climb",
                       "Walk",
                       "Run",
                       "Sneak",
                       "SneakWalk",
                       "FireKick",
                       "Throw",
                       "IdleStandKnife",
                       "WalkKnife",
                       "RunKnife",
                       "FireKnife",
                       "IdleStandPistol",
                       "WalkPistol",
                       "RunPistol",
                       "FirePistol",
                       "SneakWalkPistol",
                       "SneakFirePistol",
                       "IdleStandRifle",
                       "WalkRifle",
                       "RunRifle",
                       "FireRifle",
                       "SneakIdleRifle",
                       "SneakWalkRifle",
                       "SneakFireRifle"},
                      engine::FigureWeapon::None);
}

TEST(FigurePose, EveryGuardStateLooksDistinct) {
    expectAllDistinct(
        {"idle", "Walk", "WalkAlert", "StandAlert", "StandFireRifle", "Dead", "RunAlerted"},
        engine::FigureWeapon::Rifle);
}

TEST(FigurePose, TheDeadLieDownAndTheLivingStand) {
    engine::Figure figure;
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const auto& part : render::poseFigure(figure, "Dead", 1.0f)) {
        const float y = part.transform[3].y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_LT(highest, 0.5f);  // flat on the ground
    EXPECT_GT(lowest, -0.2f);  // not through it
    float head = 0.0f;
    for (const auto& part : render::poseFigure(figure, "idle", 0.0f)) {
        head = std::max(head, part.transform[3].y);
    }
    EXPECT_NEAR(head, figure.height, 0.25f);
}

}  // namespace
