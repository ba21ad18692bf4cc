#include "templates/GuardBubble.h"

#include "engine/TextMesh.h"
#include "engine/World.h"
#include "guards/Chatbubble3D.h"

namespace templates {

engine::Template bubbleTemplate() {
    return engine::Template("Chatbubble3D", [](engine::GameObject& root) {
        root.addComponent<guards::Chatbubble3D>();
        engine::GameObject& text = root.world().createObject("Text", &root.transform());
        auto& mesh = text.addComponent<engine::TextMesh>();
        mesh.characterSize = 0.3f;
    });
}

void addBubbleContainer(engine::World& world) {
    world.createObject("BubbleContainer").addComponent<guards::Chatbubble3D>().container = true;
}

}  // namespace templates
