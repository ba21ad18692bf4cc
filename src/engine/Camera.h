#pragma once
// A perspective camera at its object's transform, looking along its forward (+z).

#include <cstdint>
#include <memory>

#include "engine/Drawable.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

class World;

class Camera : public Drawable {
public:
    Camera() : Drawable(Kind::Camera) {}
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.1f;
    /// The top-down view never needs far: beyond the fog's end all is fog colour anyway.
    float farClip = 60.0f;
    Vec4 clearColor{0.10f, 0.11f, 0.14f, 1.0f};
    /// Cameras draw in increasing depth; the main view has the largest.
    int depth = 0;
    /// Draws into this image instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Asks for one drawing into `targetTexture` at the next frame drawn, even while the
    /// camera is disabled (an enabled one draws every frame anyway).
    void render() { ++renderRequests_; }
    /// How many times render() was called; the renderer draws once more for each rise.
    std::uint64_t renderRequests() const { return renderRequests_; }
    /// Fog from the sun's haze: starts and ends at these distances.
    float fogStart = 24.0f;
    float fogEnd = 55.0f;
    Vec4 fogColor{0.10f, 0.11f, 0.14f, 1.0f};

    /// The ray through a point of the screen (window pixels, origin top left) of a
    /// `width` x `height` view.
    Ray screenPointToRay(Vec2 pixel, int width, int height) const;
    /// The screen point (window pixels) of a world point, with its depth in z; z < 0
    /// behind the camera.
    Vec3 worldToScreenPoint(Vec3 world, int width, int height) const;
    /// View and projection matrices for an aspect ratio (OpenGL clip space).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;

    /// The screen camera with the largest depth among active ones, or null.
    static Camera* main(const World& world);

private:
    std::uint64_t renderRequests_ = 0;
};

}  // namespace engine
