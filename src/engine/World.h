#pragma once
// The world: every object of the current scene, the services the game uses, and the
// frame loop that calls the components.
//
// [SECTION] Frame order, as the app drives it:
//   beginFrame(dt)  frame number and time advance, input edges reset, file requests of
//                   the previous frame complete;
//   (1) the input sources write this frame's input;
//   simulate()      (1b) the pointer on the UI canvases: hover enter/exit, then the
//                   controls (buttons, sliders, the on-screen joystick and A/B buttons,
//                   which write the input), then the pad's focus (UiFocusGroup); (2) fixed steps
//                   due, each a physics step and its trigger dispatch, then the fixed-step hooks;
//                   (3) `start` of components not started yet; (4) `update` of every active,
//                   enabled, started component, then the resumable routines; (5) deferred destroys
//                   that are due; (6) the GUI pass: queued UI actions (scripted presses), then
//                   `onGui`;
//   (7) the app renders (windowed only) and writes the trace line;
//   endFrame()      (8) the scene switch, if one was asked for.
// Within a step, components are called in no order that the game may rely on.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Drawable.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/UiFocusGroup.h"

namespace engine {

class UiControl;
struct UiElement;

enum class TriggerPhase { Enter, Stay, Exit };

class World {
public:
    /// `seed` starts the run's clock (milliseconds) and so every generator seeded from it.
    explicit World(std::uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // [SECTION] Services ------------------------------------------------------------------

    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Files& files() { return files_; }
    const Files& files() const { return files_; }
    Scenes& scenes() { return scenes_; }
    const Scenes& scenes() const { return scenes_; }
    Application& application() { return application_; }
    const Application& application() const { return application_; }
    TraceFields& trace() { return trace_; }
    Physics& physics() { return *physics_; }
    /// The sound output; silent until the app gives the world a device.
    AudioDevice& audio() { return *audio_; }
    void setAudioDevice(std::unique_ptr<AudioDevice> device);
    const Clock& clock() const { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock);
    std::uint64_t seed() const { return seed_; }

    // [SECTION] Added services ------------------------------------------------------------
    // Services the code above the engine adds: plain objects that belong to no scene
    // object and outlive scene changes (the game's hub, the note of a scene's one route
    // queue). One of each type per world; a new world starts with none, so nothing carries
    // over from one world to the next. Code reaches them through a world it was given (a
    // component through its own): there is no process-wide "current" world, so two worlds
    // side by side never share one.

    /// The world's T, made on first use as `T(world)`. Services are destroyed with the
    /// world, newest first: after every component's onDestroy (which may still reach
    /// them) and before the objects and the physics (which they may refer to). Asking for
    /// one while the world is being destroyed is a bug.
    template <class T>
    T& service();
    /// The world's T if one has been made, else null; never makes one.
    template <class T>
    T* findService() const;

    // [SECTION] Objects -------------------------------------------------------------------

    /// A new empty active object, a root or under `parent` (local transform identity).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    /// A fresh copy of a template, keeping the template's own transform, placed under
    /// `parent` (or a root), active or not.
    GameObject& instantiate(const Template& tpl, Transform* parent = nullptr, bool active = true);
    /// A fresh copy at a world position and rotation, optionally under `parent`.
    GameObject& instantiate(const Template& tpl, Vec3 position, Quat rotation,
                            Transform* parent = nullptr, bool active = true);

    /// Destroys an object with its children and components at the end of this frame's
    /// update (or after `delaySeconds` of game time). Handles turn false then.
    void destroy(GameObject& object, double delaySeconds = 0.0);
    void destroy(Component& component, double delaySeconds = 0.0);

    /// The object at a '/'-separated path of names from a root ("MainMenu/Level 0").
    GameObject* find(std::string_view path) const;
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }
    /// Every component of type T, in object creation order.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;

    // [SECTION] Frame loop ----------------------------------------------------------------

    void beginFrame(double dt);
    void simulate();
    void endFrame();
    /// beginFrame, simulate and endFrame in one; for tests and headless tools.
    void runFrame(double dt);

    /// While paused, game time stands still: frames still advance and input is still read,
    /// but the frame time does not grow, and no fixed step, start, update or routine runs.
    /// Only the UI pointer and the GUI pass run, so a pause panel can resume; keys press no
    /// button shortcut, so the controls under the pause panel stay as they are. The delta
    /// stays the frame's own, so a recording of a paused run replays as it was.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    /// Adds work to every fixed step (the physics step and its trigger dispatch).
    void addFixedStepHook(std::function<void()> hook) {
        fixedStepHooks_.push_back(std::move(hook));
    }
    /// Calls `target`'s trigger hook of `phase` on each of its components.
    void sendTrigger(GameObject& target, TriggerPhase phase, Collider& other);

