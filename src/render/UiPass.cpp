#include "render/UiPass.h"

#include <imgui.h>

#include <string>

#include "engine/Ui.h"
#include "engine/World.h"

namespace render {
namespace {

bool hasUi(const engine::GameObject& o) {
    if (o.getComponent<engine::UiText>() || o.getComponent<engine::UiButton>() || o.getComponent<engine::UiSlider>()) {
        return true;
    }
    for (const engine::Transform* c : o.transform().children()) {
        if (hasUi(c->gameObject())) {
            return true;
        }
    }
    return false;
}

ImFont* fontFor(const UiFonts& fonts, float size) {
    if (size >= 60.0f && fonts.title) return fonts.title;
    if (size >= 36.0f && fonts.large) return fonts.large;
    return fonts.body;
}

void drawElements(const engine::GameObject& o, const UiFonts& fonts, float scale,
                  std::vector<engine::UiAction>& presses) {
    if (!o.activeSelf()) {
        return;  // hiding an element hides its subtree
    }
    const float width = 360.0f * scale;
    if (const auto* text = o.getComponent<engine::UiText>(); text && text->enabled()) {
        ImGui::PushFont(fontFor(fonts, text->fontSize));
        const ImVec4 c(text->color.r, text->color.g, text->color.b, text->color.a);
        const float w = ImGui::CalcTextSize(text->text.c_str()).x;
        ImGui::SetCursorPosX(std::max(ImGui::GetStyle().WindowPadding.x, (ImGui::GetWindowWidth() - w) * 0.5f));
        ImGui::TextColored(c, "%s", text->text.c_str());
        ImGui::PopFont();
    }
    if (const auto* button = o.getComponent<engine::UiButton>(); button && button->enabled()) {
        ImGui::SetCursorPosX((ImGui::GetWindowWidth() - width) * 0.5f);
        const std::string id = button->label + "##" + o.path();
        ImGui::BeginDisabled(!button->interactable);
        if (ImGui::Button(id.c_str(), ImVec2(width, 0.0f))) {
            presses.push_back({o.path(), false, 0.0f});
        }
        ImGui::EndDisabled();
    }
    if (const auto* slider = o.getComponent<engine::UiSlider>(); slider && slider->enabled()) {
        ImGui::SetCursorPosX((ImGui::GetWindowWidth() - width) * 0.5f);
        ImGui::SetNextItemWidth(width);
        float v = slider->value;
        const std::string id = "##" + o.path();
        if (ImGui::SliderFloat(id.c_str(), &v, slider->minValue, slider->maxValue) && slider->interactable) {
            presses.push_back({o.path(), true, v});
        }
    }
    for (const engine::Transform* c : o.transform().children()) {
        drawElements(c->gameObject(), fonts, scale, presses);
    }
}

}  // namespace

void drawUi(const engine::World& world, const UiFonts& fonts, float windowWidth, float windowHeight) {
    std::vector<engine::UiAction> presses;  // the UI canvas will take pointer presses itself
    const float scale = windowHeight / 720.0f;
    ImGui::GetIO().FontGlobalScale = scale;
    for (const engine::GameObject* root : world.roots()) {
        if (!root->activeSelf() || !hasUi(*root)) {
            continue;
        }
        ImGui::SetNextWindowPos(ImVec2(windowWidth * 0.5f, windowHeight * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::SetNextWindowSize(ImVec2(520.0f * scale, 0.0f), ImGuiCond_Always);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
        const std::string id = root->path() + "##ui";
        if (ImGui::Begin(id.c_str(), nullptr, flags)) {
            drawElements(*root, fonts, scale, presses);
        }
        ImGui::End();
    }
}

}  // namespace render
