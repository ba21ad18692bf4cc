/*
 * Turns the flags set on the component into level-file records, each pairing the kind's integer
 * value with a count; with no flag set the list is empty.
 */
#include "game/Objectives.h"

#include "game/ObjectiveType.h"

namespace game {

std::vector<level::Objective> Objectives::objectives() const {
    std::vector<level::Objective> list;
    auto add = [&list](ObjectiveType type, int count) {
        list.push_back({static_cast<std::int32_t>(type), count});
    };
    if (NoDetection) {
        // This kind's condition uses no count, so 0 fills the field.
        add(ObjectiveType::NoDetection, 0);
    }
    if (KillAtLeast) {
        add(ObjectiveType::KillAtLeast, KillAtLeastCount);
    }
    if (NoKill) {
        add(ObjectiveType::NoKill, 0);
    }
    if (AtLeastPlayerSurvive) {
        add(ObjectiveType::AtLeastPlayerSurvive, AtLeastPlayerSurviveCount);
    }
    return list;
}

}  // namespace game
