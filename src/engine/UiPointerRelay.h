#pragma once
// Passing the pointer coming over or leaving a UI element on to named handlers.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

/// Put on a UI element to run handlers of another component (see
/// Component::registerUiHandler) when the pointer enters and leaves the element, as a
/// button runs one when pressed. The element must take the pointer to be entered at all:
/// give it an image that blocks the pointer (a see-through one for an invisible area). A
/// target that is gone or has no such handler writes a debug-log line naming both; an
/// empty handler name is skipped.
class UiPointerRelay : public Component {
public:
    Handle<Component> target;
    std::string enterHandler;
    std::string exitHandler;

    UiPointerRelay() { skipFrameHooks(); }

    void bind(Component& handlerOwner, std::string onEnter, std::string onExit);

protected:
    void onPointerEnter() override { relay(enterHandler); }
    void onPointerExit() override { relay(exitHandler); }

private:
    void relay(const std::string& handler);
};

}  // namespace engine
