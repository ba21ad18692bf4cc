#include <string>

#include "engine/Ui.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "templates/GameScenes.h"

namespace templates {
namespace {

// Reference pixels (1280 x 720); anchors are fractions of the screen, y down.
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kBottomLeft{0.0f, 1.0f};
constexpr engine::Vec2 kBottomRight{1.0f, 1.0f};
constexpr engine::Vec4 kPanelColor{0.04f, 0.05f, 0.07f, 0.86f};
constexpr float kPanelRadius = 22.0f;
constexpr engine::Vec4 kNoteColor{0.78f, 0.80f, 0.84f, 1.0f};
constexpr engine::Vec2 kBackSize{340.0f, 76.0f};
// The touch controls sit where thumbs rest: the stick bottom left, A and B bottom right
// with B up and in from A, as on a pad.
constexpr float kEdgeMargin = 48.0f;
constexpr engine::Vec2 kJoystickSize{240.0f, 240.0f};
constexpr engine::Vec2 kButtonASize{128.0f, 128.0f};
constexpr engine::Vec2 kButtonBSize{104.0f, 104.0f};

engine::GameObject& element(engine::World& world, const std::string& name,
                            engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size) {
    engine::GameObject& o = world.createObject(name, &parent.transform());
    o.addComponent<engine::UiRect>().anchorAt(anchor, position, size);
    return o;
}

engine::GameObject& canvas(engine::World& world, const std::string& name) {
    engine::GameObject& root = world.createObject(name);
    root.addComponent<engine::UiCanvas>();
    return root;
}

void panel(engine::World& world, engine::GameObject& root, engine::Vec2 size) {
    auto& image =
        element(world, "Panel", root, kCentre, {0.0f, 0.0f}, size).addComponent<engine::UiImage>();
    image.color = kPanelColor;
    image.cornerRadius = kPanelRadius;
}

engine::UiText& text(engine::World& world, engine::GameObject& root, const std::string& name,
                     float y, const std::string& line, float fontSize) {
    auto& t = element(world, name, root, kCentre, {0.0f, y}, {580.0f, fontSize * 1.5f})
                  .addComponent<engine::UiText>();
    t.text = line;
    t.fontSize = fontSize;
    return t;
}

void backToMenu(engine::World& world, engine::GameObject& root, float y) {
    auto& button = element(world, "Back", root, kCentre, {0.0f, y}, kBackSize)
                       .addComponent<engine::UiButton>();
    button.label = "Back to menu";
    button.onClick = [] { game::InGameManager::GetInstance()->LoadMainMenue(); };
}

void touchControls(engine::World& world, engine::GameObject& root) {
    element(world, "Joystick", root, kBottomLeft, {kEdgeMargin, -kEdgeMargin}, kJoystickSize)
        .addComponent<engine::UiJoystick>();
    auto& a = element(world, "A", root, kBottomRight, {-kEdgeMargin, -kEdgeMargin}, kButtonASize)
                  .addComponent<engine::UiScreenButton>();
    a.button = "A";
    auto& b = element(world, "B", root, kBottomRight,
                      {-kEdgeMargin - 150.0f, -kEdgeMargin - 110.0f}, kButtonBSize)
                  .addComponent<engine::UiScreenButton>();
    b.button = "B";
    b.fontSize = 34.0f;
}

}  // namespace

// The level is not built yet: the scene says which level was asked for, leads back, and
// shows the touch controls so they can be tried.
void buildLevelScene(engine::World& world) {
    engine::GameObject& root = canvas(world, "Level");
    game::InGameManager* hub = game::InGameManager::GetInstance();
    panel(world, root, {620.0f, 300.0f});
    text(world, root, "Title", -84.0f, "Level " + std::to_string(hub->trainingLevelIndex), 56.0f);
    text(world, root, "Note", -12.0f, "This level cannot be played yet.", 26.0f).color = kNoteColor;
    backToMenu(world, root, 78.0f);
    touchControls(world, root);
}

void buildPlanningScene(engine::World& world) {
    engine::GameObject& root = canvas(world, "Planning");
    panel(world, root, {620.0f, 240.0f});
    text(world, root, "Title", -50.0f, "Planning prototype", 44.0f);
    backToMenu(world, root, 50.0f);
}

}  // namespace templates
