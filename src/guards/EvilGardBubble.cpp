#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/Chatbubble3D.h"
#include "guards/EvilGard.h"

namespace guards {

void EvilGard::doBubble(bool haveExclmationMark) {
    if (!chatbubble3D) {
        if (!bubbleModel) {
            return;
        }
        engine::GameObject& bubble = world().instantiate(
            bubbleModel, game::InGameManager::GetInstance()->getBubbleContainer());
        bubble.setActive(true);
        bubble.transform().setLocalEulerAngles(engine::Vec3(0.0f));
        bubble.transform().setLocalPosition(engine::Vec3(0.0f));
        bubble.transform().setLocalScale(engine::Vec3(1.0f));
        chatbubble3D = &bubble;
        chatbubble3DComponant = bubble.getComponent<Chatbubble3D>();
        if (chatbubble3DComponant) {
            chatbubble3DComponant->init();
        }
    }
    if (bubbleCurrentText.empty()) {
        chatbubble3D->setActive(false);
    } else {
        chatbubble3D->setActive(true);
        if (chatbubble3DComponant) {
            chatbubble3DComponant->setText(bubbleCurrentText);
        }
        if (bubbleLocation) {
            chatbubble3D->transform().setPosition(bubbleLocation->transform().position());
        }
    }
    if (!haveExclmationMark && chatbubble3DComponant) {
        chatbubble3DComponant->enableMark(false);
    }
}

// The guard's voice clips come with the gunpoint orders.
void EvilGard::doAudio() {}

}  // namespace guards
