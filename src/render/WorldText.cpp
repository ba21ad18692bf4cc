#include "render/WorldText.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/TextMesh.h"
#include "engine/World.h"

namespace render {

void drawWorldText(const engine::World& world, const engine::Camera& camera, ImFont* font, float width,
                   float height) {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Text)) {
        if (!d->isActiveAndEnabled()) {
            continue;
        }
        const auto* t = static_cast<const engine::TextMesh*>(d);
        if (t->text.empty()) {
            continue;
        }
        const engine::Vec3 s = camera.worldToScreenPoint(t->gameObject().transform().position(), w, h);
        if (s.z <= camera.nearClip) {
            continue;
        }
        // A line's world height seen at this distance, in pixels.
        const float px = std::clamp(t->characterSize / (2.0f * s.z * tanHalf) * height, 8.0f, 64.0f);
        const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0.0f, t->text.c_str());
        const ImVec2 at(s.x - size.x * 0.5f, s.y - size.y * 0.5f);
        if (t->background) {
            const float pad = px * 0.35f;
            draw->AddRectFilled(ImVec2(at.x - pad, at.y - pad * 0.6f), ImVec2(at.x + size.x + pad, at.y + size.y + pad * 0.6f),
                                IM_COL32(12, 14, 18, 200), px * 0.4f);
        }
        const ImU32 color = ImGui::ColorConvertFloat4ToU32(ImVec4(t->color.r, t->color.g, t->color.b, t->color.a));
        draw->AddText(font, px, at, color, t->text.c_str());
    }
}

}  // namespace render
