#include "ui/BulletUi.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "characters/Player.h"
#include "characters/WeaponType.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UiText.h"
#include "game/InGameManager.h"

namespace ui {

namespace {

using characters::WeaponType;

/// How the panel shows one weapon.
struct WeaponLook {
    WeaponType weapon;
    engine::Handle<engine::GameObject> BulletUi::*icon;
    int slotsShown;      ///< the first this many slots are shown
    int filledImages;    ///< images 0 .. filledImages - 1 follow the count; 0 leaves them
    int roundsPerImage;  ///< rounds one filled image stands for
    bool showsCount;
};

constexpr int kAllSlots = INT_MAX;

constexpr std::array<WeaponLook, 5> kWeaponLooks{{
    {WeaponType::None, &BulletUi::fistIcon, 0, 0, 1, false},
    {WeaponType::Knife, &BulletUi::knifeIcon, 0, 0, 1, false},
    {WeaponType::SleepGun, &BulletUi::gunIcon, 8, 8, 1, true},
    {WeaponType::Rifle, &BulletUi::rifleIcon, kAllSlots, 15, 2, true},
    {WeaponType::SmokeGrenad, &BulletUi::grenadIcon, 4, 4, 1, true},
}};

const WeaponLook* lookOf(WeaponType weapon) {
    for (const WeaponLook& look : kWeaponLooks) {
        if (look.weapon == weapon) {
            return &look;
        }
    }
    return nullptr;
}

void show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

}  // namespace

void BulletUi::start() {
    bulletUiList.clear();
    currentBulletCount = -1;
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
            bulletUiList.emplace_back();
            continue;
        }
        bulletUiList.emplace_back(&filled->gameObject());
    }
}

void BulletUi::onGui() {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const engine::Handle<characters::Player> player = hub->currentPlayer();
    if (!hub->gameStarted() || !player) {
        return;
    }
    const WeaponLook* look = lookOf(player->currentWeapon);
    if (look == nullptr) {
        return;
    }
    for (const WeaponLook& each : kWeaponLooks) {
        show(this->*each.icon, each.weapon == look->weapon);
    }

    const int count = player->CurrentWeaponBulletCount();
    if (count == currentBulletCount) {
        return;
    }
    currentBulletCount = count;
    if (bulletListTransform) {
        const engine::Transform& slots = bulletListTransform->transform();
        for (int i = 0; i < slots.childCount(); ++i) {
            slots.getChild(i)->gameObject().setActive(i < look->slotsShown);
        }
    }
    const int images = std::min(look->filledImages, static_cast<int>(bulletUiList.size()));
    for (int i = 0; i < images; ++i) {
        show(bulletUiList[static_cast<size_t>(i)], i * look->roundsPerImage < count);
    }
    if (text) {
        text->gameObject().setActive(look->showsCount);
        text->text = std::to_string(currentBulletCount);
    }
}

}  // namespace ui
