#pragma once
// The wall clock as the simulation sees it. Nothing in the game reads the real clock
// directly: a run's clock is seeded, so the same seed and input give the same game.

#include <cstdint>

namespace engine {

class Time;

class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds of wall-clock time (since some fixed origin).
    virtual std::int64_t nowMillis() const = 0;
};

/// The machine's real clock: milliseconds since the Unix epoch. Used only to pick a seed.
class SystemClock final : public Clock {
public:
    std::int64_t nowMillis() const override;
};

/// A clock that starts at `originMillis` and advances with the game's frame time.
class SeededClock final : public Clock {
public:
    SeededClock(std::int64_t originMillis, const Time& time)
        : origin_(originMillis), time_(&time) {}
    std::int64_t nowMillis() const override;

private:
    std::int64_t origin_;
    const Time* time_;
};

/// A clock that says what a test sets.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t millis = 0) : millis_(millis) {}
    std::int64_t nowMillis() const override { return millis_; }
    void set(std::int64_t millis) { millis_ = millis; }

private:
    std::int64_t millis_;
};

}  // namespace engine
