#include "render/WorldText.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/TextMesh.h"
#include "engine/World.h"

namespace render {
namespace {

// A label that keeps its object's rotation: laid out flat at a reference size, then each
// vertex is carried into the label's plane in the world and projected, so the text
// turns and foreshortens with the object. It reads from the object's -z side.
void drawTurnedText(const engine::TextMesh& t, const engine::Camera& camera, ImFont* font,
                    ImDrawList* draw, int w, int h) {
    constexpr float kLayoutPixels = 32.0f;
    const engine::Transform& tr = t.gameObject().transform();
    const float unit = t.characterSize / kLayoutPixels;  // world units per layout pixel
    const ImVec2 size = font->CalcTextSizeA(kLayoutPixels, 1e9f, 0.0f, t.text.c_str());
    // Seen from -z, the object's -x points right.
    const engine::Vec3 right = -tr.right();
    const engine::Vec3 up = tr.up();
    const engine::Vec3 origin =
        tr.position() - right * (size.x * 0.5f * unit) + up * (size.y * 0.5f * unit);
    auto project = [&](float x, float y, bool& visible) {
        const engine::Vec3 p =
            camera.worldToScreenPoint(origin + right * (x * unit) - up * (y * unit), w, h);
        visible = visible && p.z > camera.nearClip;
        return ImVec2(p.x, p.y);
    };
    const int first = draw->VtxBuffer.Size;
    if (t.background) {
        const float pad = kLayoutPixels * 0.35f;
        draw->AddRectFilled(ImVec2(-pad, -pad * 0.6f), ImVec2(size.x + pad, size.y + pad * 0.6f),
                            IM_COL32(12, 14, 18, 200), kLayoutPixels * 0.4f);
    }
    const ImU32 color =
        ImGui::ColorConvertFloat4ToU32(ImVec4(t.color.r, t.color.g, t.color.b, t.color.a));
    draw->AddText(font, kLayoutPixels, ImVec2(0, 0), color, t.text.c_str());
    bool visible = true;
    for (int i = first; i < draw->VtxBuffer.Size; ++i) {
        ImDrawVert& v = draw->VtxBuffer[i];
        v.pos = project(v.pos.x, v.pos.y, visible);
    }
    if (!visible) {
        // Partly behind the camera: the projection folds over; hide the label instead.
        for (int i = first; i < draw->VtxBuffer.Size; ++i) {
            draw->VtxBuffer[i].col = 0;
        }
    }
}

}  // namespace

void drawWorldText(const engine::World& world, const engine::Camera& camera, ImFont* font,
                   float width, float height) {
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
        const engine::Vec3 s =
            camera.worldToScreenPoint(t->gameObject().transform().position(), w, h);
        if (s.z <= camera.nearClip) {
            continue;
        }
        if (!t->faceCamera) {
            drawTurnedText(*t, camera, font, draw, w, h);
            continue;
        }
        // A line's world height seen at this distance, in pixels.
        const float px =
            std::clamp(t->characterSize / (2.0f * s.z * tanHalf) * height, 8.0f, 64.0f);
        const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0.0f, t->text.c_str());
        const ImVec2 at(s.x - size.x * 0.5f, s.y - size.y * 0.5f);
        const ImU32 color =
            ImGui::ColorConvertFloat4ToU32(ImVec4(t->color.r, t->color.g, t->color.b, t->color.a));
        const float pad = px * 0.35f;
        ImVec2 panelMin(at.x - pad, at.y - pad * 0.6f);
        ImVec2 panelMax(at.x + size.x + pad, at.y + size.y + pad * 0.6f);
        // The gauge hangs under the words, at least as wide as a line is high.
        const bool gauge = t->bar >= 0.0f;
        const float barWidth = std::max(size.x, px * 1.2f);
        const ImVec2 barMin(s.x - barWidth * 0.5f, at.y + size.y + pad * 0.4f);
        const ImVec2 barMax(barMin.x + barWidth, barMin.y + std::max(px * 0.18f, 2.0f));
        if (gauge) {
            panelMin.x = std::min(panelMin.x, barMin.x - pad);
            panelMax.x = std::max(panelMax.x, barMax.x + pad);
            panelMax.y = barMax.y + pad * 0.6f;
        }
        if (t->background) {
            draw->AddRectFilled(panelMin, panelMax, IM_COL32(12, 14, 18, 200), px * 0.4f);
        }
        draw->AddText(font, px, at, color, t->text.c_str());
        if (gauge) {
            draw->AddRectFilled(barMin, barMax, IM_COL32(70, 72, 80, 230));
            const float filled = std::clamp(t->bar, 0.0f, 1.0f) * barWidth;
            draw->AddRectFilled(barMin, ImVec2(barMin.x + filled, barMax.y), color);
        }
    }
}

}  // namespace render
