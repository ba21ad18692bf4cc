#pragma once
// One objective of a level, as the level file lists it.

#include <cstdint>

namespace level {

struct Objective {
    /// A game::ObjectiveType value, kept as the integer the file holds: an unknown number is
    /// not an error here, the rules decide what to do with it.
    std::int32_t type = 0;
    /// For KillAtLeast the least number of guards killed, for AtLeastPlayerSurvive the least
    /// number of squad members in the goal; 0 and unused for the other types.
    std::int32_t count = 0;

    friend bool operator==(const Objective&, const Objective&) = default;
};

}  // namespace level
