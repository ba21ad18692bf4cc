/*
 * Points the overlay's camera at its render texture at start, then polls each frame until the
 * overlay image's material has a texture to report. The polling only logs; it changes no texture.
 */
#include "camera/blackScreenTextureAssign.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace camera {
namespace {

constexpr int kOverlayFrameRate = 45;

std::string size(const engine::RenderTexture* t) {
    return t != nullptr ? std::to_string(t->width) + " x " + std::to_string(t->height) : "none";
}

}  // namespace

void blackScreenTextureAssign::start() {
    if (mainTexture) {
        world().application().targetFrameRate = kOverlayFrameRate;
    }
    mCamera = getComponent<engine::Camera>();
    if (!mCamera) {
        engine::debugLog("blackScreenTextureAssign has no camera");
        return;
    }
    // Set before render, so that this first picture lands in rt.
    mCamera->targetTexture = rt;
    mCamera->render();
}

void blackScreenTextureAssign::update() {
    // A missing image or material is waited for silently; only a missing texture is logged.
    if (assigned || !targetMat || !targetMat->material) {
        return;
    }
    const std::shared_ptr<engine::RenderTexture> shown = targetMat->material->mainTexture();
    if (!shown) {
        engine::debugLog("no texture yet");
        return;
    }
    // Without a camera the target is null, which size prints as "none".
    const engine::RenderTexture* target = mCamera ? mCamera->targetTexture.get() : nullptr;
    engine::debugLog("main texture " + size(shown.get()) + ", render target " + size(target));
    assigned = true;
}

}  // namespace camera
