#pragma once
// The kinds of entries in a guard's order queue, and the answers to a gunpoint stop order.

#include <cstdint>

namespace guards {

enum class GuardCommandTaskType : std::int32_t {
    Nothing = 0,  ///< no effect; as the last kind, no order is in force
    Delay = 1,    ///< holds the queue for its delay
    CountDown = 2,
    Stop = 3,  ///< the guard stops and is held
    Walk = 4,  ///< the guard walks straight ahead for 2.75 s
    OkiSound = 5,
    IGoSound = 6,
    HoldOnSound = 7,
    Text = 8,  ///< the entry's text goes into the speech bubble
    NoSound = 9,
    TurnLeft = 10,
    TurnRight = 11,
    OpenDoor = 12,    ///< switches off the laser gate the guard stands in
    OpenDoorNo = 13,  ///< only ever an answer: the guard refused to open its gate
    Die = 14,
    HearPlayer = 15,  ///< the guard goes to a heard noise
};

/// The kind's name as written here ("Delay", "Die", ...); "" outside the list.
inline const char* guardCommandTaskTypeName(GuardCommandTaskType type) {
    static constexpr const char* kNames[] = {"Nothing",  "Delay",      "CountDown", "Stop",
                                             "Walk",     "OkiSound",   "IGoSound",  "HoldOnSound",
                                             "Text",     "NoSound",    "TurnLeft",  "TurnRight",
                                             "OpenDoor", "OpenDoorNo", "Die",       "HearPlayer"};
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < 16 ? kNames[i] : "";
}

}  // namespace guards
