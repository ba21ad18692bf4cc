#pragma once
// Helpers shared by the engine tests.

#include <string>
#include <vector>

#include "engine/World.h"

namespace testing_support {

/// Records every hook it receives as "<name>:<hook>@<frame>" into a shared list.
/// Declare the list before the world: the world's end still sends `onDestroy`.
class HookRecorder : public engine::Component {
public:
    HookRecorder() = default;
    HookRecorder(std::string t, std::vector<std::string>* list) : tag(std::move(t)), events(list) {}
    std::string tag;
    std::vector<std::string>* events = nullptr;

protected:
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onGui() override { note("gui"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) {
        if (events != nullptr) {
            events->push_back(tag + ":" + hook + "@" + std::to_string(world().time().frame()));
        }
    }
};

inline constexpr double kDt = 1.0 / 60.0;

}  // namespace testing_support
