// [SECTION] Lifetime    — making and closing a world, its audio and clock
// [SECTION] Objects     — creating, instantiating, finding; drawables and waking
// [SECTION] Frame loop  — a frame's phases, UI pointer and shortcuts, trigger messages
// [SECTION] Destruction — deferred and immediate destroys, the sweep, scene switches
// [SECTION] Routines    — coroutines started, suspended, stopped and resumed

#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Log.h"
#include "engine/Ui.h"

namespace engine {

// [SECTION] Lifetime ------------------------------------------------------------------------

World::World(std::uint64_t seed)
    : seed_(seed),
      clock_(std::make_unique<SeededClock>(static_cast<std::int64_t>(seed), time_)),
      physics_(std::make_unique<Physics>(*this)),
      audio_(std::make_unique<NullAudioDevice>()) {}

World::~World() {
    // Components may look at the world and its services while they go, so they go first;
    // then the services, which may still refer to the objects and the physics.
    runDestroys(true);
    routines_.clear();
    closing_ = true;
    destroyServices();
    objects_.clear();
}

void World::destroyServices() {
    // Newest first: a service made later may refer to one made before it.
    while (!services_.empty()) {
        // Out of the list before it goes, so its destructor finds only the older ones.
        ServiceSlot last = std::move(services_.back());
        services_.pop_back();
    }
}

void World::setAudioDevice(std::unique_ptr<AudioDevice> device) {
    assert(device && "World::setAudioDevice: pass a device; use NullAudioDevice for silence.");
    audio_ = std::move(device);
}

void World::setClock(std::unique_ptr<Clock> clock) {
    assert(clock && "World::setClock: pass a clock; the world always has one.");
    clock_ = std::move(clock);
}

// [SECTION] Objects -------------------------------------------------------------------------

GameObject& World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent != nullptr) {
        o.transform().setParent(parent, false);
    }
    if (constructing_ > 0) {
        constructed_.emplace_back(&o);
    }
    return o;
}

GameObject& World::instantiate(const Template& tpl, Transform* parent, bool active) {
    assert(tpl && "World::instantiate: the template is empty; give it a name and a builder.");
    ++constructing_;
    GameObject& root = createObject(tpl.name());
    if (tpl) {
        tpl.build(root);
    }
    if (parent != nullptr) {
        root.transform().setParent(parent, false);
    }
    root.activeSelf_ = active;
    if (--constructing_ == 0) {
        wakeConstructed();
    }
    return root;
}

GameObject& World::instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent,
                               bool active) {
    // Kept asleep until placed, so awake sees where the copy stands.
    ++constructing_;
    GameObject& root = instantiate(tpl, nullptr, true);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    if (parent != nullptr) {
        root.transform().setParent(parent, true);
    }
    root.activeSelf_ = active;
    if (--constructing_ == 0) {
        wakeConstructed();
    }
    return root;
}

void World::wakeConstructed() {
    std::vector<Handle<GameObject>> built;
    built.swap(constructed_);
    for (const Handle<GameObject>& o : built) {
        if (!o || !o->activeInHierarchy()) {
            continue;  // wakes when activated
        }
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (!c.awoken_) {
                wake(c);
            }
        }
    }
}

void World::noteSwitched(const GameObject& object) {
    drawablesChanged(object.drawableKinds());
    for (const Transform* child : object.transform().children()) {
        noteSwitched(child->gameObject());
    }
}

void World::drawablesChanged(std::uint8_t kinds) {
    for (size_t k = 0; kinds != 0; ++k, kinds >>= 1) {
        if ((kinds & 1u) != 0) {
            ++changeEpochs_[k];
        }
    }
}

void World::destroy(GameObject& object, double delaySeconds) {
    pendingDestroy_.push_back(
        {Handle<GameObject>(&object), {}, time_.frameTime() + std::max(0.0, delaySeconds)});
}

void World::destroy(Component& component, double delaySeconds) {
    pendingDestroy_.push_back(
        {{}, Handle<Component>(&component), time_.frameTime() + std::max(0.0, delaySeconds)});
}

GameObject* World::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->transform().parent() == nullptr && !o->destroyed() && o->name() == rootName) {
            if (Transform* t = o->transform().find(rest)) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> list;
    for (const auto& o : objects_) {
        if (o->transform().parent() == nullptr && !o->destroyed()) {
            list.push_back(o.get());
        }
    }
    return list;
}

