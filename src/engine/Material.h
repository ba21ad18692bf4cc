#pragma once
// Materials: how a surface looks. Shared between renderers; swap one for another to
// change a surface (a block turning see-through), keep the old one to restore it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class RenderTexture;

class Material {
public:
    explicit Material(std::string materialName = "material", Vec4 baseColor = Vec4(1.0f))
        : name(std::move(materialName)) {
        setColor("_BaseColor", baseColor);
    }

    std::string name;
    /// See-through surfaces are drawn after the opaque ones, blended by their alpha.
    bool transparent = false;
    /// Lit by the sun; an unlit surface shows its colour as it is (effects, glows).
    bool lit = true;
    /// How much brighter a surface is for each unit its centre stands above y = 0.5, the
    /// top of a floor block: seen from above, the tops of a level tell their heights apart.
    float heightShade = 0.0f;

    /// The colour of a surface whose centre is at height `y`: the main colour, lightened by
    /// `heightShade` (the main colour itself without one).
    Vec4 colorAtHeight(float y) const;

    /// The main colour, "_BaseColor".
    Vec4 color() const { return baseColor_; }
    void setColor(Vec4 c) { baseColor_ = c; }

    void setColor(const std::string& property, Vec4 c);
    /// White for a colour the material does not have.
    Vec4 getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const {
        return property == kBaseColor || colors_.count(property) != 0;
    }
    void setFloat(const std::string& property, float v) { floats_[property] = v; }
    float getFloat(const std::string& property, float fallback = 0.0f) const;

    /// Texture slots by name ("_MainTex", "_SecondLayer" …): an image file of the data
    /// folder, or a render texture.
    void setTexture(const std::string& slot, std::string imagePath) {
        textures_[slot] = {std::move(imagePath), {}};
    }
    void setTexture(const std::string& slot, std::shared_ptr<RenderTexture> texture) {
        textures_[slot] = {"", std::move(texture)};
    }
    /// The image path of a slot; empty when the slot holds none.
    std::string texturePath(const std::string& slot) const;
    std::shared_ptr<RenderTexture> renderTexture(const std::string& slot) const;
    bool hasTexture(const std::string& slot) const { return textures_.count(slot) != 0; }
    Vec2 textureScale{1.0f, 1.0f};

    /// The render texture in the main slot "_MainTex"; null when the slot is empty or holds
    /// an image file, whose size is not known until it is drawn.
    std::shared_ptr<RenderTexture> mainTexture() const { return renderTexture(kMainTex); }
    void setMainTexture(std::shared_ptr<RenderTexture> texture) {
        setTexture(kMainTex, std::move(texture));
    }
    /// A number for a property or slot name, the same for the same name in every run.
    static int propertyToID(std::string_view name);

private:
    static constexpr const char* kBaseColor = "_BaseColor";
    static constexpr const char* kMainTex = "_MainTex";
    // The colour every draw reads, kept out of the map.
    Vec4 baseColor_{1.0f};
    struct Slot {
        std::string path;
        std::shared_ptr<RenderTexture> render;
    };
    std::map<std::string, Vec4> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Slot> textures_;
};

/// An image a camera renders into, which materials and UI images can show.
class RenderTexture {
public:
    RenderTexture(int w, int h) : width(w), height(h) {}
    int width;
    int height;
};

}  // namespace engine
