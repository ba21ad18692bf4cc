/*
 * Calls a handler by name on a bound component when the pointer enters or leaves; both events
 * share relay(), and one target serves both names.
 */
#include "engine/UiPointerRelay.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void UiPointerRelay::bind(Component& handlerOwner, std::string onEnter, std::string onExit) {
    target = Handle<Component>(&handlerOwner);
    enterHandler = std::move(onEnter);
    exitHandler = std::move(onExit);
}

void UiPointerRelay::relay(const std::string& handler) {
    if (handler.empty()) {
        return;
    }
    // The handle is resolved on each event, so a target that has gone since bind() is logged
    // rather than called.
    Component* owner = target.get();
    if (owner == nullptr) {
        debugLog("ui pointer relay " + gameObject().path() + ": the target of handler " + handler +
                 " is gone");
    } else if (!owner->callUiHandler(handler)) {
        debugLog("ui pointer relay " + gameObject().path() + ": no handler " + handler +
                 " on its target");
    }
}

}  // namespace engine
