#include "templates/GuardBubble.h"

#include "engine/TextMesh.h"
#include "engine/World.h"
#include "guards/Chatbubble3D.h"

namespace templates {

engine::Template bubbleTemplate() {
    return engine::Template("Chatbubble3D", [](engine::GameObject& root) {
        auto& bubble = root.addComponent<guards::Chatbubble3D>();
        // The words first: the bubble takes the first text among its children as its own.
        engine::GameObject& text = root.world().createObject("Text", &root.transform());
        auto& mesh = text.addComponent<engine::TextMesh>();
        mesh.characterSize = 0.3f;
        // The exclamation mark, up and to the left of the words as the camera sees them (the
        // bubble turns with the camera's heading); a guard that goes down before it was
        // ever alerted loses it for good.
        engine::GameObject& mark = root.world().createObject("Mark", &root.transform());
        mark.transform().setLocalPosition({-0.45f, 0.3f, 0.0f});
        auto& sign = mark.addComponent<engine::TextMesh>();
        sign.text = "!";
        sign.characterSize = 0.3f;
        sign.color = {1.0f, 0.35f, 0.2f, 1.0f};
        bubble.iconMark = engine::Handle<engine::GameObject>(&mark);
    });
}

void addBubbleContainer(engine::World& world) {
    world.createObject("BubbleContainer").addComponent<guards::Chatbubble3D>().container = true;
}

}  // namespace templates