std::vector<GameObject*> World::takeChangedTransforms() {
    std::vector<GameObject*> taken;
    taken.swap(changedTransforms_);
    for (GameObject* o : taken) {
        o->transform().changed_ = false;
    }
    return taken;
}

void World::addDrawable(Drawable& d) {
    auto& list = drawables_[static_cast<size_t>(d.kind_)];
    if (d.slot_ == static_cast<size_t>(-1)) {
        d.serial_ = ++drawableSerial_;
        d.slot_ = list.size();
        list.push_back(&d);
        ++drawableEpochs_[static_cast<size_t>(d.kind_)];
        d.gameObject().drawableKinds_ |= Drawable::kindBit(d.kind_);
    }
}

void World::removeDrawable(Drawable& d) {
    auto& list = drawables_[static_cast<size_t>(d.kind_)];
    if (d.slot_ >= list.size() || list[d.slot_] != &d) {
        return;
    }
    list[d.slot_] = list.back();
    list[d.slot_]->slot_ = d.slot_;
    list.pop_back();
    d.slot_ = static_cast<size_t>(-1);
    ++drawableEpochs_[static_cast<size_t>(d.kind_)];
}

void World::wake(Component& c) {
    c.awoken_ = true;
    c.awake();
}

void World::wakeSubtree(GameObject& root) {
    if (constructing_ > 0 || !root.activeSelf_) {
        return;
    }
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (!c.awoken_) {
            wake(c);
        }
    }
    for (Transform* child : root.transform().children()) {
        wakeSubtree(child->gameObject());
    }
}

void World::componentAttached(Component& c) {
    if (c.frameHooks_) {
        pendingStart_.emplace_back(&c);
        updatables_.push_back(&c);
    }
    if (constructing_ == 0 && c.owner_->activeInHierarchy()) {
        wake(c);
    }
}

// [SECTION] Frame loop ----------------------------------------------------------------------

void World::beginFrame(double dt) {
    assert(dt > 0.0 && "World::beginFrame: the frame delta must be positive.");
    ++time_.frame_;
    if (time_.frame_ > 0 && !paused_) {
        time_.frameTime_ += dt;
    }
    time_.delta_ = dt;
    input_.beginFrame();
    files_.deliverPending();
}

void World::simulate() {
    // The pointer on the UI first: the on-screen joystick and buttons write the input
    // that this frame's updates read. Then the pad's focus, which takes its buttons from
    // the game while a panel has it.
    runUiPointer();
    uiFocus_.step(*this);
    if (paused_) {
        runDestroys(false);
        runGui();
        return;
    }
    // The epsilon keeps a frame time such as 0.1 (summed from sixths) from missing its step.
    const auto due =
        static_cast<std::int64_t>(std::floor(time_.frameTime_ / Time::kFixedDeltaTime + 1e-6));
    while (time_.fixedSteps_ < due) {
        ++time_.fixedSteps_;
        physics_->step(Time::kFixedDeltaTime);
        for (size_t i = 0; i < fixedStepHooks_.size(); ++i) {
            fixedStepHooks_[i]();
        }
    }
    runStarts();
    runUpdates();
    runRoutines();
    runDestroys(false);
    physics_->settleNewBodies();
    runGui();
}

void World::endFrame() {
    if (scenes_.pending_) {
        const int index = *scenes_.pending_;
        scenes_.pending_.reset();
        switchScene(index);
    }
}

void World::runFrame(double dt) {
    beginFrame(dt);
    simulate();
    endFrame();
}

void World::runStarts() {
    std::vector<Handle<Component>> batch;
    batch.swap(pendingStart_);
    for (const Handle<Component>& h : batch) {
        Component* c = h.get();
        if (c == nullptr || c->started_ || c->owner_->destroyed()) {
            continue;
        }
        if (!c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy()) {
            pendingStart_.push_back(h);  // starts once it is enabled and active
            continue;
        }
        c->started_ = true;
        c->start();
    }
}

void World::runUpdates() {
    // By index: an update may add components (they start next frame).
    for (size_t i = 0; i < updatables_.size(); ++i) {
        Component* c = updatables_[i];
        if (c->started_ && c->enabled_ && !c->owner_->destroyed() &&
            c->owner_->activeInHierarchy()) {
            c->update();
        }
    }
}

