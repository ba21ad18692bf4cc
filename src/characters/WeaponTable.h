#pragma once
// Everything the game knows about each weapon, one row per weapon: its reach, ammunition,
// sound, hand model, pickup model, colour, how the weapon panel shows it, what a hit does
// to a guard and how the member looks holding it. Inventory, pickups, firing, the guards,
// the animation choice, the weapon panel and the templates all read it; none of them tells
// the weapons apart by itself.
//
// The rows are designer data, so they are written with the templates
// (templates/WeaponTable.cpp); the game only reads them.

#include <array>
#include <limits>

#include "characters/WeaponType.h"
#include "engine/Figure.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace ui {
class BulletUi;
}  // namespace ui

namespace characters {

class Player;
class WeaponPickup;
class inputPlayer;

/// What a hit with the weapon does to a guard. The two sleeps last
/// `WeaponInfo::hitSeconds`; a guard asleep after any hit but a standing sleep lies on the
/// ground, and only a knocked-out one plays the lying animation.
enum class GuardHit {
    Nothing,
    SleepLying,     ///< knocked out: falls and sleeps lying down
    SleepStanding,  ///< dozes off on its feet
    Kill,           ///< dead after `WeaponInfo::hitSeconds` (at once for 0); counts as a kill
};

/// The animation names for the weapon in one stance, by priority: firing, running (2
/// units/s or more), moving (0.1 or more), still. A null name is a case the animator has no
/// pose for, so the choice falls through to the next one.
struct WeaponAnimations {
    const char* fire;
    const char* run;
    const char* walk;
    const char* still;
};

/// For `WeaponPanelLook::slotsShown`: every ammunition slot the panel has.
inline constexpr int kEverySlot = std::numeric_limits<int>::max();

/// How the weapon panel shows the weapon in hand.
struct WeaponPanelLook {
    /// The panel's icon for it (shown, the other four hidden), the icon element's name and
    /// its picture.
    engine::Handle<engine::GameObject> ui::BulletUi::*icon;
    const char* iconName;
    const char* iconTexture;
    int slotsShown;      ///< the first this many ammunition slots; kEverySlot for all
    int filledImages;    ///< filled images 0 .. filledImages - 1 follow the count; 0: none
    int roundsPerImage;  ///< rounds one filled image stands for
    bool showsCount;     ///< the count in digits
};

/// The weapon lying in the level to be picked up: a box in the weapon's colour.
struct WeaponPickupModel {
    const char* name;  ///< the pickup template's name; null: no pickup of it is made
    engine::Vec3 size;
};

struct WeaponInfo {
    WeaponType type;
    const char* name;  ///< as the debug log names it
    /// What the fire button does with it, as the A button says while a guard is marked.
    const char* verb;
    /// Hand to hand: reaches by hand rather than by shot, and cannot be used crouched.
    bool handToHand;
    /// The inputPlayer distance the weapon reaches, units, and a change to it (bare hands
    /// reach a little less than the knife).
    float inputPlayer::*reach;
    float reachChange;
    /// Most rounds a member carries; 0 for a weapon that needs none (it counts as 1).
    int cap;
    bool Player::*owned;              ///< null for bare hands, which are always at hand
    int Player::*rounds;              ///< null for a weapon that needs none
    int WeaponPickup::*pickupRounds;  ///< what a pickup of it gives; null: nothing to count
    /// Restarted at each attack; null for a silent one. `clip` is its sound file.
    engine::Handle<engine::AudioSource> inputPlayer::*attackSound;
    const char* attackSoundName;
    const char* clip;
    bool muzzleFlash;  ///< a shot flashes at the muzzle
    bool heard;        ///< guards near the member hear the attack
    bool thrown;       ///< the attack throws a smoke grenade
    /// Shown in the hand while the weapon is held; null for the empty hand.
    engine::Handle<engine::GameObject> Player::*handModel;
    const char* handModelName;
    engine::FigureWeapon figure;  ///< how the hand model is drawn
    engine::Vec4 color;           ///< of its pickup
    WeaponPickupModel pickup;
    WeaponPanelLook panel;
    GuardHit hit;
    double hitSeconds;
    bool hitAlerts;  ///< a guard it knocks out wakes up alerted
    WeaponAnimations standing;
    WeaponAnimations crouched;
};

/// Every weapon, in the order the weapon cycle visits them: None, Knife, SleepGun,
/// SmokeGrenad, Rifle.
const std::array<WeaponInfo, 5>& weaponTable();
const WeaponInfo& weaponInfo(WeaponType weapon);
/// "None", "Knife", "SleepGun", "Rifle" or "SmokeGrenad".
const char* weaponName(WeaponType weapon);

}  // namespace characters
