// The UI canvas without a window: layout from anchors, the pointer on buttons, sliders,
// the joystick and the screen buttons, handlers bound by name, and pointer enter/exit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/UiFocusGroup.h"
#include "engine/UiOrientation.h"
#include "engine/World.h"

namespace {

using engine::ScreenRect;
using engine::Vec2;
using testing_support::kDt;

// An anchor is a fraction of the parent's size. With anchorAt it also picks the point of the
// element that is placed, so this one centres an element in its parent.
constexpr Vec2 kCentre{0.5f, 0.5f};

// One frame of the primary pointer: held or free at a point, or both edges in one frame.
enum class Act { Hold, Free, Tap, Retap };
// The pointer position is in window pixels with y growing downward, not in scaled canvas units.
struct Step {
    Act act;
    Vec2 at;
};

// Googletest builds a new fixture for each test, so no pointer state, log text or element carries
// over from one test to another. Cases looped inside one test do share the world.
class UiCanvasTest : public testing::Test {
protected:
    // Siblings are drawn in the order they are created, so the order of calls decides which of two
    // overlapping elements is on top. The name becomes part of the path that find and scripted UI
    // actions use, for example "Ui/Go".
    engine::GameObject& element(const std::string& name, engine::GameObject& parent, Vec2 anchor,
                                Vec2 position, Vec2 size) {
        engine::GameObject& o = world.createObject(name, &parent.transform());
        o.addComponent<engine::UiRect>().anchorAt(anchor, position, size);
        return o;
    }

    // The pointer is set after beginFrame and before simulate, so the UI and the components'
    // updates meet it in the same frame.
    void frame(const Step& s) {
        world.beginFrame(kDt);
        engine::Input& in = world.input();
        switch (s.act) {
            case Act::Hold:
                in.setPointer(s.at, true);
                break;
            case Act::Free:
                in.setPointer(s.at, false);
                break;
            // Both edges fall between two simulations and the pointer ends up free. A UI that
            // looked only at the final held state would miss this press.
            case Act::Tap:
                in.setPointer(s.at, true);
                in.setPointer(s.at, false);
                break;
            // Meant for a pointer that is already held: it lets go and presses again, so the held
            // state looks unchanged at the end of the frame although a click was completed.
            case Act::Retap:
                in.setPointer(s.at, false);
                in.setPointer(s.at, true);
                break;
        }
        world.simulate();
        world.endFrame();
    }

    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            frame(s);
        }
    }

    // The next layout picks up the new size without a frame being run. Tests that don't call this
    // rely on the default window, and their pixel positions fit 1280 x 720.
    void setWindow(Vec2 size) {
        world.application().windowWidth = static_cast<int>(size.x);
        world.application().windowHeight = static_cast<int>(size.y);
    }

    // Must stay declared before canvas, whose initializer creates an object in this world. Members
    // are initialized in declaration order.
    engine::World world;
    engine::GameObject& canvas = [this]() -> engine::GameObject& {
        engine::GameObject& o = world.createObject("Ui");
        o.addComponent<engine::UiCanvas>();
        return o;
    }();
};

// The trace names the element in a failure, since the four comparisons alone would not tell which
// rectangle was wrong.
void expectRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
}

// [SECTION] Layout ----------------------------------------------------------------------------

