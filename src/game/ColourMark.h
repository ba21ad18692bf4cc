#pragma once
// The colour marks of the Options panel: a letter over a guard's cap or on a laser gate's
// post that names its colour (G, Y, P, B, O, W), so the rule "a guard passes the gates of
// its colour" can be read without telling the colours apart.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

/// On the root of a guard (an EvilGard) or a laser gate (a LaserGateOpener). While the
/// player's settings ask for colour marks, its colour's mark letter (the colour table's)
/// stands at `offset` from the object; otherwise nothing is there. The letter's object is made the
/// first time it is wanted, so a game without colour marks builds exactly what it always did.
class ColourMark : public engine::Component {
public:
    /// Where the letter stands, in the object's own space.
    engine::Vec3 offset{0.0f, 2.2f, 0.0f};

    /// The letter now shown, or 0 when none shows.
    char shownLetter() const;

protected:
    // In the GUI pass, which runs while paused too: a mark switched on in the pause panel's
    // Options shows before the level resumes.
    void onGui() override;

private:
    char letter() const;

    engine::Handle<engine::GameObject> label_;
};

}  // namespace game