    /// The awake drawable components of one kind, in no particular order (the
    /// renderer's lists).
    const std::vector<Drawable*>& drawables(Drawable::Kind kind) const {
        return drawables_[static_cast<size_t>(kind)];
    }
    /// Changes whenever a drawable of that kind joins or leaves the list.
    std::uint64_t drawablesEpoch(Drawable::Kind kind) const {
        return drawableEpochs_[static_cast<size_t>(kind)];
    }

    /// Changes whenever a drawable of that kind may look different: it moved, took another
    /// material, or it or an object above it was switched on or off. (A material's own
    /// colour is the material's: the renderer watches those.)
    std::uint64_t drawablesChangeEpoch(Drawable::Kind kind) const {
        return changeEpochs_[static_cast<size_t>(kind)];
    }
    /// Moves the change epoch of every kind in `kinds`, a bit per kind (Drawable::kindBit).
    void drawablesChanged(std::uint8_t kinds);

    /// Objects whose transforms changed since the last call, each once; their change
    /// flags are cleared. Physics takes them before every query and step.
    std::vector<GameObject*> takeChangedTransforms();

    // [SECTION] Routines ------------------------------------------------------------------

    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    size_t routineCount() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Drawable;
    // An object was switched on or off: the drawables at and below it may look different.
    void noteSwitched(const GameObject& object);
    void addDrawable(Drawable& d);
    void removeDrawable(Drawable& d);
    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double due;
    };
    struct RoutineEntry {
        Handle<Component> owner;
        Routine routine;
        std::int64_t suspendedFrame;
        double due;
        bool stopped = false;
    };

    void wake(Component& c);
    void wakeSubtree(GameObject& root);
    void wakeConstructed();
    void componentAttached(Component& c);
    void runStarts();
    void runUpdates();
    void runRoutines();
    void runDestroys(bool everything);
    void runGui();
    void applyUiAction(const UiAction& action);
    void pressShortcuts();
    void runUiPointer();
    void followHeldPointer(UiControl& holder, const std::vector<UiElement>& elements);
    void pressPointer(int id, const std::vector<UiElement>& elements);
    void updatePointerHover(const std::vector<GameObject*>& uiObjects, const GameObject* target);
    void sendPointerHook(GameObject& target, bool entered);
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void sweepDestroyed();
    void switchScene(int index);
    void noteSuspended(RoutineEntry& entry);

    // Its address names a service type; no type information needed.
    template <class T>
    static constexpr char kServiceKey = 0;
    struct ServiceSlot {
        const void* key;
        std::unique_ptr<void, void (*)(void*)> object;
    };
    void destroyServices();

    std::uint64_t seed_;
    Time time_;
    Input input_;
    UiFocus uiFocus_;
    Files files_;
    Scenes scenes_;
    Application application_;
    TraceFields trace_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<AudioDevice> audio_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<RoutineEntry> routines_;
    std::vector<std::function<void()>> fixedStepHooks_;
    int constructing_ = 0;
    std::vector<Handle<GameObject>> constructed_;
    std::vector<GameObject*> changedTransforms_;  // destroyed ones are dropped in the sweep
    std::array<std::vector<Drawable*>, Drawable::kKinds> drawables_;
    // Components with frame hooks, in creation order: what the start, update and GUI
    // steps walk.
    std::vector<Component*> updatables_;
    std::uint64_t drawableSerial_ = 0;
    std::array<std::uint64_t, Drawable::kKinds> drawableEpochs_{};
    std::array<std::uint64_t, Drawable::kKinds> changeEpochs_{};
    bool needsSweep_ = false;
    bool closing_ = false;
    bool paused_ = false;
    std::vector<ServiceSlot> services_;  // in order of making
};

template <class T>
T& World::service() {
    if (T* found = findService<T>()) {
        return *found;
    }
    assert(!closing_ &&
           "World::service: the world is being destroyed. Reach services in onDestroy, not in "
           "destructors.");
    // Made before the slot is added: T's constructor may itself ask for other services.
    T* made = new T(*this);
    services_.push_back({&kServiceKey<T>, {made, [](void* p) { delete static_cast<T*>(p); }}});
    return *made;
}

template <class T>
T* World::findService() const {
    for (const ServiceSlot& slot : services_) {
        if (slot.key == &kServiceKey<T>) {
            return static_cast<T*>(slot.object.get());
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) {
            continue;
        }
        for (T* c : o->getComponents<T>()) {
            found.push_back(c);
        }
    }
    return found;
}

}  // namespace engine
