#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Ui.h"
#include "engine/UiFocusGroup.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "game/TrainingLevels.h"
#include "guards/EvilGard.h"
#include "templates/GameScenes.h"
#include "templates/LevelTemplates.h"
#include "templates/OptionsPanel.h"
#include "templates/TemplateParts.h"
#include "ui/MainMenoController.h"
#include "ui/OptionsMenu.h"

namespace templates {
namespace {

// Everything hangs on the screen's centre, in reference pixels (1280 x 720).
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kPanelSize{640.0f, 620.0f};
constexpr engine::Vec4 kPanelColor{0.04f, 0.05f, 0.07f, 0.86f};
constexpr float kPanelRadius = 22.0f;
constexpr engine::Vec2 kButtonSize{280.0f, 76.0f};
constexpr float kColumnX = 150.0f;  // either side of the centre
constexpr float kFirstRowY = -128.0f;
constexpr float kRowStep = 92.0f;
constexpr engine::Vec4 kQuitColor{0.30f, 0.14f, 0.14f, 0.96f};
constexpr engine::Vec4 kQuitHoverColor{0.45f, 0.20f, 0.19f, 1.0f};
// A won level's button carries a green tag in its top right corner.
constexpr engine::Vec2 kWonSize{72.0f, 28.0f};
constexpr engine::Vec4 kWonColor{0.24f, 0.62f, 0.30f, 1.0f};
constexpr engine::Vec4 kWonTextColor{0.96f, 1.0f, 0.96f, 1.0f};

engine::GameObject& element(engine::World& world, const std::string& name,
                            engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size) {
    return uiElement(world, name, parent, kCentre, position, size);
}

// Levels fill a two-column grid row by row, the prototype takes the cell after the last
// level, and Options and Quit the row below.
engine::Vec2 gridCell(int index) {
    const int row = index / 2;
    return {index % 2 == 0 ? -kColumnX : kColumnX, kFirstRowY + static_cast<float>(row) * kRowStep};
}

// Guards of three colours either side of the menu panel, some at ease and some on the
// alert with their rifles raised: they only animate and show their weapons.
struct MenuGuard {
    engine::Vec3 feet;
    float yaw;
    guards::LaserSoldiersColor color;
    bool alerted;
};
constexpr std::array<MenuGuard, 6> kMenuGuards{{
    {{-3.7f, 0.0f, 4.0f}, 160.0f, guards::LaserSoldiersColor::Green, false},
    {{-5.3f, 0.0f, 4.6f}, 100.0f, guards::LaserSoldiersColor::Orange, true},
    {{-4.9f, 0.0f, 6.6f}, 200.0f, guards::LaserSoldiersColor::White, false},
    {{3.7f, 0.0f, 4.0f}, 200.0f, guards::LaserSoldiersColor::Blue, false},
    {{5.3f, 0.0f, 4.6f}, 260.0f, guards::LaserSoldiersColor::Yellow, true},
    {{4.9f, 0.0f, 6.6f}, 160.0f, guards::LaserSoldiersColor::Pink, false},
}};

void addMenuGuards(engine::World& world) {
    engine::GameObject& view = world.createObject("MenuCamera");
    view.transform().setPosition({0.0f, 1.5f, -2.0f});
    view.transform().lookAt({0.0f, 1.1f, 5.0f});
    auto& camera = view.addComponent<engine::Camera>();
    camera.clearColor = {0.03f, 0.035f, 0.05f, 1.0f};
    camera.fogColor = camera.clearColor;
    camera.fogStart = 6.0f;
    camera.fogEnd = 16.0f;
    for (const MenuGuard& m : kMenuGuards) {
        const engine::Template decoration("MenuGuard", [&m](engine::GameObject& root) {
            guardTemplate().build(root);
            auto& guard = *root.getComponent<guards::EvilGard>();
            guard.displayMainMenu = true;
            guard.soldiersColor = m.color;
            guard.isAlerted = m.alerted;
        });
        engine::GameObject& o = world.instantiate(
            decoration, m.feet, engine::eulerToQuat({0.0f, m.yaw, 0.0f}), nullptr, true);
        // Dressed and posed at once, so that the first frame shows them as they stand.
        auto& guard = *o.getComponent<guards::EvilGard>();
        guard.AddSoldierColorMaterialV2();
        guard.doWeopenDisplay();
        guard.doAnimation();
    }
}

// The tag lets the pointer through to its button, and shows once the controller has read
// the levels won.
engine::GameObject& wonMark(engine::World& world, engine::GameObject& button) {
    engine::GameObject& mark =
        uiElement(world, "Won", button, {1.0f, 0.0f}, {-6.0f, 6.0f}, kWonSize);
    auto& tag = mark.addComponent<engine::UiImage>();
    tag.color = kWonColor;
    tag.cornerRadius = 8.0f;
    tag.blocksPointer = false;
    engine::GameObject& label = uiElement(world, "Text", mark, kCentre, {0.0f, 0.0f}, kWonSize);
    auto& text = label.addComponent<engine::UiText>();
    text.text = "Won";
    text.fontSize = 20.0f;
    text.color = kWonTextColor;
    mark.setActive(false);
    return mark;
}

}  // namespace

// The buttons are direct children of the canvas, so their paths stay "MainMenu/Level 3":
// the panel behind them is their sibling, drawn first.
void buildMainMenuScene(engine::World& world) {
    engine::GameObject& menu = world.createObject("MainMenu");
    menu.addComponent<engine::UiCanvas>();
    auto& controller = menu.addComponent<ui::MainMenoController>();
    // The pad: the d-pad walks the buttons from Level 0, A presses the one in focus.
    menu.addComponent<engine::UiFocusGroup>();

    auto& panel =
        element(world, "Panel", menu, {0.0f, 0.0f}, kPanelSize).addComponent<engine::UiImage>();
    panel.color = kPanelColor;
    panel.cornerRadius = kPanelRadius;

    auto& title = element(world, "Title", menu, {0.0f, -236.0f}, {600.0f, 100.0f})
                      .addComponent<engine::UiText>();
    title.text = "Lowlight";
    title.fontSize = 72.0f;

    constexpr int kLevels = game::kTrainingLevelCount;
    for (int i = 0; i < kLevels; ++i) {
        const std::string label = "Level " + std::to_string(i);
        engine::GameObject& o = element(world, label, menu, gridCell(i), kButtonSize);
        auto& button = o.addComponent<engine::UiButton>();
        button.label = label;
        button.bind(controller, "OnLoadLevel" + std::to_string(i));
        controller.wonMarks[static_cast<size_t>(i)] =
            engine::Handle<engine::GameObject>(&wonMark(world, o));
    }

    auto& prototype = element(world, "Prototype", menu, gridCell(kLevels), kButtonSize)
                          .addComponent<engine::UiButton>();
    prototype.label = "Prototype";
    prototype.onClick = [&world] { game::InGameManager::GetInstance(world)->loadPrototype(); };

    // Options and Quit share the row below the grid.
    auto& optionsButton = element(world, "Options", menu, gridCell(kLevels + 1), kButtonSize)
                              .addComponent<engine::UiButton>();
    optionsButton.label = "Options";

    auto& quit = element(world, "Quit", menu, gridCell(kLevels + 2), kButtonSize)
                     .addComponent<engine::UiButton>();
    quit.label = "Quit";
    quit.color = kQuitColor;
    quit.hoverColor = kQuitHoverColor;
    quit.onClick = [&world] { world.application().quit(); };
    // Built last, so that it lies over the menu's buttons while it is open.
    optionsButton.bind(buildOptionsPanel(menu), "Open");

    // The calm theme plays while the menu is up.
    auto& music =
        world.createObject("Music", &menu.transform()).addComponent<engine::AudioSource>();
    music.clip = "audio/theme_main.wav";
    music.loop = true;
    music.volume = 0.6f;
    music.group = engine::AudioGroup::Music;
    music.playOnAwake = true;

    addMenuGuards(world);
}

}  // namespace templates
