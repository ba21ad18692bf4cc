#pragma once
// The camera of a screen overlay: renders into the overlay's render texture.

#include <memory>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/UiImage.h"

namespace camera {

/// Sits on a secondary camera. Before the first frame it makes `rt` the camera's render
/// target and has it rendered once; as the overlay's main camera (`mainTexture`) it also
/// holds the application to 45 frames per second. Each frame until `assigned` it checks
/// that the overlay image's material has a main texture, logging "no texture yet" while it
/// has none, and the sizes once it has.
class blackScreenTextureAssign : public engine::Component {
public:
    /// This camera feeds the overlay's main layer.
    bool mainTexture = true;
    /// The image the camera renders into.
    std::shared_ptr<engine::RenderTexture> rt;
    /// The overlay image whose material shows it.
    engine::Handle<engine::UiImage> targetMat;
    /// The camera on the same object, taken before the first frame.
    engine::Handle<engine::Camera> mCamera;
    /// The overlay's main texture has been seen.
    bool assigned = false;

protected:
    void start() override;
    void update() override;
};

}  // namespace camera
