#pragma once
// What a squad member holds; a guard's takeAshot receives it. What each weapon does is
// in WeaponTable.h.

#include <cstdint>

namespace characters {

enum class WeaponType : std::int32_t {
    None = 0,  ///< bare hands: the attack is a kick
    Knife = 1,
    SleepGun = 2,
    Rifle = 3,
    SmokeGrenad = 4,
};

}  // namespace characters
