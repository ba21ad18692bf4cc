/*
 * Shows the current player's weapon and its remaining rounds on the screen. start() collects each
 * slot's filled image and the colours set so far, which onGui() then relies on. Each onGui() pass
 * during a started game picks the icon of the weapon in hand, but touches slots, number and
 * colours only when the count or the weapon differs from the last pass. showEmpty() then swaps in
 * the empty colours or puts the remembered ones back.
 */
#include "ui/BulletUi.h"

#include <algorithm>
#include <string>

#include "characters/Player.h"
#include "characters/WeaponTable.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/InGameManager.h"

namespace ui {

namespace {

using characters::WeaponPanelLook;

void show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

engine::UiImage* imageOf(const engine::Handle<engine::GameObject>& icon) {
    return icon ? icon->getComponent<engine::UiImage>() : nullptr;
}

}  // namespace

void BulletUi::start() {
    bulletUiList.clear();
    // With -1 remembered, even bare hands, whose count is 1, differ on the first drawing pass of
    // onGui(), so the panel is set up once.
    currentBulletCount = -1;
    currentBulletWeapon = characters::WeaponType::None;
    // Runs before the early return below, so the tints are known even without a slot list.
    rememberColors();
    if (!bulletListTransform) {
        engine::debugLog("BulletUi: no bulletListTransform");
        return;
    }
    for (const engine::Transform* slot : bulletListTransform->transform().children()) {
        const engine::Transform* frame = slot->getChild(0);
        const engine::Transform* filled = frame != nullptr ? frame->getChild(0) : nullptr;
        if (filled == nullptr) {
            engine::debugLog("BulletUi: slot " + slot->gameObject().name() +
                             " has no filled image");
            // An empty handle keeps the list index equal to the slot index; show() skips it.
            bulletUiList.emplace_back();
            continue;
        }
        bulletUiList.emplace_back(&filled->gameObject());
    }
}

void BulletUi::rememberColors() {
    iconColors_.clear();
    for (const characters::WeaponInfo& each : characters::weaponTable()) {
        const engine::UiImage* image = imageOf(this->*each.panel.icon);
        // White stands in for a missing image, keeping the index in step with the table's rows.
        iconColors_.push_back(image != nullptr ? image->color : engine::Vec4(1.0f));
    }
    if (text) {
        textColor_ = text->color;
    }
}

// Only the weapon in hand can be spent; every other icon keeps its own tint.
void BulletUi::showEmpty(const characters::WeaponInfo& weapon, bool empty) {
    const auto& table = characters::weaponTable();
    for (size_t i = 0; i < table.size() && i < iconColors_.size(); ++i) {
        if (engine::UiImage* image = imageOf(this->*table[i].panel.icon)) {
            image->color = empty && table[i].type == weapon.type ? emptyColor : iconColors_[i];
        }
    }
    if (text) {
        text->color = empty ? emptyColor : textColor_;
        text->text = empty ? emptyText : std::to_string(currentBulletCount);
    }
}

void BulletUi::onGui() {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const engine::Handle<characters::Player> player = hub->currentPlayer();
    if (!hub->gameStarted() || !player) {
        return;
    }
    const characters::WeaponInfo& weapon = characters::weaponInfo(player->currentWeapon);
    for (const characters::WeaponInfo& each : characters::weaponTable()) {
        show(this->*each.panel.icon, each.type == weapon.type);
    }
    const WeaponPanelLook& look = weapon.panel;

    // The weapon matters as well as the count: bare hands after one grenade both count 1,
    // yet the grenade's slots and number must go.
    const int count = player->CurrentWeaponBulletCount();
    if (count == currentBulletCount && weapon.type == currentBulletWeapon) {
        return;
    }
    currentBulletCount = count;
    currentBulletWeapon = weapon.type;
    if (bulletListTransform) {
        const engine::Transform& slots = bulletListTransform->transform();
        for (int i = 0; i < slots.childCount(); ++i) {
            slots.getChild(i)->gameObject().setActive(i < look.slotsShown);
        }
    }
    // Stops at the list's end when the screen has fewer slots than the weapon has images.
    const int images = std::min(look.filledImages, static_cast<int>(bulletUiList.size()));
    for (int i = 0; i < images; ++i) {
        // A rifle with 7 rounds lights images 0 to 3, as 0, 2, 4 and 6 are below 7, so an odd last
        // round still shows.
        show(bulletUiList[static_cast<size_t>(i)], i * look.roundsPerImage < count);
    }
    if (text) {
        text->gameObject().setActive(look.showsCount);
    }
    // The rows with cap 0, None and Knife, never count as empty. currentBulletCount must be
    // updated before this call, as showEmpty() prints it.
    showEmpty(weapon, weapon.cap > 0 && count <= 0);
}

}  // namespace ui
