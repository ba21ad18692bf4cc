/*
 * Hands textures to the material that the UI image on the same object draws with. awake takes a
 * share of that material, so both later calls change what the image shows; without an image they
 * log a message and change nothing.
 */
#include "camera/darkScreenTexture.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UiImage.h"

namespace camera {
namespace {

constexpr const char* kThirdLayer = "_ThirdLayer";
constexpr const char* kSecondLayer = "_SecondLayer";

}  // namespace

void darkScreenTexture::awake() {
    if (const auto* image = getComponent<engine::UiImage>()) {
        mat = image->material;
    }
}

void darkScreenTexture::addTextureToShader(std::shared_ptr<engine::RenderTexture> tx,
                                           bool mainTexture) {
    if (!mat) {
        engine::debugLog("darkScreenTexture has no image material");
        return;
    }
    // The "_SecondLayer" slot is also the one applyToShader fills, so whichever of the two calls
    // comes last decides what it holds.
    const char* slot = mainTexture ? kThirdLayer : kSecondLayer;
    mat->setTexture(slot, std::move(tx));
    // Whoever reads the log matches these lines as written, the missing space included.
    const std::string prefix =
        mainTexture ? "adding texture _ThirdLayer " : "adding texture _SecondLayer";
    engine::debugLog(prefix + std::to_string(engine::Material::propertyToID(slot)));
}

void darkScreenTexture::applyToShader() {
    engine::debugLog("applyToShader");
    if (!mat) {
        engine::debugLog("darkScreenTexture has no image material");
        return;
    }
    mat->setTexture(kSecondLayer, textureMask);
}

}  // namespace camera
