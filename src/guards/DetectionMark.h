#pragma once
// The mark over a guard's head that tells the player how near it is to reacting: a "?"
// while it counts the frames it has seen a member, warming from pale to amber over a gauge
// that fills with the count, and a red "!" from the frame it reacts, held for a moment
// after it last saw him. It shows whether or not the danger view is on, and only reads the
// guard: the rule it shows is the guard's sight count (EvilGard::detectionMeter).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace guards {

class EvilGard;

/// On the root of a guard (beside its EvilGard). The mark's object is made the first time
/// the guard counts, so a level in which nobody is ever seen builds what it always did.
class DetectionMark : public engine::Component {
public:
    // The look (designer-set).
    /// Where the mark stands: this high over the guard's feet and this far to the right of
    /// its head as the camera sees it, units; beside the speech bubble over the head, and
    /// low enough to stay on the screen with the head of a guard at its top edge.
    float height = 2.35f;
    float aside = 0.8f;
    float characterSize = 0.5f;                         ///< units, the height of the sign
    engine::Vec4 startColor{1.0f, 0.96f, 0.78f, 1.0f};  ///< "?" at the first frame counted
    engine::Vec4 fullColor{1.0f, 0.62f, 0.08f, 1.0f};   ///< "?" at the last one before "!"
    engine::Vec4 reactColor{1.0f, 0.16f, 0.10f, 1.0f};  ///< "!"
    /// Seconds of fixed time the "!" stays after the guard last saw a member.
    float exclaimTime = 1.0f;

    /// What the mark shows now.
    struct Look {
        char sign = 0;      ///< '?', '!', or 0 for nothing
        float fill = 0.0f;  ///< the gauge, 0 to 1
        engine::Vec4 color{0.0f};
    };
    /// Worked out from the guard's state and the fixed time alone, so whoever asks in a
    /// frame (the mark itself, the screen-edge arrows) gets the same answer.
    Look look() const;

    /// The mark's object while it has been made, else null (for tests and the arrows).
    const engine::GameObject* markObject() const { return label_.get(); }

protected:
    // In the GUI pass: after every update of the frame, so it shows this frame's count.
    void onGui() override;

private:
    const EvilGard* guard() const;

    engine::Handle<engine::GameObject> label_;
};

}  // namespace guards
