#pragma once
// Game time as the frame loop advances it.

#include <cstdint>

namespace engine {

/// Frame numbers start at 0. In frame f the frame time is the sum of the deltas of frames
/// 1..f (0 in frame 0), the delta is this frame's step, and the fixed time is that of the
/// last fixed step run: fixed steps fall at 0.02, 0.04, ... and each frame runs the steps
/// due up to its frame time, so fixed time = 0.02 * floor(frameTime / 0.02).
class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;

    std::int64_t frame() const { return frame_; }
    /// Seconds since the previous frame (the nominal delta in frame 0).
    float deltaTime() const { return static_cast<float>(delta_); }
    double deltaTimeD() const { return delta_; }
    /// Seconds of scaled game time since the first frame.
    double frameTime() const { return frameTime_; }
    /// Seconds of the last fixed step run.
    double fixedTime() const { return static_cast<double>(fixedSteps_) * kFixedDeltaTime; }
    std::int64_t fixedStepCount() const { return fixedSteps_; }

private:
    friend class World;
    std::int64_t frame_ = -1;
    double delta_ = 0.0;
    double frameTime_ = 0.0;
    std::int64_t fixedSteps_ = 0;
};

}  // namespace engine
