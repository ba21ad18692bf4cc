#pragma once
// What a squad member holds; a guard's takeAshot receives it.

#include <cstdint>

namespace characters {

enum class WeaponType : std::int32_t {
    None = 0,  ///< bare hands: the attack is a kick
    Knife = 1,
    SleepGun = 2,
    Rifle = 3,
    SmokeGrenad = 4,
};

/// "None", "Knife", "SleepGun", "Rifle" or "SmokeGrenad", as the debug log names them.
const char* weaponName(WeaponType weapon);

}  // namespace characters
