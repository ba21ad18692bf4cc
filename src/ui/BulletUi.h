#pragma once
// The weapon and ammunition panel: the current member's weapon as an icon, its ammunition
// as a row of slots (filled or empty) and as a number.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Transform;
class UiText;
}  // namespace engine

namespace ui {

/// Refreshes in every GUI pass while the level runs and there is a current member. The
/// icons are set every pass; the slots and the number only when the count changes.
class BulletUi : public engine::Component {
public:
    /// Holder of the ammunition slots, at least 15; each child is a slot, and the first
    /// grandchild of a slot's first child is its filled image. Designer-set.
    engine::Handle<engine::Transform> bulletListTransform;
    /// The filled images of the slots, in child order; built before the first frame.
    std::vector<engine::Handle<engine::GameObject>> bulletUiList;
    /// The count last shown; -1 before the first refresh.
    int currentBulletCount = -1;
    /// The count in digits. Designer-set.
    engine::Handle<engine::UiText> text;
    /// Icons for bare hands, knife, sleep gun, rifle and smoke grenade. Designer-set.
    engine::Handle<engine::Transform> fistIcon, knifeIcon, gunIcon, rifleIcon, grenadIcon;

protected:
    void start() override;
    void onGui() override;
};

}  // namespace ui
