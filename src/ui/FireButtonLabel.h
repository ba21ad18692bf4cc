#pragma once
// The on-screen A button names what a press would do once a guard is marked: "Kick",
// "Knife", "Dart", "Shoot" or "Throw", from the weapon in hand.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ui {

/// Sits on the A button's element, beside its UiScreenButton. In every GUI pass: while the
/// current member's fire would strike a guard (inputPlayer::fireAim()), the button's label
/// is the weapon's verb and its ring takes `markedRingColor`; otherwise the label and ring
/// are the button's own again (an empty label shows plain "A").
class FireButtonLabel : public engine::Component {
public:
    /// The ring while a guard is marked: the target ring's red.
    engine::Vec4 markedRingColor{0.95f, 0.22f, 0.16f, 1.0f};

protected:
    void start() override;
    void onGui() override;

private:
    std::string plainLabel_;
    engine::Vec4 plainRingColor_{1.0f};
};

}  // namespace ui
