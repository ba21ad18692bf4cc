#pragma once
// A text label standing in the world (speech bubbles, a platform's code).

#include <string>

#include "engine/Drawable.h"
#include "engine/Math.h"

namespace engine {

class TextMesh : public Drawable {
public:
    TextMesh() : Drawable(Kind::Text) {}
    std::string text;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Height of a line in world units.
    float characterSize = 0.25f;
    /// Turned toward the camera; otherwise it keeps its object's rotation and reads from
    /// the object's -z side.
    bool faceCamera = true;
    /// A dark rounded panel behind the text.
    bool background = true;
    /// A gauge under the text, filled from the left to this fraction (0 to 1) in the
    /// text's colour over a dark track; negative draws none. Labels that face the camera
    /// only.
    float bar = -1.0f;
};

}  // namespace engine
