// The order in which the frame loop calls components, deferred destruction and handles,
// activation, templates and resumable routines.

#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "engine/Template.h"

using testing_support::HookRecorder;
using testing_support::kDt;

namespace {

// Runs small worlds for a few frames and compares what happened with exact expectations, many of
// them strings such as "update@1", a hook and the frame it ran in. HookRecorder components append
// tagged entries to a shared vector, and this function picks those of one tag in their original
// order, so "late:start@1" becomes "start@1" for "late". The vector is declared before the world
// and so outlives it, which keeps the recorders' pointers valid during teardown. Other small
// components copy values at a chosen moment or run a routine.
std::vector<std::string> eventsOf(const std::vector<std::string>& all, const std::string& tag) {
    std::vector<std::string> mine;
    for (const auto& e : all) {
        // The colon belongs to the match: without it the tag "r" would also pick up entries of a
        // longer tag that begins with r.
        if (e.rfind(tag + ":", 0) == 0) {
            mine.push_back(e.substr(tag.size() + 1));
        }
    }
    return mine;
}

// Adds a recorder named `tag` in the first update of its own object.
class Spawner : public engine::Component {
public:
    std::vector<std::string>* events = nullptr;
    bool spawned = false;

protected:
    void update() override {
        // Without the flag every update would add another "late" object.
        if (!spawned) {
            spawned = true;
            // Tag and list are passed as constructor arguments, so they are in place when the
            // component wakes and its awake is recorded.
            world().createObject("late").addComponent<HookRecorder>("late", events);
        }
    }
};

TEST(Lifecycle, ComponentCreatedInFrameNStartsAndUpdatesInFrameNPlusOne) {
    std::vector<std::string> events;
    engine::World world;
    auto& early = world.createObject("early").addComponent<HookRecorder>();
    early.tag = "early";
    early.events = &events;
    world.createObject("spawner").addComponent<Spawner>().events = &events;

    for (int i = 0; i < 3; ++i) {
        world.runFrame(kDt);
    }
    // "early" woke when added, before its events list was set; "late" is made during
    // frame 0's update, by the spawner's first update.
    EXPECT_EQ(eventsOf(events, "early"),
              (std::vector<std::string>{"start@0", "update@0", "gui@0", "update@1", "gui@1",
                                        "update@2", "gui@2"}));
    EXPECT_EQ(eventsOf(events, "late"), (std::vector<std::string>{"awake@0", "start@1", "update@1",
                                                                  "gui@1", "update@2", "gui@2"}));
    // In frame 1 the late component's start precedes every update of that frame.
    const auto lateStart = std::find(events.begin(), events.end(), "late:start@1");
    // The search runs on the full list, because eventsOf drops the order between different tags.
    const auto earlyUpdate = std::find(events.begin(), events.end(), "early:update@1");
    // If the late start were missing, its iterator would be end(), which is less than nothing in
    // the list, so the check would fail then too.
    EXPECT_LT(lateStart, earlyUpdate);
}

TEST(Lifecycle, DisabledComponentGetsNoFrameOrGuiHookAndStartsWhenEnabled) {
    std::vector<std::string> events;
    engine::World world;
    auto& r = world.createObject("o").addComponent<HookRecorder>();
    r.tag = "r";
    r.events = &events;
    // Disabled before the first frame, so its start is still pending when it is enabled two frames
    // later.
    r.setEnabled(false);
    world.runFrame(kDt);
    world.runFrame(kDt);
    EXPECT_TRUE(events.empty());
    r.setEnabled(true);
    world.runFrame(kDt);
    EXPECT_EQ(eventsOf(events, "r"), (std::vector<std::string>{"start@2", "update@2", "gui@2"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenActivated) {
    std::vector<std::string> events;
    engine::World world;
    engine::GameObject& parent = world.createObject("parent");
    // The parent is switched off before the child exists, so the child's component cannot wake
    // when it is added.
    parent.setActive(false);
    engine::GameObject& child = world.createObject("child", &parent.transform());
    child.addComponent<HookRecorder>("r", &events);
    world.runFrame(kDt);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays true; it is the parent that makes it inactive in the hierarchy.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_TRUE(events.empty());
    parent.setActive(true);
    world.runFrame(kDt);
    // The wake happens inside setActive, between frames, while the frame counter still reads 0.
    // The start waits for frame 1.
    EXPECT_EQ(eventsOf(events, "r"),
              (std::vector<std::string>{"awake@0", "start@1", "update@1", "gui@1"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheUpdateAndHandlesTurnFalse) {
    std::vector<std::string> events;
    engine::World world;
    engine::GameObject& parent = world.createObject("parent");
    engine::GameObject& child = world.createObject("child", &parent.transform());
    auto& r = child.addComponent<HookRecorder>();
    r.tag = "child";
    r.events = &events;
    engine::Handle<engine::GameObject> parentHandle(&parent);
    engine::Handle<HookRecorder> recorderHandle(&r);
    world.runFrame(kDt);

    // The frame is run in its three parts so that the handle can be checked after destroy is
    // called and before the destroy step.
    world.beginFrame(kDt);
    world.destroy(parent);
    EXPECT_TRUE(parentHandle);  // still there until the destroy step
    world.simulate();
    world.endFrame();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(recorderHandle);
    // Destroying the parent took the child with it.
    EXPECT_EQ(world.objectCount(), 0u);
    // The child updated in the frame it was destroyed, then went; no GUI pass after.
    EXPECT_EQ(eventsOf(events, "child"),
              (std::vector<std::string>{"start@0", "update@0", "gui@0", "update@1", "destroy@1"}));
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    engine::World world;
    engine::GameObject& flash = world.createObject("flash");
    engine::Handle<engine::GameObject> h(&flash);
    world.destroy(flash, 0.75);
    int frames = 0;
    // The cap of 100 makes the test fail instead of looping forever if the object is never
    // destroyed. Frames 0 to 45 are 46 runs.
    while (h && frames < 100) {
        world.runFrame(kDt);
        ++frames;
    }
    // Frame 45 is the first whose frame time (45/60 s) reaches 0.75 s.
    EXPECT_EQ(frames, 46);
    EXPECT_NEAR(world.time().frameTime(), 0.75, 1e-9);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    engine::World world;
    engine::GameObject& o = world.createObject("o");
    auto& r = o.addComponent<HookRecorder>();
    engine::Handle<HookRecorder> h(&r);
    world.destroy(r);
    world.runFrame(kDt);
    EXPECT_FALSE(h);
    EXPECT_EQ(o.getComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
}

// Copies its value and position at the moment it wakes. The starting values -1 and -99 are used by
// no test, so they show that it has not woken yet.
class Marker : public engine::Component {
public:
    int value = 1;
    int seenAtAwake = -1;
    engine::Vec3 positionAtAwake{-99.0f};

protected:
    void awake() override {
        seenAtAwake = value;
        positionAtAwake = transform().position();
    }
};

TEST(Templates, InstancesAreFreshCopiesThatWakeWithTemplateValuesWherePlaced) {
    engine::World world;
    int built = 0;
    // Runs once for each instance, not once for the template. It sets the value after adding the
    // Marker, yet awake must see 7, so waking has to wait until the builder is done and the copy
    // is placed.
    engine::Template tpl("Guard", [&](engine::GameObject& root) {
        ++built;
        root.addComponent<Marker>().value = 7;
        engine::GameObject& eye = root.world().createObject("Eye", &root.transform());
        eye.transform().setLocalPosition({0.0f, 1.7f, 0.0f});
    });
    engine::GameObject& holder = world.createObject("holder");
    holder.transform().setPosition({10.0f, 0.0f, 0.0f});

    // The position is in world space, even under a parent: with the holder at x = 10, a world x of
    // 2.5 gives a local x of -7.5.
    engine::GameObject& a = world.instantiate(
        tpl, {2.5f, 0.0f, 3.0f}, engine::eulerToQuat({0.0f, 90.0f, 0.0f}), &holder.transform());
    engine::GameObject& b =
        world.instantiate(tpl, {0.0f, 0.0f, 0.0f}, engine::Quat(1, 0, 0, 0), nullptr, false);

    EXPECT_EQ(built, 2);
    EXPECT_EQ(a.name(), "Guard");
    EXPECT_EQ(&a.transform().parent()->gameObject(), &holder);
    EXPECT_EQ(a.getComponent<Marker>()->seenAtAwake, 7);
    EXPECT_NEAR(a.getComponent<Marker>()->positionAtAwake.x, 2.5f, 1e-5f);
    EXPECT_NEAR(a.transform().localPosition().x, -7.5f, 1e-5f);
    const engine::Vec3 eye = a.transform().find("Eye")->position();
    EXPECT_NEAR(eye.y, 1.7f, 1e-5f);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90.0f, 1e-3f);

    // The inactive copy sleeps until it is activated.
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(b.getComponent<Marker>()->seenAtAwake, -1);
    b.setActive(true);
    EXPECT_EQ(b.getComponent<Marker>()->seenAtAwake, 7);
    EXPECT_NE(a.getComponent<Marker>(), b.getComponent<Marker>());
}

TEST(Hierarchy, FindsChildrenByPathAndComponentsUpAndDown) {
    engine::World world;
    engine::GameObject& root = world.createObject("Guard");
    engine::GameObject& body = world.createObject("Body", &root.transform());
    engine::GameObject& head = world.createObject("Head", &body.transform());
    auto& marker = root.addComponent<Marker>();
    auto& headMarker = head.addComponent<Marker>();

    // A path given to a transform starts below it, while one given to the world starts with the
    // root's own name.
    EXPECT_EQ(root.transform().find("Body/Head"), &head.transform());
    EXPECT_EQ(root.transform().find("Body/Nose"), nullptr);
    EXPECT_EQ(world.find("Guard/Body/Head"), &head);
    EXPECT_EQ(head.path(), "Guard/Body/Head");
    // The upward search begins at the object itself, so the head finds its own marker before the
    // root's. The body has none and goes up to the root.
    EXPECT_EQ(head.getComponentInParent<Marker>(), &headMarker);
    EXPECT_EQ(body.getComponentInParent<Marker>(), &marker);
    EXPECT_EQ(body.getComponentInChildren<Marker>(), &headMarker);
    body.setActive(false);
    // With the body inactive the default search finds nothing below it; passing true includes
    // inactive objects.
    EXPECT_EQ(body.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(body.getComponentInChildren<Marker>(true), &headMarker);
    EXPECT_FALSE(head.activeInHierarchy());
}

class Typist : public engine::Component {
public:
    std::string fullText = "abc";
    std::string shown;
    double doneAt = -1.0;

    // Shows a letter first and waits afterwards, so the first one appears in the frame that starts
    // the routine. The last letter is followed by a wait as well, and then by one more frame,
    // before doneAt is set.
    engine::Routine type() {
        for (char c : fullText) {
            shown += c;
            co_await engine::WaitSeconds{0.1};
        }
        co_await engine::NextFrame{};
        doneAt = world().time().frameTime();
    }

protected:
    void start() override { startRoutine(type()); }
};

TEST(Routines, WaitSecondsOfGameTimeAndNextFrame) {
    engine::World world;
    auto& t = world.createObject("tip").addComponent<Typist>();
    world.runFrame(0.05);  // frame 0 at t=0: starts, types 'a'
    EXPECT_EQ(t.shown, "a");
    world.runFrame(0.05);  // t=0.05
    EXPECT_EQ(t.shown, "a");
    world.runFrame(0.05);  // t=0.10: 'b'
    EXPECT_EQ(t.shown, "ab");
    // These two frames are at t=0.15 and t=0.20; the second brings 'c'.
    for (int i = 0; i < 2; ++i) {
        world.runFrame(0.05);
    }
    EXPECT_EQ(t.shown, "abc");  // t=0.20
    world.runFrame(0.05);       // t=0.25: third wait not over
    EXPECT_LT(t.doneAt, 0.0);
    world.runFrame(0.05);  // t=0.30: wait over, now waits a frame
    world.runFrame(0.05);  // t=0.35: done
    EXPECT_NEAR(t.doneAt, 0.35, 1e-9);
    // A finished routine is removed from the world's count.
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routines, PauseWhileInactiveAndDieWithTheirComponent) {
    engine::World world;
    engine::GameObject& o = world.createObject("tip");
    auto& t = o.addComponent<Typist>();
    // Six letters keep the routine unfinished while its object is switched off and later
    // destroyed.
    t.fullText = "abcdef";
    world.runFrame(0.1);
    EXPECT_EQ(t.shown, "a");
    o.setActive(false);
    // Half a second passes here, five times the wait, and no letter may appear.
    for (int i = 0; i < 5; ++i) {
        world.runFrame(0.1);
    }
    EXPECT_EQ(t.shown, "a");
    o.setActive(true);
    // One letter follows, not five: the time spent inactive is not caught up in a burst.
    world.runFrame(0.1);
    EXPECT_EQ(t.shown, "ab");
    world.destroy(o);
    world.runFrame(0.1);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Pause, APausedWorldRunsOnlyTheGuiPassAndItsTimeStandsStill) {
    std::vector<std::string> events;
    engine::World world;
    world.createObject("r").addComponent<HookRecorder>("r", &events);
    auto& typist = world.createObject("tip").addComponent<Typist>();
    // Long enough that typing would go on during the ten paused frames. Before the pause "ab" is
    // shown, and another 0.5 s would add more.
    typist.fullText = "abcdefghij";
    int fixedSteps = 0;
    world.addFixedStepHook([&] { ++fixedSteps; });
    for (int i = 0; i < 3; ++i) {
        world.runFrame(0.05);
    }
    const double time = world.time().frameTime();
    const double fixedTime = world.time().fixedTime();
    const int steps = fixedSteps;
    const std::string typed = typist.shown;
    // If no fixed step had run before the pause, an unchanged count afterwards would prove
    // nothing.
    ASSERT_GT(steps, 0);
    events.clear();

    world.setPaused(true);
    for (int i = 0; i < 10; ++i) {
        world.runFrame(0.05);
    }
    // The frame counter keeps running while paused: 3 + 10 frames, numbered 0 to 12.
    EXPECT_EQ(world.time().frame(), 12);
    EXPECT_EQ(world.time().frameTime(), time);
    EXPECT_EQ(world.time().fixedTime(), fixedTime);
    EXPECT_EQ(world.time().deltaTimeD(), 0.05) << "the delta stays the frame's own";
    EXPECT_EQ(fixedSteps, steps);
    EXPECT_EQ(typist.shown, typed) << "routines wait";
    // One entry for each paused frame, and the loop below checks that all are GUI calls.
    ASSERT_EQ(events.size(), 10u);
    for (const std::string& e : events) {
        EXPECT_EQ(e.rfind("r:gui@", 0), 0u) << e;
    }

    // Resumed, time goes on from where it stood, not by the paused frames' deltas.
    world.setPaused(false);
    world.runFrame(0.05);
    EXPECT_NEAR(world.time().frameTime(), time + 0.05, 1e-12);
    // The GUI pass is the last hook of the frame, so the update is looked for separately.
    EXPECT_EQ(eventsOf(events, "r").back(), "gui@13");
    EXPECT_NE(std::find(events.begin(), events.end(), "r:update@13"), events.end());
}

}  // namespace
