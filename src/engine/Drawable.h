#pragma once
// Base of the components the renderer draws. They list themselves with the world while
// they live, so drawing a frame walks what is drawn, not every object of the scene.

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"

namespace engine {

class Drawable : public Component {
public:
    enum class Kind { Mesh, StaticMesh, Figure, Line, Effect, Text, Camera, Canvas };
    static constexpr size_t kKinds = 8;
    Kind drawableKind() const { return kind_; }
    /// A kind's bit in a set of kinds (World::drawablesChanged).
    static constexpr std::uint8_t kindBit(Kind kind) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
    }
    /// Order of waking, for those that must be walked in a stable order (canvases).
    std::uint64_t wakeSerial() const { return serial_; }

protected:
    /// Most drawables only hold what is drawn; one that changes itself every frame (an
    /// effect's clock) asks for the frame hooks.
    explicit Drawable(Kind kind, bool frameHooks = false) : kind_(kind) {
        if (!frameHooks) {
            skipFrameHooks();
        }
    }
    /// Subclasses that wake or go must call these.
    void awake() override;
    void onDestroy() override;
    void enabledChanged() override;
    /// Files it under another kind before it wakes (a mesh renderer that never moves).
    void fileAs(Kind kind) { kind_ = kind; }

private:
    friend class World;
    Kind kind_;
    size_t slot_ = static_cast<size_t>(-1);
    std::uint64_t serial_ = 0;
};

}  // namespace engine
