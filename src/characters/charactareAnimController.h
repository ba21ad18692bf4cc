#pragma once
// Chooses a squad member's animation each frame from its controls and body: weapon in hand,
// crouch, speed, firing, climbing and death. The chosen name is a boolean parameter of the
// member's animator ("idle" is none set); a few base poses stay set under the moving ones so
// that the animator blends from the right stance.

#include <string>
#include <vector>

#include "characters/SquadAnimations.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace characters {

class Player;
class inputPlayer;

class charactareAnimController : public engine::Component {
public:
    // [SECTION] Scene references ----------------------------------------------------------

    engine::Handle<engine::Animator> animator;
    engine::Handle<Player> player;
    /// The first inputPlayer on this object or below it, taken before the first frame.
    inputPlayer* input = nullptr;

    // [SECTION] State ---------------------------------------------------------------------

    /// The name applied last; empty before the first frame.
    std::string lastAnimation;
    /// The crouch of the last frame; a change clears every pose.
    bool prevCrouchValue = false;
    /// The intro shows `forcedAnimation` whatever the member does.
    bool forceAnimationForIntro = false;
    std::string forcedAnimation = animation::Sneak;

    // [SECTION] Operations ----------------------------------------------------------------

    /// Chooses the name and applies it to the animator; nothing while a reference is
    /// missing. Only reads the member, never changes it.
    void doAnimation();

    /// Every boolean parameter false.
    void goToIdle();
    /// Every crouched pose off but the base "Sneak".
    void goSneakIdle();
    /// The standing rifle poses off.
    void goStandIdle();
    void goStandKnif();
    void goStandPistol();

protected:
    void start() override;
    void update() override;

private:
    std::string chooseAnimation() const;
    void setAll(const std::vector<std::string>& names, bool value);
    void leave(const std::string& from, const std::string& to);
    void setBasePose(const std::string& name);
};

}  // namespace characters
