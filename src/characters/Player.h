#pragma once
// A squad member's body and inventory: life, the head and muzzle points others aim at and
// from, the weapons, ammunition and smoke grenades, the smoke the member hides in, and the
// noise that lures guards. The member's controls are its inputPlayer.
//
// References to points of the body (head, muzzle, hips) and to the weapon models are
// handles to scene objects: the template makes them children of the member.

#include <vector>

#include <nlohmann/json.hpp>

#include "characters/WeaponType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace engine {
class AudioSource;
class CharacterController;
class Transform;
}  // namespace engine
namespace guards {
class EvilGard;
}  // namespace guards
namespace mechanisms {
class PlatformSwitchCtr;
}  // namespace mechanisms

namespace characters {

class grenad;
class inputPlayer;

class Player : public engine::Component {
public:
    Player();

    // [SECTION] Body ----------------------------------------------------------------------

    /// A figure of the main menu, shown but not playing: it does not join the squad.
    bool displayMainMenu = false;
    bool isDead = false;
    float health = 100.0f;
    /// Where a retry puts the member: where it stood when made, and again at its first frame.
    engine::Vec3 startPosition{0.0f};
    engine::CharacterController* ct = nullptr;
    inputPlayer* input = nullptr;
    /// Eye point; eye point in the Crouch state; muzzle; hips that guards test for sight.
    engine::Handle<engine::GameObject> headPostion;
    engine::Handle<engine::GameObject> crouchHeadPostion;
    engine::Handle<engine::GameObject> ShootRayCastPostion;
    engine::Handle<engine::GameObject> hipLeftPostion;
    engine::Handle<engine::GameObject> hipRightPostion;
    /// Local position of headPostion before the first frame.
    engine::Vec3 headPositionInitial{0.0f};
    /// The head's local height is divided by this while crouched.
    float headPositionReduceFactore = 20.0f;
    /// The climb probe looks 1 / climbdistanceFactore of a unit ahead.
    float climbdistanceFactore = 2.7f;
    /// The platform switch whose trigger volume the member is in.
    engine::Handle<mechanisms::PlatformSwitchCtr> platformSwitchCtr;
    bool insideFlatform = false;

    // [SECTION] Weapons -------------------------------------------------------------------

    WeaponType currentWeapon = WeaponType::None;
    bool haveKnife = false;
    bool haveGun = false;  ///< the sleep gun
    bool haveRifle = true;
    bool haveSmokeGrenad = false;
    int SleepGunBulletCount = 0;  ///< at most 8
    int rifleBulletCount = 0;     ///< at most 30
    int SmokeGrenadCount = 0;     ///< at most 4
    /// Smoke grenades whose smoke volume the member is in.
    std::vector<engine::Handle<grenad>> ListGrenades;
    /// The weapon models held in the hand; at most one is shown.
    engine::Handle<engine::GameObject> rifle3dModel;
    engine::Handle<engine::GameObject> knife3dModel;
    engine::Handle<engine::GameObject> pistol3dModel;
    engine::Handle<engine::GameObject> grenad3dModel;
    /// The thrown smoke grenade, copied at the hand's grenade model.
    engine::Template grenadSmoke3dModel;
    /// Radius of the call and of the noise of shots and orders, units.
    float callGuardRange = 4.5f;
    engine::Handle<engine::AudioSource> callGuardSound;
    /// Engine fixed time of the member's last call (callGuard), s; negative before any.
    double lastCallTime = -1.0;

    // [SECTION] Body operations -----------------------------------------------------------

    /// crouchHeadPostion in the Crouch state, else headPostion (in practice always the
    /// latter: a crouched member's eye height comes from the lowered headPostion). Null
    /// when the template set neither.
    engine::Transform* GetHeadPostion() const;
    /// Where headPostion sits in its parent standing, or lowered as a crouch lowers it.
    engine::Vec3 headLocalPosition(bool crouched) const;
    engine::Transform* GetShootRayCastPostion() const;
    /// A guard's shot: the member dies.
    void recieveBullet();
    /// There is a block one step ahead at knee height with room above it (and, crouched,
    /// room above the member): the control panel then offers the climb.
    bool canClimb() const;
    /// Called by the hub's retry: weapons first, then the body, then the controls.
    virtual void gameRetry();

    // [SECTION] Weapon operations ---------------------------------------------------------

    WeaponType GetCurrentWeapon() const { return currentWeapon; }
    /// What the HUD shows: 1 for bare hands and the knife, else the ammunition.
    int CurrentWeaponBulletCount() const;
    void DecreaseCurrentBulletCount();
    /// Owns `weapon` from now on, with `count` more rounds up to the weapon's cap.
    void AddWeapon(WeaponType weapon, int count);
    void AddRifleBullet(int count);
    void AddSleepGunBullet(int count);
    void AddSmokeGrenadBullet(int count);
    void AddKnift();
    /// The next owned weapon after the current one, in the order None, Knife, SleepGun,
    /// SmokeGrenad, Rifle; None after the last. Nothing while dead.
    void SelectNextWeapon();
    /// Shows the hand model of the weapon in hand and hides the others.
    void Change3dModelWeapon();
    void DisableGrenad();
    /// Throws a copy of grenadSmoke3dModel forward and up.
    void throwGrenadObject();
    /// A smoke grenade whose smoke is on surrounds the member.
    bool isHiddenInSmoke() const;
    /// Forgets `grenade`, whose smoke has ended; the hub calls it for every member.
    virtual void removeSmokeGrenad(const engine::Handle<engine::GameObject>& grenade);

    // [SECTION] Noise ---------------------------------------------------------------------

    /// Every guard within callGuardRange hears the member; then the call is heard.
    virtual void callGuard();
    /// The member called (callGuard) within the last `seconds` of engine fixed time.
    bool calledWithin(double seconds) const;
    /// Every guard within `range` hears the member.
    void attractGuard(float range);
    /// Every guard within callGuardRange but `guard` hears the member.
    void attractGuardsExceptOne(const guards::EvilGard* guard);

    /// The member's keys of a trace line's "players" entry: life, weapon and ammunition,
    /// crouch, climb, state, the guard held and the smoke.
    void writeTrace(nlohmann::ordered_json& entry) const;

    // [SECTION] Smoke contacts, routed by the member's inputPlayer -------------------------

    void enterSmoke(grenad& grenade);
    void leaveSmoke(const grenad& grenade);

protected:
    /// A squad member joins the squad (registers with the hub) when it is created.
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void attract(float range, const guards::EvilGard* skipped);
    void resetWeapons();
};

}  // namespace characters
