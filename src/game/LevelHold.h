#pragma once
// What holds a level still: the player's pause, and a tutorial page open over the level.
// Either one stops the world's time the same way; the level runs again once neither holds.

#include <vector>

#include "engine/Object.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace game {

/// A service of the world (`world.service<LevelHold>()`), the one owner of its paused flag.
/// While anything holds the level the world runs no frame step, fixed step or routine, only
/// the GUI pass (engine::World::setPaused), and every sound that was playing when the level
/// stopped holds where it is until it runs again. Each reason is set and cleared on its own:
/// the pause panel opened over a tutorial page and closed again leaves the level held by the
/// page.
class LevelHold {
public:
    enum class Reason : int { Pause = 0, TutorialPage = 1 };

    explicit LevelHold(engine::World& world) : world_(world) {}

    /// Sets or clears one reason; the world stops as the first one is set and runs again as
    /// the last one is cleared. Setting a reason already set changes nothing.
    void set(Reason reason, bool holds);
    bool holds(Reason reason) const { return (reasons_ & bit(reason)) != 0; }
    /// Some reason holds the level.
    bool any() const { return reasons_ != 0; }

private:
    static unsigned bit(Reason r) { return 1u << static_cast<int>(r); }
    void stop();
    void run();

    engine::World& world_;
    unsigned reasons_ = 0;
    // The sources that were playing when the level stopped. Sources the game itself had
    // paused (the main theme under the alert theme) stay out of it.
    std::vector<engine::Handle<engine::AudioSource>> heldSounds_;
};

}  // namespace game
