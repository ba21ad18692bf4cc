#include "engine/AudioListener.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {
namespace {

// Smaller than any distance a sound is placed at on purpose; below it the direction to the
// sound is noise.
constexpr float kSameSpot = 1e-4f;

// Every listener the world has woken, with the order in which each was last seen turn on.
// Components get no call when they are enabled or their object is activated, so the roll
// notes it when it looks: each time the active listener is asked for, and when one wakes.
class ListenerRoll {
public:
    explicit ListenerRoll(World& /*world*/) {}

    void add(AudioListener& listener) {
        entries_.push_back({Handle<AudioListener>(&listener), 0});
        look(entries_.back());
    }

    AudioListener* active() {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
        Entry* newest = nullptr;
        for (Entry& e : entries_) {
            look(e);
            if (e.enabledAt != 0 && (newest == nullptr || e.enabledAt > newest->enabledAt)) {
                newest = &e;
            }
        }
        return newest != nullptr ? newest->listener.get() : nullptr;
    }

private:
    struct Entry {
        Handle<AudioListener> listener;
        std::uint64_t enabledAt;  // 0 while off
    };

    void look(Entry& e) {
        if (!e.listener->isActiveAndEnabled()) {
            e.enabledAt = 0;
        } else if (e.enabledAt == 0) {
            e.enabledAt = ++turnedOn_;
        }
    }

    std::vector<Entry> entries_;
    std::uint64_t turnedOn_ = 0;
};

// 1 at 0, 0 at 1, flat at both ends: no audible step where the fall begins or ends.
float smoothFall(float t) {
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

}  // namespace

AudioListener* AudioListener::active(World& world) {
    ListenerRoll* roll = world.findService<ListenerRoll>();
    return roll != nullptr ? roll->active() : nullptr;
}

Hearing AudioListener::hear(Vec3 position, float minDistance, float maxDistance) const {
    const Vec3 offset = position - transform().position();
    const float distance = glm::length(offset);
    Hearing h;
    if (distance >= maxDistance && distance > minDistance) {
        h.gain = 0.0f;
    } else if (distance > minDistance) {
        h.gain = smoothFall((distance - minDistance) / (maxDistance - minDistance));
    }
    if (distance > kSameSpot) {
        const float across = glm::dot(offset, transform().right());
        h.pan = std::clamp(across / std::max(distance, minDistance), -1.0f, 1.0f);
    }
    return h;
}

void AudioListener::awake() {
    world().service<ListenerRoll>().add(*this);
}

}  // namespace engine
