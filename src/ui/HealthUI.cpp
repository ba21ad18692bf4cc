/*
 * Shows the current member's health as a fraction on the slider: health 45 gives 0.45.
 */
#include "ui/HealthUI.h"

#include "characters/Player.h"
#include "engine/UiSlider.h"
#include "game/InGameManager.h"

namespace ui {

namespace {
constexpr float kFullHealth = 100.0f;
}  // namespace

void HealthUI::start() {
    healthBar = getComponent<engine::UiSlider>();
}

void HealthUI::onGui() {
    const engine::Handle<characters::Player> player =
        game::InGameManager::GetInstance(world())->currentPlayer();
    // With no current member the bar keeps its last value.
    if (player && healthBar) {
        healthBar->value = player->health / kFullHealth;
    }
}

}  // namespace ui
