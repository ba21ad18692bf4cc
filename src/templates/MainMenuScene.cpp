#include <array>
#include <string>

#include "engine/Ui.h"
#include "engine/World.h"
#include "templates/GameScenes.h"
#include "ui/MainMenoController.h"

namespace templates {

void buildMainMenuScene(engine::World& world) {
    engine::GameObject& menu = world.createObject("MainMenu");
    auto& controller = menu.addComponent<ui::MainMenoController>();

    engine::GameObject& title = world.createObject("Title", &menu.transform());
    auto& titleText = title.addComponent<engine::UiText>();
    titleText.text = "Lowlight";
    titleText.fontSize = 64.0f;

    using Load = void (ui::MainMenoController::*)();
    const std::array<Load, 7> levels{
        &ui::MainMenoController::OnLoadLevel0, &ui::MainMenoController::OnLoadLevel1,
        &ui::MainMenoController::OnLoadLevel2, &ui::MainMenoController::OnLoadLevel3,
        &ui::MainMenoController::OnLoadLevel4, &ui::MainMenoController::OnLoadLevel5,
        &ui::MainMenoController::OnLoadLevel6};
    engine::Handle<ui::MainMenoController> target(&controller);
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string label = "Level " + std::to_string(i);
        engine::GameObject& b = world.createObject(label, &menu.transform());
        auto& button = b.addComponent<engine::UiButton>();
        button.label = label;
        button.onClick = [target, load = levels[i]] {
            if (target) {
                (target.get()->*load)();
            }
        };
    }

    engine::GameObject& quit = world.createObject("Quit", &menu.transform());
    auto& quitButton = quit.addComponent<engine::UiButton>();
    quitButton.label = "Quit";
    quitButton.onClick = [&world] { world.application().quit(); };
}

}  // namespace templates
