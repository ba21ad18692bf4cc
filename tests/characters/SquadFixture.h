#pragma once
// The level scene on the squad fixture level: two members on a floor (top y = 0.5) for
// x 10..20, z 10..16, a block to climb at (15, 1, 12) with a knife on it, and a low
// ceiling block at (12, 2, 15). The data folder is a fresh one holding the level and the
// game's sounds, so the members' audio sources find their clips.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/WeaponPickup.h"
#include "characters/WeaponTable.h"
#include "characters/inputPlayer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "templates/LevelTemplates.h"

namespace testing_support {

class SquadLevel : public testing::Test {
protected:
    void SetUp() override {
        loadFixtureLevel(world, data, "squad");
        for (int i = 0; i < 60 && !hub().gameStarted(); ++i) {
            world.runFrame(kDt);
        }
        ASSERT_TRUE(hub().gameStarted());
        closeTutorialPage(world);
        ASSERT_EQ(hub().allPlayerCount(), 2);
        // The members start above their cells and drop onto the floor.
        frames(60);
    }

    game::InGameManager& hub() const { return hub_; }
    characters::Player& member(int i) const { return *hub().allPlayer()[static_cast<size_t>(i)]; }
    characters::inputPlayer& controls(int i) const {
        return *member(i).getComponent<characters::inputPlayer>();
    }
    game::GameControler& rules() const { return *hub().gameControler; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame(kDt);
        }
    }
    /// One frame whose input `press` writes after the frame's input edges were reset.
    void frameWith(const std::function<void(engine::Input&)>& press) {
        world.beginFrame(kDt);
        press(world.input());
        world.simulate();
        world.endFrame();
    }
    /// Presses and releases a button over two frames.
    void tap(const char* button) {
        frameWith([button](engine::Input& in) { in.setButton(button, true); });
        frameWith([button](engine::Input& in) { in.setButton(button, false); });
    }
    /// Frames until `seconds` of game time have passed.
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }

    /// A guard from the level's template standing with its feet at `feet`, facing `yaw`.
    /// Unless `sees`, it is blind: most tests stand members right before a guard, which a
    /// seeing guard would shoot.
    guards::EvilGard& guardAt(engine::Vec3 feet, float yaw = 180.0f, bool sees = false) {
        engine::GameObject& g =
            world.instantiate(templates::guardTemplate(), feet,
                              engine::eulerToQuat({0.0f, yaw, 0.0f}), nullptr, true);
        auto& guard = *g.getComponent<guards::EvilGard>();
        if (!sees) {
            guard.seeDistance = 0.0f;
        }
        return guard;
    }
    /// A guard from the level's template facing `yaw`, checked to stand on the floor (one
    /// placed off it would fall away and pass every "nothing happens" check).
    guards::EvilGard& standingGuard(engine::Vec3 feet, float yaw = 180.0f) {
        guards::EvilGard& guard = guardAt(feet, yaw);
        frames(2);
        EXPECT_NEAR(guard.transform().position().y, 0.52f, 0.05f)
            << "off the floor at " << engine::toString(feet);
        return guard;
    }
    /// Puts `weapon` in member i's hand with the rounds of one pickup of it.
    void arm(int i, characters::WeaponType weapon) {
        characters::Player& p = member(i);
        const characters::WeaponPickup pickup;
        const characters::WeaponInfo& w = characters::weaponInfo(weapon);
        p.AddWeapon(weapon, w.pickupRounds != nullptr ? pickup.*w.pickupRounds : 0);
        p.currentWeapon = weapon;
        p.Change3dModelWeapon();
    }
    /// Puts a member at `feet`, facing `yaw`, and lets it settle.
    void place(int i, engine::Vec3 feet, float yaw = 0.0f) {
        member(i).transform().setPosition(feet);
        member(i).transform().setEulerAngles({0.0f, yaw, 0.0f});
        frames(2);
    }
    static float horizontalSpeed(const characters::inputPlayer& c) {
        return std::hypot(c.mouveDirection.x, c.mouveDirection.z);
    }

    TempDir data{"squad"};
    engine::LogCapture log;
    engine::World world;
    game::InGameManager& hub_ = *game::InGameManager::GetInstance(world);
};

}  // namespace testing_support
