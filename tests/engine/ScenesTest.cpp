// Scene switches: the old scene's objects go at the end of the frame, a plain singleton
// stays, and the new scene's objects start in the next frame.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Log.h"

using testing_support::HookRecorder;
using testing_support::kDt;

namespace {

// A plain singleton made on first use, the way the game hub is.
struct Counter {
    static Counter& get() {
        static Counter* instance = new Counter();
        return *instance;
    }
    int switches = 0;
};

TEST(Scenes, SwitchDestroysTheOldSceneAtTheEndOfTheFrameAndKeepsTheSingleton) {
    std::vector<std::string> events;
    engine::World world;
    world.scenes().add(0, "Menu", [&](engine::World& w) {
        auto& r = w.createObject("MenuRoot").addComponent<HookRecorder>();
        r.tag = "menu";
        r.events = &events;
    });
    world.scenes().add(1, "Level", [&](engine::World& w) {
        ++Counter::get().switches;
        auto& r = w.createObject("LevelRoot").addComponent<HookRecorder>();
        r.tag = "level";
        r.events = &events;
    });
    world.scenes().load(0);
    world.endFrame();
    EXPECT_EQ(world.scenes().current(), 0);
    world.runFrame(kDt);

    Counter& before = Counter::get();
    const int switchesBefore = before.switches;
    world.beginFrame(kDt);
    world.scenes().load(1);
    world.simulate();
    EXPECT_NE(world.find("MenuRoot"), nullptr);  // still there for the rest of the frame
    world.endFrame();
    EXPECT_EQ(world.find("MenuRoot"), nullptr);
    EXPECT_NE(world.find("LevelRoot"), nullptr);
    EXPECT_EQ(world.scenes().current(), 1);
    EXPECT_EQ(world.scenes().currentName(), "Level");
    EXPECT_EQ(&Counter::get(), &before);
    EXPECT_EQ(Counter::get().switches, switchesBefore + 1);
    EXPECT_EQ(world.objectCount(), 1u);

    world.runFrame(kDt);
    EXPECT_NE(std::find(events.begin(), events.end(), "menu:destroy@1"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "level:start@2"), events.end());
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
    engine::LogCapture log;
    engine::World world;
    world.scenes().add(0, "Menu", [](engine::World& w) { w.createObject("MenuRoot"); });
    world.scenes().load(0);
    world.endFrame();
    world.scenes().load(9);
    world.runFrame(kDt);
    EXPECT_TRUE(log.has("scene 9 is not registered"));
    EXPECT_EQ(world.scenes().current(), 0);
    EXPECT_NE(world.find("MenuRoot"), nullptr);
}

}  // namespace
