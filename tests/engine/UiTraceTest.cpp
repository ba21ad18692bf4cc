// The trace's "texts": what the UI shows in a frame, by the path a script names it by.

#include <gtest/gtest.h>

#include <string>

#include "engine/Ui.h"
#include "engine/UiTrace.h"
#include "engine/World.h"

namespace {

// Builds one world with a live canvas, a switched-off canvas and an object on no canvas, runs a
// single frame, and compares everything visibleUiTexts returns with a literal. Each object that
// must stay out differs from a listed one by one condition. Parts are then switched off and the
// call is repeated without another frame, so it has to read the current state.
TEST(UiTrace, ListsTheVisibleNonEmptyTextsAndLabelsByPathInDrawingOrder) {
    engine::World world;
    engine::GameObject& hud = world.createObject("Hud");
    hud.addComponent<engine::UiCanvas>();
    auto text = [&](const std::string& name, engine::GameObject& parent,
                    const std::string& shown) -> engine::UiText& {
        // The component comes back by reference, so a caller can go on to change it, as the
        // disabled text below does.
        auto& t = world.createObject(name, &parent.transform()).addComponent<engine::UiText>();
        t.text = shown;
        return t;
    };
    text("Tip", hud, "Crouch with C\nto pass");
    engine::GameObject& panel = world.createObject("Panel", &hud.transform());
    auto& retry = world.createObject("Retry", &panel.transform()).addComponent<engine::UiButton>();
    retry.label = "Retry";
    text("Badge", retry.gameObject(), "R");
    // A label and a text on one object show both.
    engine::GameObject& both = world.createObject("Both", &panel.transform());
    both.addComponent<engine::UiButton>().label = "Go";
    both.addComponent<engine::UiText>().text = "now";
    text("Empty", panel, "");
    text("Off", panel, "disabled").setEnabled(false);
    world.createObject("Blank", &panel.transform()).addComponent<engine::UiButton>();
    engine::GameObject& hidden = world.createObject("Hidden", &hud.transform());
    text("Inside", hidden, "under a hidden parent");
    hidden.setActive(false);
    // Two objects of one path: the first, as World::find would take.
    text("Twin", hud, "first");
    text("Twin", hud, "second");

    engine::GameObject& menu = world.createObject("Menu");
    menu.addComponent<engine::UiCanvas>().setEnabled(false);
    text("Title", menu, "on a canvas that is off");
    text("Loose", world.createObject("World"), "on no canvas");

    world.runFrame(1.0 / 60.0);
    // An ordered_json keeps its keys in insertion order and compares them in that order, so a
    // right set of texts in the wrong order fails too.
    const nlohmann::ordered_json want = {{"Hud/Tip", "Crouch with C\nto pass"},
                                         {"Hud/Panel/Retry", "Retry"},
                                         {"Hud/Panel/Retry/Badge", "R"},
                                         {"Hud/Panel/Both", "Go\nnow"},
                                         {"Hud/Twin", "first"}};
    EXPECT_EQ(engine::visibleUiTexts(world), want);

    panel.setActive(false);
    // The panel takes Retry, Badge and Both with it, which leaves Hud/Tip and Hud/Twin.
    EXPECT_EQ(engine::visibleUiTexts(world).size(), 2u);
    hud.getComponent<engine::UiCanvas>()->setEnabled(false);
    // Nothing to show gives an empty object, which is not equal to a null value.
    EXPECT_EQ(engine::visibleUiTexts(world), nlohmann::ordered_json::object());
}

}  // namespace