void World::runGui() {
    for (const UiAction& action : input_.takeUiActions()) {
        applyUiAction(action);
    }
    // Keys act on the game's buttons, which a pause holds still along with the rest of it.
    if (!paused_) {
        pressShortcuts();
    }
    for (size_t i = 0; i < updatables_.size(); ++i) {
        Component* c = updatables_[i];
        if (c->started_ && c->enabled_ && !c->owner_->destroyed() &&
            c->owner_->activeInHierarchy()) {
            c->onGui();
        }
    }
}

// A key presses every button on screen that takes it, as a click on it would. Most frames
// no key goes down, and then the UI is not walked at all.
void World::pressShortcuts() {
    if (!input_.anyKeyDown()) {
        return;
    }
    for (GameObject* o : uiObjects(*this)) {
        for (UiButton* b : o->getComponents<UiButton>()) {
            if (!b->shortcut.empty() && input_.getKeyDown(b->shortcut)) {
                b->press();
            }
        }
    }
}

void World::applyUiAction(const UiAction& action) {
    GameObject* target = find(action.path);
    if (action.isSlider) {
        UiSlider* slider = target != nullptr ? target->getComponent<UiSlider>() : nullptr;
        if (slider == nullptr) {
            debugLog("ui slider " + action.path + ": no slider there");
            if (!action.optional) {
                input_.noteMissedUiAction(action);
            }
        } else if (!slider->setValue(action.value)) {
            debugLog("ui slider " + action.path + ": not interactable now");
        }
        return;
    }
    UiButton* button = target != nullptr ? target->getComponent<UiButton>() : nullptr;
    if (button == nullptr) {
        debugLog("ui press " + action.path + ": no button there");
        if (!action.optional) {
            input_.noteMissedUiAction(action);
        }
    } else if (!button->press()) {
        debugLog("ui press " + action.path + ": not interactable now");
    } else {
        debugLog("ui press " + action.path);
    }
}

namespace {
// The element each pointer is over now, or null.
const GameObject* objectUnder(const std::vector<UiElement>& elements, Vec2 at) {
    const UiElement* e = uiElementAt(elements, at);
    return e != nullptr ? e->object : nullptr;
}

const UiElement* elementOf(const std::vector<UiElement>& elements, const GameObject& object) {
    auto it = std::find_if(elements.begin(), elements.end(),
                           [&](const UiElement& e) { return e.object == &object; });
    return it == elements.end() ? nullptr : &*it;
}
}  // namespace

// Each pointer works the UI on its own: a control keeps the pointer that went down on it
// until that pointer comes up, whatever the others do, so a thumb holds the joystick while
// another presses A. Hover and the enter and exit hooks follow the pointer last written.
void World::runUiPointer() {
    const std::vector<UiElement> elements = layoutUi(*this);
    const std::vector<GameObject*> objects = uiObjects(*this);
    // A window whose mouse has not moved yet reports (0, 0), the top-left corner: that is
    // no place the player points at, and the screen-edge scroll areas would drift the view.
    const GameObject* target =
        input_.pointerKnown() ? objectUnder(elements, input_.pointerPosition()) : nullptr;

    // One walk for the controls: looking components up is most of this step's cost.
    std::vector<UiControl*> controls;
    UiControl* latestHolder = nullptr;
    for (GameObject* o : objects) {
        for (UiControl* c : o->getComponents<UiControl>()) {
            controls.push_back(c);
            latestHolder = c->heldBy_ == input_.latestPointer() ? c : latestHolder;
        }
    }
    for (UiControl* c : controls) {
        c->hovered_ = &c->gameObject() == target && (latestHolder == nullptr || latestHolder == c);
        c->heldOver_ =
            c->holdsPointer() &&
            objectUnder(elements, input_.pointer(c->heldBy_).position) == &c->gameObject();
    }
    updatePointerHover(objects, target);

    for (UiControl* c : controls) {
        if (c->holdsPointer()) {
            followHeldPointer(*c, elements);
        }
    }
    std::vector<int> pressed;
    for (const auto& [id, p] : input_.pointers()) {
        if (p.button.pressed) {
            pressed.push_back(id);
        }
    }
    for (int id : pressed) {
        pressPointer(id, elements);
    }
}

