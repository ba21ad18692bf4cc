// Keys that move a slider while held: the pad's right stick zooms the level's camera.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "ui/SliderKeys.h"

namespace {

using testing_support::kDt;

// Held, the right stick's up (bound to "ZoomIn") takes the value down through the whole
// range in 1.5 s and stops at the end; its down takes it back up; both at once cancel.
TEST(SliderKeys, AHeldKeyMovesTheSliderThroughItsRangeInItsTime) {
    engine::World world;
    engine::GameObject& canvas = world.createObject("Ui");
    canvas.addComponent<engine::UiCanvas>();
    auto& slider = world.createObject("Zoom", &canvas.transform()).addComponent<engine::UiSlider>();
    slider.minValue = 2.0f;
    slider.maxValue = 8.0f;
    slider.value = 8.0f;
    float changed = 0.0f;
    slider.onValueChanged = [&](float v) { changed = v; };
    auto& keys = slider.gameObject().addComponent<ui::SliderKeys>();
    keys.slider = engine::Handle<engine::UiSlider>(&slider);
    keys.lowerKey = "ZoomIn";
    keys.raiseKey = "ZoomOut";
    world.runFrame(kDt);  // started
    auto hold = [&](int frames, bool up, bool down) {
        for (int i = 0; i < frames; ++i) {
            world.beginFrame(kDt);
            world.input().setPadButton("RightStickUp", up);
            world.input().setPadButton("RightStickDown", down);
            world.simulate();
            world.endFrame();
        }
    };
    hold(45, true, false);  // 0.75 s: half the way
    EXPECT_NEAR(slider.value, 5.0f, 1e-3f);
    EXPECT_NEAR(changed, 5.0f, 1e-3f) << "as a drag would, its handler runs";
    hold(60, true, false);
    EXPECT_FLOAT_EQ(slider.value, 2.0f) << "held on, it stops at its end";
    hold(30, true, true);
    EXPECT_FLOAT_EQ(slider.value, 2.0f);
    hold(15, false, true);
    EXPECT_NEAR(slider.value, 3.0f, 1e-3f);
}

}  // namespace
