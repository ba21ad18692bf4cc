#pragma once
// A blocky figure (head, torso, arms, legs, a weapon in hand) that the renderer poses from
// the Animator on the same object: squad members and guards until models exist.

#include "engine/Component.h"
#include "engine/Drawable.h"
#include "engine/Math.h"

namespace engine {

enum class FigureWeapon { None, Knife, Pistol, Rifle, Grenade };

class Figure : public Drawable {
public:
    Figure() : Drawable(Kind::Figure) {}
    Vec4 skinColor{0.86f, 0.70f, 0.56f, 1.0f};
    Vec4 bodyColor{0.15f, 0.15f, 0.17f, 1.0f};
    Vec4 legColor{0.22f, 0.22f, 0.25f, 1.0f};
    Vec4 accentColor{0.9f, 0.9f, 0.9f, 1.0f};  ///< a band on the chest: the squad colour
    FigureWeapon weapon = FigureWeapon::None;
    /// Standing height in world units; the figure's feet are at its object's origin plus
    /// `footOffset`.
    float height = 1.8f;
    Vec3 footOffset{0.0f};

    /// The weapon drawn in the hand: that of the first active FigureProp among the
    /// figure's children, else `weapon`.
    FigureWeapon carried() const;
};

/// A weapon model held by the figure of its parent object: shown in the hand while its
/// object is active. Game code shows and hides the models as scene objects.
class FigureProp : public Component {
public:
    FigureProp() { skipFrameHooks(); }
    FigureWeapon weapon = FigureWeapon::None;
};

}  // namespace engine
