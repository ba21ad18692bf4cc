#pragma once
// A guard's speech bubble: a text over its head that turns with the camera's heading. The
// level scene also holds one container bubble, under which every guard's bubble is put.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class TextMesh;
}

namespace guards {

class Chatbubble3D : public engine::Component {
public:
    /// This object is the container of all bubbles (designer-set).
    bool container = false;
    /// The bubble's text, found among its children by init.
    engine::Handle<engine::TextMesh> text;
    /// The exclamation mark shown in the bubble (designer-set; may be absent).
    engine::Handle<engine::GameObject> iconMark;
    bool enableMarkIcon = true;

    /// A bubble (not the container) finds its text. Called by the guard that made it.
    void init();
    void setText(const std::string& _text);
    /// Shows or hides the mark.
    void enableMark(bool _enable);

protected:
    /// The container registers itself as the hub's bubble container.
    void awake() override;
    /// A bubble faces the follow camera's heading.
    void update() override;
};

}  // namespace guards
