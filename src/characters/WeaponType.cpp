/*
 * Maps a weapon value to its fixed name with a switch; a value outside the enum falls past it and
 * yields "None".
 */
#include "characters/WeaponType.h"

namespace characters {

const char* weaponName(WeaponType weapon) {
    switch (weapon) {
        case WeaponType::None:
            return "None";
        case WeaponType::Knife:
            return "Knife";
        case WeaponType::SleepGun:
            return "SleepGun";
        case WeaponType::Rifle:
            return "Rifle";
        case WeaponType::SmokeGrenad:
            return "SmokeGrenad";
    }
    return "None";
}

}  // namespace characters
