#pragma once
// The squad members and what they carry, throw and pick up.

#include "engine/Template.h"

namespace engine {
class World;
}  // namespace engine

namespace templates {

/// The level's ring round the guard that the current member's fire would hit now, hidden
/// while no guard would be.
void addTargetRing(engine::World& world);

/// Entry 0 to 3: the Black, White, Blue and Yellow squad members. Feet at the origin.
engine::Template squadMemberTemplate(int index);
/// A thrown smoke grenade: a small bouncing body that turns into a cloud.
engine::Template smokeGrenadeTemplate();
/// The rifle's muzzle flash.
engine::Template muzzleSparkTemplate();
/// Pickups of the four weapons; level files place only knives and grenades.
engine::Template knifePickupTemplate();
engine::Template sleepGunPickupTemplate();
engine::Template riflePickupTemplate();
engine::Template grenadePickupTemplate();

}  // namespace templates