TEST_F(UiCanvasTest, AnchorsAndOffsetsPlaceElementsOnAnyWindow) {
    // The anchor is the bottom-right corner, so the element's own bottom-right corner lands 20
    // units inside it: at 1280 x 720 it ends at (1260, 700) and starts 100 x 50 before that.
    element("Corner", canvas, {1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 50.0f});
    // Different x anchors stretch the element with the window: the left edge is 0 + 10 and the
    // right edge 1280 - 10 = 1270. Both y anchors are at the top, so the height stays 50 units.
    auto& top = world.createObject("Top", &canvas.transform()).addComponent<engine::UiRect>();
    top.anchorMin = {0.0f, 0.0f};
    top.anchorMax = {1.0f, 0.0f};
    top.offsetMin = {10.0f, 10.0f};
    top.offsetMax = {-10.0f, 60.0f};
    engine::GameObject& centre = element("Centre", canvas, kCentre, {0.0f, 0.0f}, {400.0f, 200.0f});
    element("Inner", centre, {0.0f, 0.0f}, {10.0f, 10.0f}, {50.0f, 20.0f});
    world.createObject("Fill", &centre.transform());  // no UiRect: fills its parent
    // Stands outside the canvas, so a UiRect alone must give it neither a place in the layout nor
    // a rectangle.
    engine::GameObject& loose = world.createObject("Loose");
    loose.addComponent<engine::UiRect>();

    struct Case {
        Vec2 window;
        float scale;
        ScreenRect corner, top, centre, inner;
    };
    // The scales fit the square root of (width / 1280) * (height / 720): 1.5 * 1.5 gives 1.5, and
    // 0.5625 * 1.778 gives 1. Offsets and sizes are multiplied by the scale, so Top's 10 units
    // become 15 pixels in the second case.
    const Case cases[] = {
        {{1280, 720},
         1.0f,
         {{1160, 650}, {1260, 700}},
         {{10, 10}, {1270, 60}},
         {{440, 260}, {840, 460}},
         {{450, 270}, {500, 290}}},
        {{1920, 1080},
         1.5f,
         {{1740, 975}, {1890, 1050}},
         {{15, 15}, {1905, 90}},
         {{660, 390}, {1260, 690}},
         {{675, 405}, {750, 435}}},
        // Portrait: the geometric blend keeps the reference scale, the anchors follow the shape.
        {{720, 1280},
         1.0f,
         {{600, 1210}, {700, 1260}},
         {{10, 10}, {710, 60}},
         {{160, 540}, {560, 740}},
         {{170, 550}, {220, 570}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        setWindow(c.window);
        const std::vector<engine::UiElement> laid = engine::layoutUi(world);
        // An assertion that stops the test, because the loop below indexes laid by the length of
        // want.
        ASSERT_EQ(laid.size(), 6u);  // the canvas and its five elements; "Loose" has no canvas
        const std::vector<std::pair<std::string, ScreenRect>> want{
            {"Ui", {{0, 0}, c.window}}, {"Ui/Corner", c.corner},      {"Ui/Top", c.top},
            {"Ui/Centre", c.centre},    {"Ui/Centre/Inner", c.inner}, {"Ui/Centre/Fill", c.centre},
        };
        // The order is depth first, a parent before its children and siblings as created, so later
        // entries are drawn over earlier ones.
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(laid[i].object->path(), want[i].first) << "drawing order";
            EXPECT_NEAR(laid[i].scale, c.scale, 1e-5f);
            expectRect(laid[i].rect, want[i].second, want[i].first);
            // A single element's rectangle is asked for separately from the full layout, and the
            // two must agree, or what is drawn and what is measured would drift apart.
            const auto alone = engine::uiScreenRect(*world.find(want[i].first));
            ASSERT_TRUE(alone.has_value()) << want[i].first;
            expectRect(*alone, want[i].second, want[i].first + " alone");
        }
    }
    EXPECT_FALSE(engine::uiScreenRect(loose).has_value());
}

// An upright window moves an element to its second placement, a child along with it, and
// both the drawn layout and a lone element's rectangle follow; a square window is not
// upright, and a disabled second placement is ignored.
TEST_F(UiCanvasTest, AnUprightWindowUsesTheSecondPlacement) {
    engine::GameObject& row =
        element("Row", canvas, {0.0f, 0.0f}, {300.0f, 20.0f}, {600.0f, 80.0f});
    auto& upright = row.addComponent<engine::UiOrientation>();
    // In the 720 x 1280 window the anchor is at (360, 1280). The row is centred on x, from 60 to
    // 660, and its bottom edge is 40 above the window's, at 1240.
    upright.anchorAt({0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 80.0f});
    element("Cell", row, {0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 20.0f});

    struct Case {
        Vec2 window;
        bool enabled;
        float scale;
        ScreenRect row;
    };
    const Case cases[] = {
        {{1280, 720}, true, 1.0f, {{300, 20}, {900, 100}}},
        {{720, 1280}, true, 1.0f, {{60, 1160}, {660, 1240}}},
        {{720, 720}, true, 0.75f, {{225, 15}, {675, 75}}},
        {{720, 1280}, false, 1.0f, {{300, 20}, {900, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " "
                                        << (c.enabled ? "enabled" : "disabled"));
        setWindow(c.window);
        // Switched without running a frame, so the layout has to read the enabled state each time
        // it is computed.
        upright.setEnabled(c.enabled);
        // The cell starts 10 units inside the row and is 20 wide, so it ends at 30, all times the
        // scale. At 0.75 a row at (225, 15) gives a cell from (232.5, 22.5) to (247.5, 37.5).
        const ScreenRect cell{c.row.min + Vec2(10.0f * c.scale), c.row.min + Vec2(30.0f * c.scale)};
        const std::vector<engine::UiElement> laid = engine::layoutUi(world);
        ASSERT_EQ(laid.size(), 3u);
        expectRect(laid[1].rect, c.row, "row");
        expectRect(laid[2].rect, cell, "cell");
        expectRect(*engine::uiScreenRect(*world.find("Ui/Row/Cell")), cell, "cell alone");
    }
}

// A canvas that fits its reference inside the window scales as the blend does on 16:9 and
// 9:16 windows, and on any other shape by the tighter axis: the 1280 x 720 reference (or
// 720 x 1280 upright) always fits whole, so a corner element keeps its corner and its room.
TEST_F(UiCanvasTest, AFittingCanvasKeepsTheWholeReferenceOnTheWindow) {
    canvas.getComponent<engine::UiCanvas>()->fitInside = true;
    element("Corner", canvas, {1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f});
    struct Case {
        Vec2 window;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f},  {{720, 1280}, 1.0f},  {{1920, 1080}, 1.5f},
        {{800, 600}, 0.625f}, {{600, 800}, 0.625f}, {{2560, 1080}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        setWindow(c.window);
        const std::vector<engine::UiElement> laid = engine::layoutUi(world);
        ASSERT_EQ(laid.size(), 2u);
        EXPECT_FLOAT_EQ(laid[0].scale, c.scale);
        expectRect(laid[1].rect,
                   {c.window - Vec2(120.0f * c.scale), c.window - Vec2(20.0f * c.scale)}, "corner");
    }
}

// [SECTION] Buttons ---------------------------------------------------------------------------

constexpr Vec2 kOver{640.0f, 360.0f};
// Clear of the 200 x 80 button that kOver hits, which covers x 540 to 740 and y 320 to 400.
constexpr Vec2 kOff{100.0f, 100.0f};

TEST_F(UiCanvasTest, PointerClicksAButtonOnlyWhenPressedAndReleasedOverIt) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    // A click needs both edges over the button, while the path between them doesn't matter. The
    // last case gives two: the release in the Retap frame ends the first press, and the final
    // release ends the second.
    const Case cases[] = {
        {"press and release over it",
         {{Act::Hold, kOver}, {Act::Hold, kOver}, {Act::Free, kOver}},
         1},
        {"tap within one frame", {{Act::Tap, kOver}}, 1},
        {"held over it, not yet released",
         {{Act::Hold, kOver}, {Act::Hold, kOver}, {Act::Hold, kOver}},
         0},
        {"pressed outside, released over it",
         {{Act::Hold, kOff}, {Act::Hold, kOver}, {Act::Free, kOver}},
         0},
        {"pressed over it, released outside",
         {{Act::Hold, kOver}, {Act::Hold, kOff}, {Act::Free, kOff}},
         0},
        {"left and came back before release",
         {{Act::Hold, kOver}, {Act::Hold, kOff}, {Act::Hold, kOver}, {Act::Free, kOver}},
         1},
        {"released and pressed again within a frame",
         {{Act::Hold, kOver}, {Act::Retap, kOver}, {Act::Free, kOver}},
         2},
    };
    auto& button =
        element("Go", canvas, kCentre, {0, 0}, {200, 80}).addComponent<engine::UiButton>();
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // Ends any press the previous case left held. The count is cleared before this frame, so a
        // click wrongly caused by this release outside the button would show up too.
        frame({Act::Free, kOff});
        play(c.steps);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiCanvasTest, TheTopmostElementTakesThePointerAndTextLetsItThrough) {
    // Below: a wide button. Over its left part a panel, over its right part another button
    // and a text, all drawn later than the wide one.
    auto& below =
        element("Below", canvas, kCentre, {0, 0}, {600, 100}).addComponent<engine::UiButton>();
    // Covers x 340 to 540, the left third of the wide button. It has no click handler of its own,
    // yet an image still takes the pointer from whatever lies beneath.
    element("Panel", canvas, kCentre, {-200, 0}, {200, 100}).addComponent<engine::UiImage>();
    auto& above =
        element("Above", canvas, kCentre, {200, 0}, {200, 100}).addComponent<engine::UiButton>();
    element("Caption", canvas, kCentre, {0, 0}, {600, 100}).addComponent<engine::UiText>().text =
        "over all";
    std::string clicked;
    below.onClick = [&] { clicked += "below "; };
    above.onClick = [&] { clicked += "above "; };

    struct Case {
        Vec2 at;
        const char* clicked;
        bool overUi;
    };
    const Case cases[] = {
        {{440, 360}, "", true},        // the panel swallows it
        {{840, 360}, "above ", true},  // the later button wins
        {{640, 360}, "below ", true},  // only the wide button, under the text
        {{640, 600}, "", false},       // nothing but the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        clicked.clear();
        // Hovering comes first, so pointerOverUi is tested without a press. The canvas itself
        // doesn't count as UI, or empty space would report true.
        frame({Act::Free, c.at});
        EXPECT_EQ(engine::pointerOverUi(world), c.overUi);
        frame({Act::Tap, c.at});
        EXPECT_EQ(clicked, c.clicked);
    }
}

TEST_F(UiCanvasTest, HiddenOrUnavailableButtonsCannotBePressedByPointerOrScript) {
    engine::LogCapture log;
    engine::GameObject& panel = element("Panel", canvas, kCentre, {0, 0}, {400, 200});
    engine::GameObject& go = element("Go", panel, kCentre, {0, 0}, {200, 80});
    auto& button = go.addComponent<engine::UiButton>();
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the panel and
        // the button are handed in instead. The last argument turns the block on or off, so one
        // entry serves both directions.
        void (*block)(engine::GameObject& panel, engine::UiButton& b, bool blocked);
    };
    const Case cases[] = {
        {"parent hidden",
         [](engine::GameObject& p, engine::UiButton&, bool on) { p.setActive(!on); }},
        {"not interactable",
         [](engine::GameObject&, engine::UiButton& b, bool on) { b.interactable = !on; }},
        {"component disabled",
         [](engine::GameObject&, engine::UiButton& b, bool on) { b.setEnabled(!on); }},
    };
    // Tries the two ways to press, first the pointer and then a scripted action, each in its own
    // frame. An available button therefore gets two clicks.
    auto pressBoth = [&] {
        frame({Act::Tap, kOver});
        world.beginFrame(kDt);
        // With the flag false the action is a press and the number is not needed; the slider test
        // passes true to set a value. It is queued before simulate so that this frame handles it.
        world.input().queueUiAction({"Ui/Panel/Go", false, 0.0f});
        world.simulate();
        world.endFrame();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        log.clear();
        c.block(panel, button, true);
        pressBoth();
        EXPECT_EQ(clicks, 0);
        // A refused press also leaves a log line, so a script that presses an unavailable button
        // can be diagnosed.
        EXPECT_TRUE(log.has("ui press Ui/Panel/Go: not interactable now"));

        // Taken away in the middle of a press: the release does not click.
        c.block(panel, button, false);
        // The button is blocked for just the middle frame and is available again at the release.
        // Checking availability only at the release would click here, so the press has to be
        // dropped when the block is seen.
        frame({Act::Hold, kOver});
        c.block(panel, button, true);
        frame({Act::Hold, kOver});
        c.block(panel, button, false);
        frame({Act::Free, kOver});
        EXPECT_EQ(clicks, 0);

        // Lifting the block restores both ways of pressing, which shows that the cancelled press
        // left nothing behind. The count was still 0, so 2 is one click from each.
        pressBoth();
        EXPECT_EQ(clicks, 2);
    }
    panel.setActive(false);
    for (const engine::UiElement& e : engine::layoutUi(world)) {
        EXPECT_NE(e.object, &go)
            << "a hidden subtree is not laid out, so it is neither drawn nor hit";
    }
}

// Offers two names, so that a call to the wrong handler can be told from a call to the right one.
// The lambdas copy the pointer to the list, which must therefore outlive any press.
class Handlers : public engine::Component {
public:
    explicit Handlers(std::vector<std::string>* calls) {
        registerUiHandler("OnGo", [calls] { calls->push_back("OnGo"); });
        registerUiHandler("OnStop", [calls] { calls->push_back("OnStop"); });
    }
};

TEST_F(UiCanvasTest, ButtonsCallTheHandlerTheyAreBoundToByName) {
    engine::LogCapture log;
    std::vector<std::string> calls;
    engine::GameObject& owner = world.createObject("Owner");
    auto& handlers = owner.addComponent<Handlers>(&calls);
    auto& button =
        element("Go", canvas, kCentre, {0, 0}, {200, 80}).addComponent<engine::UiButton>();
    // The binding adds to onClick and does not replace it: both run on a click, the bound handler
    // first.
    button.bind(handlers, "OnStop");
    button.onClick = [&] { calls.push_back("onClick"); };

    frame({Act::Tap, kOver});
    EXPECT_EQ(calls, (std::vector<std::string>{"OnStop", "onClick"}));
    EXPECT_TRUE(log.has("ui press Ui/Go"));

    calls.clear();
    world.beginFrame(kDt);
    world.input().queueUiAction({"Ui/Go", false, 0.0f});
    world.simulate();
    world.endFrame();
    // A further frame with nothing queued, to show that the scripted action was used up and is not
    // repeated.
    frame({Act::Free, kOff});
    EXPECT_EQ(calls, (std::vector<std::string>{"OnStop", "onClick"}))
        << "one scripted press, one call";

    calls.clear();
    // The name is looked up when the button is pressed, not when it is bound, so changing it here
    // takes effect. A missing handler is logged and onClick still runs.
    button.handler = "OnJump";
    frame({Act::Tap, kOver});
    EXPECT_TRUE(log.has("ui button Ui/Go: no handler OnJump on its target"));
    EXPECT_EQ(calls, (std::vector<std::string>{"onClick"}));

    button.handler = "OnGo";
    // The button still refers to the destroyed owner. The name is valid again, so the log line can
    // only be about the missing target, and the press must not call into the old component.
    world.destroy(owner);
    frame({Act::Free, kOff});
    frame({Act::Tap, kOver});
    EXPECT_TRUE(log.has("ui button Ui/Go: the target of handler OnGo is gone"));
}

// [SECTION] Pointer enter and exit --------------------------------------------------------------

class PointerRecorder : public engine::Component {
public:
    PointerRecorder(std::string t, std::vector<std::string>* list)
        : tag(std::move(t)), events(list) {}
    std::string tag;
    std::vector<std::string>* events;

protected:
    void onPointerEnter() override { events->push_back(tag + " enter"); }
    void onPointerExit() override { events->push_back(tag + " exit"); }
};

TEST_F(UiCanvasTest, PointerEnterAndExitFireOnceAsThePointerCrosses) {
    std::vector<std::string> events;
    engine::GameObject& panel = element("Panel", canvas, kCentre, {0, 0}, {400, 200});
    panel.addComponent<engine::UiImage>();
    panel.addComponent<PointerRecorder>("panel", &events);
    engine::GameObject& button = element("Button", panel, kCentre, {0, 0}, {200, 80});
    button.addComponent<engine::UiButton>();
    button.addComponent<PointerRecorder>("button", &events);
    // Shares the button's object but is disabled, so it must stay silent. An entry from it would
    // break the exact comparison of the lists below.
    button.addComponent<PointerRecorder>("disabled", &events).setEnabled(false);

    // Each step starts where the one before left the pointer, so the order matters. The panel
    // covers x 440 to 840 and y 260 to 460, the button x 540 to 740 and y 320 to 400. Being over
    // the button still counts as being inside its parent panel.
    const std::vector<std::pair<Vec2, std::vector<std::string>>> path{
        {kOff, {}},
        {{460, 360}, {"panel enter"}},   // the panel's edge, outside the button
        {{640, 360}, {"button enter"}},  // into the button, still inside the panel
        {{650, 370}, {}},                // moving within the button
        {{460, 300}, {"button exit"}},
        {kOff, {"panel exit"}},
        {{640, 360}, {"panel enter", "button enter"}},  // both at once: parent first
        {kOff, {"button exit", "panel exit"}},          // child first
    };
    for (size_t i = 0; i < path.size(); ++i) {
        SCOPED_TRACE(i);
        // Cleared before every frame, so an enter that fired again while the pointer rests or
        // moves inside would be caught.
        events.clear();
        frame({Act::Free, path[i].first});
        EXPECT_EQ(events, path[i].second);
    }
}

// A window whose mouse has not moved reports the top-left corner; an element there (the
// screen-edge scroll areas) must not take it for a pointer resting on it.
TEST_F(UiCanvasTest, NoPointerHoversAnythingUntilOneHasReportedWhereItIs) {
    std::vector<std::string> events;
    // Contains (0, 0), the position an unset pointer would appear to have.
    engine::GameObject& corner = element("Corner", canvas, {0.0f, 0.0f}, {0, 0}, {100, 100});
    corner.addComponent<engine::UiImage>();
    corner.addComponent<PointerRecorder>("corner", &events);
    // Uses runFrame and not the fixture's frame, which would set the pointer and so make it known.
    for (int i = 0; i < 3; ++i) {
        world.runFrame(testing_support::kDt);
    }
    EXPECT_FALSE(world.input().pointerKnown());
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    frame({Act::Free, {5.0f, 5.0f}});
    EXPECT_EQ(events, std::vector<std::string>{"corner enter"});
}

// [SECTION] Slider, joystick, screen buttons ------------------------------------------------

TEST_F(UiCanvasTest, DraggingASliderMovesItsValueAlongTheTrack) {
    // 400 x 40 at the centre: the knob's radius is 20, so its centre runs from x 460 to 820.
    auto& slider =
        element("Zoom", canvas, kCentre, {0, 0}, {400, 40}).addComponent<engine::UiSlider>();
    slider.minValue = 10.0f;
    slider.maxValue = 20.0f;
    slider.value = 10.0f;
    int changes = 0;
    slider.onValueChanged = [&](float) { ++changes; };

    // This is the left end of the knob's travel and maps to the minimum. The slider already has
    // that value, so onValueChanged does not fire.
    frame({Act::Hold, {460, 360}});
    EXPECT_FLOAT_EQ(slider.value, 10.0f);
    // Halfway along the travel: (640 - 460) / (820 - 460) = 0.5, and 10 + 0.5 * (20 - 10) = 15.
    frame({Act::Hold, {640, 360}});
    EXPECT_FLOAT_EQ(slider.value, 15.0f);
    // knobX is the inverse of the mapping used for dragging, so the knob is drawn under the
    // pointer that placed it.
    EXPECT_FLOAT_EQ(slider.knobX(*engine::uiScreenRect(slider.gameObject())), 640.0f);
    // Once the drag has begun only x counts, and it is limited to the travel: 2000 acts as 820 and
    // gives the maximum.
    frame({Act::Hold, {2000, 50}});  // far off the slider, still dragging it
    EXPECT_FLOAT_EQ(slider.value, 20.0f);
    frame({Act::Free, {2000, 50}});
    // The slider covers y 340 to 380, so this press misses it. Had it been taken, x 640 would have
    // set 15 again.
    frame({Act::Hold, {640, 200}});  // a press elsewhere does not move it
    EXPECT_FLOAT_EQ(slider.value, 20.0f);
    EXPECT_EQ(changes, 2);  // 10 was already the value

    world.beginFrame(kDt);
    // The number is in the slider's own units, not a fraction of the track. The check comes before
    // the end of the frame, so simulate must already have applied it.
    world.input().queueUiAction({"Ui/Zoom", true, 12.0f});
    world.simulate();
    EXPECT_FLOAT_EQ(slider.value, 12.0f);
}

TEST_F(UiCanvasTest, JoystickFollowsTheDragAndCentresOnRelease) {
    // 240 px square in the bottom-left corner: centre (160, 560), ring radius 120, and the
    // knob travels 72 px for full deflection.
    element("Stick", canvas, {0.0f, 1.0f}, {40, -40}, {240, 240})
        .addComponent<engine::UiJoystick>();
    // The stick's bottom-left corner sits 40 in from the window's, at (40, 680), so its centre is
    // 120 right of and above that.
    const Vec2 c{160, 560};
    struct Case {
        Step step;
        Vec2 joystick;
        bool overUi;
    };
    // The steps form one continuous drag. An offset of 36 px gives 36 / 72 = 0.5, and y changes
    // sign because the screen counts downward. The diagonal is far beyond 72 px, so it is cut to
    // length 1, or 0.70711 on each axis. While held, the stick owns the pointer even outside its
    // square.
    const Case cases[] = {
        {{Act::Hold, c}, {0, 0}, true},
        {{Act::Hold, c + Vec2(36, 0)}, {0.5f, 0}, true},
        {{Act::Hold, c + Vec2(0, -36)}, {0, 0.5f}, true},  // up the screen is +y
        {{Act::Hold, c + Vec2(0, 400)}, {0, -1}, true},    // off the stick, still held
        {{Act::Hold, c + Vec2(300, -300)}, {0.70711f, 0.70711f}, true},  // within the unit circle
        {{Act::Free, c + Vec2(300, -300)}, {0, 0}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        frame(cases[i].step);
        EXPECT_NEAR(world.input().joystick().x, cases[i].joystick.x, 1e-4f);
        EXPECT_NEAR(world.input().joystick().y, cases[i].joystick.y, 1e-4f);
        EXPECT_EQ(engine::pointerOverUi(world), cases[i].overUi);
    }

    // Not held, the stick leaves the joystick to other sources, even when dragged across.
    world.input().setJoystick({0.3f, 0.0f});
    // The press starts off the stick, so crossing it and releasing over it must neither drive the
    // joystick nor centre it. The value set above has to survive exactly.
    play({{Act::Hold, kOff}, {Act::Hold, c + Vec2(36, 0)}, {Act::Free, c}});
    EXPECT_EQ(world.input().joystick(), Vec2(0.3f, 0.0f));

    // Gone in the middle of a drag, as at a scene switch: the stick is let go.
    frame({Act::Hold, c + Vec2(36, 0)});
    // The pointer stays down, so no release will ever reach the stick. Without letting go on
    // removal, the input would keep the 0.5 deflection of the last frame.
    world.destroy(*world.find("Ui/Stick"));
    frame({Act::Hold, c + Vec2(36, 0)});
    EXPECT_EQ(world.input().joystick(), Vec2(0.0f));
}

TEST_F(UiCanvasTest, ScreenButtonsHoldTheirInputButtonWhileThePointerHoldsThem) {
    engine::GameObject& a =
        element("A", canvas, {1.0f, 1.0f}, {-40, -40}, {120, 120});  // (1120,560)-(1240,680)
    a.addComponent<engine::UiScreenButton>().button = "A";
    // Sits directly left of A, from (980, 560) to (1100, 680), leaving a 20 px gap, so the pointer
    // at (1040, 620) is over B alone.
    element("B", canvas, {1.0f, 1.0f}, {-180, -40}, {120, 120})
        .addComponent<engine::UiScreenButton>()
        .button = "B";
    const engine::Input& in = world.input();
    struct Case {
        Step step;
        engine::ButtonState a, b;  // held, pressed, released
    };
    // pressed and released last for one frame, while held lasts as long as the pointer does. The
    // pointer belongs to the button it went down on, so sliding onto B neither presses B nor frees
    // A. A tap within a frame sets both edges and leaves held false.
    const Case cases[] = {
        {{Act::Hold, {1180, 620}}, {true, true, false}, {false, false, false}},
        {{Act::Hold, {1180, 620}}, {true, false, false}, {false, false, false}},
        {{Act::Hold, {1040, 620}},
         {true, false, false},
         {false, false, false}},  // slid onto B: A stays held
        {{Act::Free, {1040, 620}}, {false, false, true}, {false, false, false}},
        {{Act::Tap, {1040, 620}}, {false, false, false}, {false, true, true}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        frame(cases[i].step);
        // Both buttons are checked after every step, so a press that leaks to the other one is
        // noticed.
        for (auto [name, want] : {std::pair{"A", cases[i].a}, std::pair{"B", cases[i].b}}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(in.screenButton(name).held, want.held);
            EXPECT_EQ(in.screenButton(name).pressed, want.pressed);
            EXPECT_EQ(in.screenButton(name).released, want.released);
        }
    }

    frame({Act::Hold, {1180, 620}});
    // The pointer is still down in the next frame. Hiding the button must also produce the
    // released edge, or code waiting for it would treat A as held.
    a.setActive(false);  // hidden while held: let go
    frame({Act::Hold, {1180, 620}});
    EXPECT_FALSE(in.screenButton("A").held);
    EXPECT_TRUE(in.screenButton("A").released);
}

}  // namespace

namespace {

// Two thumbs on a phone: the stick keeps the finger that grabbed it and each screen button
// the finger that pressed it, whatever the other fingers do.
TEST_F(UiCanvasTest, EachFingerWorksTheControlItWentDownOn) {
    element("Stick", canvas, {0.0f, 1.0f}, {40, -40}, {240, 240})
        .addComponent<engine::UiJoystick>();  // centre (160, 560), 72 px of travel
    element("A", canvas, {1.0f, 1.0f}, {-40, -40}, {120, 120})
        .addComponent<engine::UiScreenButton>()
        .button = "A";  // centre (1180, 620)
    const Vec2 stick{160, 560};
    const Vec2 a{1180, 620};
    const engine::Input& in = world.input();
    struct Finger {
        int id;
        Vec2 at;
        bool down;
    };
    struct Case {
        const char* what;
        std::vector<Finger> fingers;
        Vec2 joystick;
        bool aHeld;
    };
    const Case cases[] = {
        {"finger 1 takes the stick", {{1, stick + Vec2(0, -72), true}}, {0, 1}, false},
        {"finger 2 presses A", {{1, stick + Vec2(0, -72), true}, {2, a, true}}, {0, 1}, true},
        {"finger 2 slides onto the stick", {{2, stick + Vec2(72, 0), true}}, {0, 1}, true},
        {"finger 1 moves the stick", {{1, stick + Vec2(-36, 0), true}}, {-0.5f, 0}, true},
        {"finger 2 lifts", {{2, stick + Vec2(72, 0), false}}, {-0.5f, 0}, false},
        {"finger 3 comes down on the held stick", {{3, stick, true}}, {-0.5f, 0}, false},
        {"finger 1 lifts", {{1, stick + Vec2(-36, 0), false}}, {0, 0}, false},
        {"finger 3, still down, never took it", {{3, stick + Vec2(72, 0), true}}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.beginFrame(kDt);
        for (const Finger& f : c.fingers) {
            world.input().setPointer(f.id, f.at, f.down);
        }
        world.simulate();
        world.endFrame();
        EXPECT_NEAR(in.joystick().x, c.joystick.x, 1e-4f);
        EXPECT_NEAR(in.joystick().y, c.joystick.y, 1e-4f);
        EXPECT_EQ(in.screenButton("A").held, c.aHeld);
    }
}

// A button held by one finger is drawn pressed while that finger is over it, even while
// another finger, written later, rests elsewhere; a finger's tap on no element is a press
// in the world, as the mouse's is.
TEST_F(UiCanvasTest, AHeldButtonFollowsItsOwnFingerAndTapsOffTheUiPressTheWorld) {
    auto& b = element("Go", canvas, kCentre, {0, 0}, {200, 80}).addComponent<engine::UiButton>();
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    world.input().worldPressButton = "Shoot";
    world.beginFrame(kDt);
    world.input().setPointer(1, {640, 360}, true);
    world.input().setPointer(2, {100, 100}, true);  // off every element
    world.simulate();
    EXPECT_TRUE(world.input().getButtonDown("Shoot"));
    EXPECT_TRUE(b.showsPressed());
    EXPECT_FALSE(b.hovered()) << "hover follows the pointer written last";
    world.endFrame();
    world.beginFrame(kDt);
    world.input().setPointer(1, {640, 360}, false);
    world.simulate();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(world.input().getButtonDown("Shoot")) << "finger 2 stays down: no new press";
}

// A pad works a panel with a focus group: the d-pad walks its buttons by where they stand,
// A presses the one in focus and B the way back; meanwhile A, B and the d-pad are the
// panel's, and once it hides they are the game's again. The ring shows only while the pad
// is in use, and nothing is made for it before.
TEST_F(UiCanvasTest, APadWalksAPanelsButtonsByTheFocusAndTheRingFollows) {
    engine::GameObject& panel = element("Panel", canvas, kCentre, {0, 0}, {600, 400});
    auto& group = panel.addComponent<engine::UiFocusGroup>();
    std::vector<std::string> pressed;
    auto button = [&](const char* name, Vec2 at) -> engine::UiButton& {
        auto& b = element(name, panel, kCentre, at, {120, 60}).addComponent<engine::UiButton>();
        b.onClick = [&pressed, name] { pressed.push_back(name); };
        return b;
    };
    // Two columns of two, and Back under them in the middle.
    button("TopLeft", {-100, -100});
    engine::UiButton& topRight = button("TopRight", {100, -100});
    button("BottomLeft", {-100, 0});
    button("BottomRight", {100, 0});
    group.back = engine::Handle<engine::UiButton>(&button("Back", {0, 120}));
    const std::size_t objectsBefore = world.objectCount();
    auto padFrame = [&](const char* pad) {
        world.beginFrame(kDt);
        world.input().setDeviceInUse(engine::Input::Device::Pad);
        if (pad != nullptr) {
            world.input().setPadButton(pad, true);
        }
        world.simulate();
        world.endFrame();
        world.beginFrame(kDt);
        if (pad != nullptr) {
            world.input().setPadButton(pad, false);
        }
        world.simulate();
        world.endFrame();
    };
    auto focused = [&] {
        return group.focused() != nullptr ? group.focused()->gameObject().name() : "";
    };
    EXPECT_EQ(group.focused(), nullptr) << "no focus before the pad is used";
    struct Case {
        const char* pad;
        const char* focus;
    };
    const Case moves[] = {
        {nullptr, "TopLeft"},        {"DPadRight", "TopRight"},  {"DPadRight", "TopRight"},
        {"DPadDown", "BottomRight"}, {"DPadDown", "Back"},       {"DPadDown", "Back"},
        {"DPadUp", "BottomLeft"},    {"DPadLeft", "BottomLeft"}, {"DPadUp", "TopLeft"},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(c.pad != nullptr ? c.pad : "first");
        padFrame(c.pad);
        EXPECT_EQ(focused(), c.focus);
    }
    EXPECT_TRUE(pressed.empty());
    padFrame("A");
    padFrame("B");
    EXPECT_EQ(pressed, (std::vector<std::string>{"TopLeft", "Back"}));
    EXPECT_EQ(world.input().getButtonDown("Shoot"), false);

    const engine::GameObject* ring = world.find("Ui/Panel/TopLeft/FocusRing");
    ASSERT_NE(ring, nullptr) << "the ring hangs on the focused button";
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(world.objectCount(), objectsBefore + 5) << "the ring and its four bars";
    padFrame("DPadRight");
    EXPECT_EQ(ring->transform().parent(), &topRight.transform()) << "and moves with the focus";
    world.input().setDeviceInUse(engine::Input::Device::Keyboard);
    world.runFrame(kDt);
    EXPECT_FALSE(ring->activeSelf()) << "the keyboard in use hides it";

    // Hidden, the panel gives the pad back: A fires again.
    panel.setActive(false);
    world.beginFrame(kDt);
    world.input().setDeviceInUse(engine::Input::Device::Pad);
    world.input().setPadButton("A", true);
    world.simulate();
    EXPECT_TRUE(world.input().getButtonDown("Shoot"));
}

// Reads the A button the way a squad member's controller does: in its update.
class FireButtonReader : public engine::Component {
public:
    int pressesSeen = 0;

protected:
    void update() override { pressesSeen += world().input().screenButton("A").pressed ? 1 : 0; }
};

TEST_F(UiCanvasTest, AScreenButtonPressIsSeenByThatFramesUpdates) {
    element("A", canvas, {1.0f, 1.0f}, {-40, -40}, {120, 120})
        .addComponent<engine::UiScreenButton>()
        .button = "A";
    auto& reader = world.createObject("member").addComponent<FireButtonReader>();
    // A frame with the pointer free and away from the button, so that the following one has a real
    // press edge.
    frame({Act::Free, {0, 0}});
    frame({Act::Hold, {1180, 620}});
    frame({Act::Hold, {1180, 620}});
    frame({Act::Free, {1180, 620}});
    // One means the press reached an update, and that the second held frame and the release were
    // not counted as further presses.
    EXPECT_EQ(reader.pressesSeen, 1);
}

}  // namespace
