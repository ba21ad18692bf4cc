/*
 * Looks up a material's colours, numbers and textures by name, with a fallback for a name that was
 * never set. The base colour lives in its own field, so the colour setter and getter divert that
 * one name before touching the map.
 */
#include "engine/Material.h"

#include <cstdint>

namespace engine {

int Material::propertyToID(std::string_view name) {
    // FNV-1a: stable across runs and machines, so logs and traces compare.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // The unsigned cast gives bytes above 127 the same hash whether char is signed or not; the
        // multiplication wraps at 32 bits.
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return static_cast<int>(h);
}

void Material::setColor(const std::string& property, Vec4 c) {
    if (property == kBaseColor) {
        baseColor_ = c;
    } else {
        colors_[property] = c;
    }
}

Vec4 Material::getColor(const std::string& property) const {
    if (property == kBaseColor) {
        return baseColor_;
    }
    auto it = colors_.find(property);
    return it == colors_.end() ? Vec4(1.0f) : it->second;
}

Vec4 Material::colorAtHeight(float y) const {
    if (heightShade == 0.0f) {
        return baseColor_;
    }
    // With heightShade 0.1, a centre at y = 2.5 gives 1 + 0.1 * 2 = 1.2. The clamp keeps the
    // factor between half and double.
    const float lift = glm::clamp(1.0f + heightShade * (y - 0.5f), 0.5f, 2.0f);
    // Channels are capped at 1 and alpha is left unshaded.
    return {glm::min(Vec3(baseColor_) * lift, Vec3(1.0f)), baseColor_.a};
}

float Material::getFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

std::string Material::texturePath(const std::string& slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? std::string() : it->second.path;
}

std::shared_ptr<RenderTexture> Material::renderTexture(const std::string& slot) const {
    auto it = textures_.find(slot);
    // Null also comes back for a slot that holds an image path.
    return it == textures_.end() ? nullptr : it->second.render;
}

}  // namespace engine
