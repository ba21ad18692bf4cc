#pragma once
// The weapon and ammunition panel: the current member's weapon as an icon, its ammunition
// as a row of slots (filled or empty) and as a number.

#include <string>
#include <vector>

#include "characters/WeaponType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UiText;
}  // namespace engine
namespace characters {
struct WeaponInfo;
}  // namespace characters

namespace ui {

/// Refreshes in every GUI pass while the level runs and there is a current member. The
/// icons are set every pass; the slots, the filled images and the number when the weapon in
/// hand or its count changes, so a switch between two weapons of the same count (the knife
/// and one smoke grenade, say) still shows the new weapon's slots and number.
///
/// Per weapon: bare hands and the knife show no slot and hide the number (their count is
/// 1); the sleep gun shows the first 8 slots, one dart each; the smoke grenade the first
/// 4, one grenade each; the rifle every slot, one filled image standing for two bullets.
///
/// A weapon that takes ammunition and has none left reads as empty: its icon and the
/// number are drawn in `emptyColor`, and the number says `emptyText` instead of 0, so a
/// cycle that lands on a spent rifle says so at a glance.
class BulletUi : public engine::Component {
public:
    /// Holder of the ammunition slots, at least 15; each child is a slot, and the first
    /// child of a slot's first child is its filled image (slot / frame / filled).
    /// Designer-set.
    engine::Handle<engine::GameObject> bulletListTransform;
    /// The filled images of the slots, in child order; built before the first frame. A slot
    /// without that grandchild holds an empty handle, so indices stay those of the slots.
    std::vector<engine::Handle<engine::GameObject>> bulletUiList;
    /// The count last shown; -1 before the first refresh.
    int currentBulletCount = -1;
    /// The weapon whose slots and number were last shown.
    characters::WeaponType currentBulletWeapon = characters::WeaponType::None;
    /// The count in digits, on an element of its own: hiding the count hides that element.
    /// Designer-set.
    engine::Handle<engine::UiText> text;
    /// Icons for bare hands, knife, sleep gun, rifle and smoke grenade. Designer-set.
    engine::Handle<engine::GameObject> fistIcon, knifeIcon, gunIcon, rifleIcon, grenadIcon;
    /// The tint of a spent weapon's icon and number.
    engine::Vec4 emptyColor{0.46f, 0.48f, 0.52f, 0.8f};
    /// Shown in place of the count of a spent weapon.
    std::string emptyText = "empty";

protected:
    void start() override;
    void onGui() override;

private:
    /// The tints the icons and the number were given by the designer, restored once a
    /// weapon has rounds again.
    void rememberColors();
    void showEmpty(const characters::WeaponInfo& weapon, bool empty);
    std::vector<engine::Vec4> iconColors_;
    engine::Vec4 textColor_{1.0f};
};

}  // namespace ui