void World::followHeldPointer(UiControl& holder, const std::vector<UiElement>& elements) {
    const int id = holder.heldBy_;
    const PointerState& p = input_.pointer(id);
    const UiElement* held = elementOf(elements, holder.gameObject());
    const UiPointer pointer{p.position, held != nullptr ? held->rect : ScreenRect{},
                            objectUnder(elements, p.position) == &holder.gameObject(), input_, id};
    if (held == nullptr || !holder.canInteract()) {
        holder.heldBy_ = UiControl::kNoPointer;
        holder.onPointerLost(input_);
    } else if (p.button.pressed || !p.button.held) {
        // Up since the last frame, perhaps down again already: that is a new press.
        holder.heldBy_ = UiControl::kNoPointer;
        holder.onPointerUp(pointer);
    } else {
        holder.onPointerDrag(pointer);
    }
}

// Pointer `id` went down this frame: the topmost element under it takes it, unless another
// pointer holds its control; on no element it is a press in the world.
void World::pressPointer(int id, const std::vector<UiElement>& elements) {
    const PointerState& p = input_.pointer(id);
    const UiElement* top = uiElementAt(elements, p.position);
    if (top == nullptr) {
        if (!input_.worldPressButton.empty()) {
            input_.setButton(input_.worldPressButton, true);
            input_.setButton(input_.worldPressButton, false);
        }
        return;
    }
    for (UiControl* c : top->object->getComponents<UiControl>()) {
        if (!c->canInteract()) {
            continue;
        }
        if (c->holdsPointer()) {
            return;  // the finger that grabbed it keeps it
        }
        const UiPointer pointer{p.position, top->rect, true, input_, id};
        c->heldBy_ = id;
        c->heldOver_ = true;
        c->onPointerDown(pointer);
        // Down and up within one frame is a tap: it clicks like a slower press would.
        if (!input_.pointer(id).button.held && c->heldBy_ == id) {
            c->heldBy_ = UiControl::kNoPointer;
            c->onPointerUp(pointer);
        }
        return;
    }
}

void World::updatePointerHover(const std::vector<GameObject*>& uiObjects,
                               const GameObject* target) {
    // The element under the pointer and every element around it that has a rectangle.
    std::vector<const GameObject*> inside;
    for (const GameObject* o = target; o != nullptr;) {
        if (o->getComponent<UiRect>() != nullptr) {
            inside.push_back(o);
        }
        if (o->getComponent<UiCanvas>() != nullptr) {
            break;
        }
        const Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    std::vector<Handle<GameObject>> left;
    std::vector<Handle<GameObject>> entered;
    for (GameObject* o : uiObjects) {
        UiRect* rect = o->getComponent<UiRect>();
        if (rect == nullptr) {
            continue;
        }
        const bool now = std::find(inside.begin(), inside.end(), o) != inside.end();
        if (now == rect->pointerInside_) {
            continue;
        }
        rect->pointerInside_ = now;
        // A hidden element leaves silently: inactive objects get no hooks.
        if (o->activeInHierarchy()) {
            (now ? entered : left).emplace_back(o);
        }
    }
    // Children leave before their parents and parents are entered before their children.
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        if (GameObject* o = it->get()) {
            sendPointerHook(*o, false);
        }
    }
    for (const Handle<GameObject>& h : entered) {
        if (GameObject* o = h.get()) {
            sendPointerHook(*o, true);
        }
    }
}

void World::sendPointerHook(GameObject& target, bool entered) {
    for (size_t k = 0; k < target.components_.size(); ++k) {
        if (target.destroyed() || !target.activeInHierarchy()) {
            return;
        }
        Component* c = target.components_[k].get();
        if (!c->enabled_) {
            continue;
        }
        if (entered) {
            c->onPointerEnter();
        } else {
            c->onPointerExit();
        }
    }
}

void World::sendTrigger(GameObject& target, TriggerPhase phase, Collider& other) {
    if (target.destroyed()) {
        return;
    }
    for (size_t k = 0; k < target.components_.size(); ++k) {
        Component* c = target.components_[k].get();
        switch (phase) {
            case TriggerPhase::Enter:
                c->onTriggerEnter(other);
                break;
            case TriggerPhase::Stay:
                c->onTriggerStay(other);
                break;
            case TriggerPhase::Exit:
                c->onTriggerExit(other);
                break;
        }
    }
}

// [SECTION] Destruction ---------------------------------------------------------------------

