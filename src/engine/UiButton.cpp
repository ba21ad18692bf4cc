/*
 * Carries out a button's press: the named handler on the bound component first, then onClick. A
 * release over the button goes through the same press() that code can call, so both obey
 * canInteract().
 */
#include "engine/UiButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void UiButton::bind(Component& handlerOwner, std::string handlerName) {
    target = Handle<Component>(&handlerOwner);
    handler = std::move(handlerName);
}

bool UiButton::press() {
    if (!canInteract()) {
        return false;
    }
    if (!handler.empty()) {
        // A missing target or handler is only logged; onClick still runs and press() still returns
        // true.
        if (Component* owner = target.get()) {
            if (!owner->callUiHandler(handler)) {
                debugLog("ui button " + gameObject().path() + ": no handler " + handler +
                         " on its target");
            }
        } else {
            debugLog("ui button " + gameObject().path() + ": the target of handler " + handler +
                     " is gone");
        }
    }
    if (onClick) {
        onClick();
    }
    return true;
}

void UiButton::onPointerUp(const UiPointer& pointer) {
    if (pointer.over && press()) {
        debugLog("ui press " + gameObject().path());
    }
}

}  // namespace engine
