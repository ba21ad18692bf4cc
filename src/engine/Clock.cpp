/*
 * Reads time in whole milliseconds, either from the system clock or as a fixed origin plus the
 * game's frame time.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>

#include "engine/Time.h"

namespace engine {

std::int64_t SystemClock::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SeededClock::nowMillis() const {
    // A frame time of 1.2345 s adds 1234.
    return origin_ + static_cast<std::int64_t>(std::floor(time_->frameTime() * 1000.0));
}

}  // namespace engine
