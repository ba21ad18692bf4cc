// The weapons' rows: the designer's values for each weapon, read by the game through
// characters/WeaponTable.h.

#include "characters/WeaponTable.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/SquadAnimations.h"
#include "characters/WeaponPickup.h"
#include "characters/inputPlayer.h"
#include "ui/BulletUi.h"

namespace characters {
namespace {

namespace a = animation;
using engine::FigureWeapon;

// The None row has to stay first, because weaponInfo() falls back to the first row. Entries
// written with & are pointers to members: they name a field that is read later on a particular
// object. None and Knife name the same reach field and are told apart by reachChange, -0.2 against
// 0. panel.icon must be set in every row, since ui::BulletUi applies it unchecked. For the weapons
// with rounds, filledImages times roundsPerImage equals cap: 8 x 1, 4 x 1 and 15 x 2 = 30. Change
// these together, or a full weapon no longer matches a full row of images.
const std::array<WeaponInfo, 5> kWeapons{{
    {.type = WeaponType::None,
     .name = "None",
     .verb = "Kick",
     .handToHand = true,
     .reach = &inputPlayer::maxHandHitDistance,
     .reachChange = -0.2f,
     .cap = 0,
     .owned = nullptr,
     .rounds = nullptr,
     .pickupRounds = nullptr,
     .attackSound = &inputPlayer::kickOneShot,
     .attackSoundName = "kickOneShot",
     .clip = "kick",
     .muzzleFlash = false,
     .heard = false,
     .thrown = false,
     .handModel = nullptr,
     .handModelName = nullptr,
     .figure = FigureWeapon::None,
     .color = {0.8f, 0.8f, 0.8f, 1.0f},
     .pickup = {.name = nullptr, .size = {0.0f, 0.0f, 0.0f}},
     .panel = {.icon = &ui::BulletUi::fistIcon,
               .iconName = "Fist",
               .iconTexture = "textures/icon_fist.png",
               .slotsShown = 0,
               .filledImages = 0,
               .roundsPerImage = 1,
               .showsCount = false},
     .hit = GuardHit::SleepLying,
     .hitSeconds = 20.0,
     .hitAlerts = true,
     .standing = {a::FireKick, a::Run, a::Walk, a::idle},
     .crouched = {a::FireKick, a::Run, a::SneakWalk, a::Sneak}},
    // Crouched, the knife cannot be used and has no running pose.
    {.type = WeaponType::Knife,
     .name = "Knife",
     .verb = "Knife",
     .handToHand = true,
     .reach = &inputPlayer::maxHandHitDistance,
     .reachChange = 0.0f,
     .cap = 0,
     .owned = &Player::haveKnife,
     .rounds = nullptr,
     .pickupRounds = nullptr,
     .attackSound = &inputPlayer::knifOneShot,
     .attackSoundName = "knifOneShot",
     .clip = "knife",
     .muzzleFlash = false,
     .heard = false,
     .thrown = false,
     .handModel = &Player::knife3dModel,
     .handModelName = "knife3dModel",
     .figure = FigureWeapon::Knife,
     .color = {0.85f, 0.85f, 0.9f, 1.0f},
     .pickup = {.name = "KnifeContainer", .size = {0.1f, 0.05f, 0.55f}},
     .panel = {.icon = &ui::BulletUi::knifeIcon,
               .iconName = "Knife",
               .iconTexture = "textures/icon_knife.png",
               .slotsShown = 0,
               .filledImages = 0,
               .roundsPerImage = 1,
               .showsCount = false},
     .hit = GuardHit::Kill,
     .hitSeconds = 0.3,
     .hitAlerts = false,
     .standing = {a::FireKnife, a::RunKnife, a::WalkKnife, a::IdleStandKnife},
     .crouched = {nullptr, nullptr, a::SneakWalk, a::Sneak}},
    // Crouched, the guns have no running pose.
    {.type = WeaponType::SleepGun,
     .name = "SleepGun",
     .verb = "Dart",
     .handToHand = false,
     .reach = &inputPlayer::maxShootDistance,
     .reachChange = 0.0f,
     .cap = 8,
     .owned = &Player::haveGun,
     .rounds = &Player::SleepGunBulletCount,
     .pickupRounds = &WeaponPickup::guncount,
     .attackSound = &inputPlayer::gunOneShot,
     .attackSoundName = "gunOneShot",
     .clip = "pistol",
     .muzzleFlash = false,
     .heard = false,
     .thrown = false,
     .handModel = &Player::pistol3dModel,
     .handModelName = "pistol3dModel",
     .figure = FigureWeapon::Pistol,
     .color = {0.35f, 0.75f, 0.95f, 1.0f},
     .pickup = {.name = "SleepGunContainer", .size = {0.12f, 0.2f, 0.3f}},
     .panel = {.icon = &ui::BulletUi::gunIcon,
               .iconName = "SleepGun",
               .iconTexture = "textures/icon_sleepgun.png",
               .slotsShown = 8,
               .filledImages = 8,
               .roundsPerImage = 1,
               .showsCount = true},
     .hit = GuardHit::SleepStanding,
     .hitSeconds = 60.0,
     .hitAlerts = false,
     .standing = {a::FirePistol, a::RunPistol, a::WalkPistol, a::IdleStandPistol},
     .crouched = {a::SneakFirePistol, nullptr, a::SneakWalkPistol, a::Sneak}},
    {.type = WeaponType::SmokeGrenad,
     .name = "SmokeGrenad",
     .verb = "Throw",
     .handToHand = false,
     .reach = &inputPlayer::maxShootDistance,
     .reachChange = 0.0f,
     .cap = 4,
     .owned = &Player::haveSmokeGrenad,
     .rounds = &Player::SmokeGrenadCount,
     .pickupRounds = &WeaponPickup::grenadcount,
     .attackSound = nullptr,
     .attackSoundName = nullptr,
     .clip = nullptr,
     .muzzleFlash = false,
     .heard = false,
     .thrown = true,
     .handModel = &Player::grenad3dModel,
     .handModelName = "grenad3dModel",
     .figure = FigureWeapon::Grenade,
     .color = {0.5f, 0.65f, 0.4f, 1.0f},
     .pickup = {.name = "GrenadeContainer", .size = {0.26f, 0.26f, 0.26f}},
     .panel = {.icon = &ui::BulletUi::grenadIcon,
               .iconName = "Grenade",
               .iconTexture = "textures/icon_grenade.png",
               .slotsShown = 4,
               .filledImages = 4,
               .roundsPerImage = 1,
               .showsCount = true},
     .hit = GuardHit::Nothing,
     .hitSeconds = 0.0,
     .hitAlerts = false,
     .standing = {a::Throw, a::Run, a::Walk, a::idle},
     .crouched = {a::Throw, a::Run, a::SneakWalk, a::Sneak}},
    {.type = WeaponType::Rifle,
     .name = "Rifle",
     .verb = "Shoot",
     .handToHand = false,
     .reach = &inputPlayer::maxShootDistance,
     .reachChange = 0.0f,
     .cap = 30,
     .owned = &Player::haveRifle,
     .rounds = &Player::rifleBulletCount,
     .pickupRounds = &WeaponPickup::riflecount,
     .attackSound = &inputPlayer::rifleOneShot,
     .attackSoundName = "rifleOneShot",
     .clip = "rifle",
     .muzzleFlash = true,
     .heard = true,
     .thrown = false,
     .handModel = &Player::rifle3dModel,
     .handModelName = "rifle3dModel",
     .figure = FigureWeapon::Rifle,
     .color = {0.45f, 0.35f, 0.25f, 1.0f},
     .pickup = {.name = "RifleContainer", .size = {0.1f, 0.12f, 0.8f}},
     .panel = {.icon = &ui::BulletUi::rifleIcon,
               .iconName = "Rifle",
               .iconTexture = "textures/icon_rifle.png",
               .slotsShown = kEverySlot,
               .filledImages = 15,
               .roundsPerImage = 2,
               .showsCount = true},
     .hit = GuardHit::Kill,
     .hitSeconds = 0.0,
     .hitAlerts = false,
     .standing = {a::FireRifle, a::RunRifle, a::WalkRifle, a::IdleStandRifle},
     .crouched = {a::SneakFireRifle, nullptr, a::SneakWalkRifle, a::SneakIdleRifle}},
}};

}  // namespace

// Row order is part of what callers get: ui::BulletUi stores its icon colours by row index and
// looks them up by the same index later. The array size 5 stands in this return type as well as in
// kWeapons, so a new weapon needs both changed, and the declaration in the header with them.
const std::array<WeaponInfo, 5>& weaponTable() {
    // Hands out the table itself, not a copy. It is constant and lives until the program ends, so
    // a reference to a row stays valid for as long as a caller keeps it.
    return kWeapons;
}

// A value outside the enumeration (from a trace or a test) reads as bare hands.
const WeaponInfo& weaponInfo(WeaponType weapon) {
    const std::array<WeaponInfo, 5>& table = weaponTable();
    // Searches by the type field instead of indexing with the enumeration's number, so the rows
    // need not follow the enumeration's order and an odd value cannot read past the array. The
    // cost is at most five comparisons. If two rows had the same type, the first would win and the
    // other would never be found here.
    const auto* row = std::find_if(table.begin(), table.end(),
                                   [weapon](const WeaponInfo& w) { return w.type == weapon; });
    // SmokeGrenad stops at index 3 and gives that row. A value that no row has leaves the search
    // at end(), which must not be dereferenced, so the first row is returned instead: verb Kick,
    // cap 0, no rounds field. Callers always get a real row, but cannot tell this fallback from a
    // genuine None unless they compare the row's type with the value they asked for.
    return row != table.end() ? *row : table.front();
}

// The text comes from the row weaponInfo() finds, so a value without a row gives "None", not a
// null pointer. It is a string literal: valid for the whole run and not to be freed by the caller.
const char* weaponName(WeaponType weapon) {
    return weaponInfo(weapon).name;
}

}  // namespace characters