void World::runDestroys(bool everything) {
    // Destroying may ask for more destroys (onDestroy); take them in the same step.
    bool any = true;
    while (any) {
        any = false;
        std::vector<PendingDestroy> later;
        std::vector<PendingDestroy> batch;
        batch.swap(pendingDestroy_);
        for (PendingDestroy& p : batch) {
            if (!everything && p.due > time_.frameTime_ + 1e-9) {
                later.push_back(std::move(p));
                continue;
            }
            any = true;
            if (GameObject* o = p.object.get()) {
                destroyNow(*o);
            } else if (Component* c = p.component.get()) {
                destroyNow(*c);
            }
        }
        pendingDestroy_.insert(pendingDestroy_.end(), later.begin(), later.end());
        sweepDestroyed();
    }
    if (everything) {
        for (auto& o : objects_) {
            destroyNow(*o);
        }
        sweepDestroyed();
        pendingDestroy_.clear();
    }
}

void World::destroyNow(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    object.destroyed_ = true;
    needsSweep_ = true;
    for (size_t k = 0; k < object.components_.size(); ++k) {
        object.components_[k]->onDestroy();
    }
    for (Transform* child : object.transform().children()) {
        destroyNow(child->gameObject());
    }
}

void World::destroyNow(Component& component) {
    GameObject& o = *component.owner_;
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == o.components_.end()) {
        return;
    }
    component.onDestroy();
    stopRoutines(component);
    std::erase(updatables_, &component);
    // onDestroy may have added components: find it again before erasing.
    it = std::find_if(o.components_.begin(), o.components_.end(),
                      [&](const auto& c) { return c.get() == &component; });
    o.components_.erase(it);
}

void World::sweepDestroyed() {
    if (!needsSweep_) {
        return;
    }
    needsSweep_ = false;
    // Unhook dead objects from living parents, then free them all at once.
    for (auto& o : objects_) {
        if (o->destroyed_) {
            Transform* parent = o->transform().parent();
            if (parent != nullptr && !parent->gameObject().destroyed_) {
                parent->detachChild(&o->transform());
            }
            o->transform().parent_ = nullptr;
            o->transform().children_.clear();
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) {
        return !r.owner || r.owner->gameObject().destroyed();
    });
    std::erase_if(changedTransforms_, [](const GameObject* o) { return o->destroyed_; });
    std::erase_if(updatables_, [](const Component* c) { return c->owner_->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::switchScene(int index) {
    auto it = scenes_.scenes_.find(index);
    if (it == scenes_.scenes_.end()) {
        debugLog("scene " + std::to_string(index) + " is not registered");
        return;
    }
    runDestroys(true);
    routines_.clear();
    pendingStart_.clear();
    scenes_.current_ = index;
    Scenes::Builder build = it->second.build;  // the builder may register scenes
    build(*this);
}

// [SECTION] Routines ------------------------------------------------------------------------

void World::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return;
    }
    routine.resume();
    if (routine.done()) {
        return;
    }
    RoutineEntry entry{Handle<Component>(&owner), std::move(routine), time_.frame_, 0.0};
    noteSuspended(entry);
    routines_.push_back(std::move(entry));
}

void World::noteSuspended(RoutineEntry& entry) {
    entry.suspendedFrame = time_.frame_;
    const RoutineWait& w = entry.routine.wait();
    entry.due = w.kind == RoutineWait::Kind::Seconds ? time_.frameTime_ + w.seconds : 0.0;
}

void World::stopRoutines(const Component& owner) {
    for (RoutineEntry& r : routines_) {
        if (r.owner.get() == &owner) {
            r.stopped = true;
        }
    }
}

void World::runRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        Component* owner = r.owner.get();
        if (r.stopped || owner == nullptr || owner->gameObject().destroyed()) {
            r.stopped = true;
            continue;
        }
        if (r.suspendedFrame >= time_.frame_ || !owner->gameObject().activeInHierarchy()) {
            continue;
        }
        const RoutineWait& w = r.routine.wait();
        const bool ready =
            w.kind == RoutineWait::Kind::NextFrame ||
            (w.kind == RoutineWait::Kind::Seconds && time_.frameTime_ + 1e-9 >= r.due) ||
            (w.kind == RoutineWait::Kind::File && w.file && w.file->isDone());
        if (!ready) {
            continue;
        }
        r.routine.resume();
        // The resumed routine may have started others: the vector may have moved.
        RoutineEntry& again = routines_[i];
        if (again.routine.done()) {
            again.stopped = true;
        } else {
            noteSuspended(again);
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped; });
}

}  // namespace engine
