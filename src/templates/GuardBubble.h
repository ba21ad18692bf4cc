#pragma once
// The guards' speech bubbles: the bubble a guard shows over its head, and the level
// scene's one container they are put under.

#include "engine/Template.h"

namespace engine {
class World;
}

namespace templates {

/// A bubble: a Chatbubble3D with its text child "Text".
engine::Template bubbleTemplate();
/// The level scene's bubble container, "BubbleContainer".
void addBubbleContainer(engine::World& world);

}  // namespace templates
