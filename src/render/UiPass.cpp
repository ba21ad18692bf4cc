#include "render/UiPass.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ui.h"
#include "engine/UiTextSize.h"
#include "engine/World.h"

namespace render {
namespace {

// [SECTION] Painter: layout space to ImGui's display --------------------------------------

ImU32 colour(engine::Vec4 c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

engine::Vec4 lighter(engine::Vec4 c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount,
            c.a};
}

ImFont* fontFor(const UiFonts& fonts, float pixels) {
    ImFont* best = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* f : {fonts.body, fonts.large, fonts.title}) {
        if (f == nullptr) {
            continue;
        }
        if (largest == nullptr || f->FontSize > largest->FontSize) {
            largest = f;
        }
        if (f->FontSize >= pixels && (best == nullptr || f->FontSize < best->FontSize)) {
            best = f;
        }
    }
    if (best == nullptr) {
        best = largest;
    }
    return best != nullptr ? best : ImGui::GetFont();
}

// Bytes of the UTF-8 character that `lead` starts.
size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The lines `s` is drawn in: one per line feed and, with `wrapWidth` above 0 (display
// px), more wherever ImGui's word wrap breaks a line to keep it within that width (a word
// wider than that is cut). The blanks at a wrapped break belong to no line.
std::vector<std::string_view> textLines(const ImFont& font, float pixels, std::string_view s,
                                        float wrapWidth) {
    std::vector<std::string_view> lines;
    const float scale = pixels / font.FontSize;
    size_t from = 0;
    while (from <= s.size()) {
        const size_t feed = std::min(s.find('\n', from), s.size());
        std::string_view rest = s.substr(from, feed - from);
        from = feed + 1;
        if (wrapWidth <= 0.0f) {
            lines.push_back(rest);
            continue;
        }
        do {
            const char* begin = rest.data();
            const char* stop =
                font.CalcWordWrapPositionA(scale, begin, begin + rest.size(), wrapWidth);
            if (stop == begin && !rest.empty()) {  // not even one character fits
                stop += std::min(utf8Length(static_cast<unsigned char>(*begin)), rest.size());
            }
            std::string_view line = rest.substr(0, static_cast<size_t>(stop - begin));
            rest.remove_prefix(line.size());
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
                line.remove_suffix(1);
            }
            lines.push_back(line);
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        } while (!rest.empty());
    }
    return lines;
}

struct Painter {
    ImDrawList* list;
    const UiFonts& fonts;
    const RenderTextureLookup& textureFor;
    const ImageLookup& imageFor;
    engine::Vec2 toDisplay;  // display units per window px, per axis
    bool keyCaps;            // the keyboard is in use: buttons show their keys
    float textSize;          // the player's share of each text's designed size

    ImVec2 at(engine::Vec2 p) const { return ImVec2(p.x * toDisplay.x, p.y * toDisplay.y); }
    float length(float windowPixels) const {
        return windowPixels * std::min(toDisplay.x, toDisplay.y);
    }
    // An outline's width in whole display pixels: ImGui draws those from the lines baked
    // into the font atlas, with a third of the triangles any other width takes.
    float lineWidth(float windowPixels) const {
        return std::max(1.0f, std::round(length(windowPixels)));
    }

    // `s` in `box`, each line placed on its own so that centred and right-aligned lines
    // stay so; with `wrap` the lines also break to fit the box's width.
    void text(std::string_view s, float pixels, ImU32 col, const engine::ScreenRect& box,
              engine::UiAlign h, engine::UiAlign v, bool wrap = false) const {
        if (s.empty() || pixels <= 0.0f) {
            return;
        }
        ImFont* font = fontFor(fonts, pixels);
        const ImVec2 lo = at(box.min);
        const ImVec2 hi = at(box.max);
        const std::vector<std::string_view> lines =
            textLines(*font, pixels, s, wrap ? std::max(hi.x - lo.x, 1.0f) : 0.0f);
        // Line height is the font size, as ImGui lays lines out.
        const float height = pixels * static_cast<float>(lines.size());
        float y = std::floor(place(v, lo.y, hi.y, height));
        for (std::string_view line : lines) {
            const char* end = line.data() + line.size();
            const float width = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, line.data(), end).x;
            // Whole pixels keep the glyphs sharp.
            const ImVec2 pos(std::floor(place(h, lo.x, hi.x, width)), y);
            list->AddText(font, pixels, pos, col, line.data(), end);
            y += pixels;
        }
    }

    // A label or a text element at the player's size: smaller as asked, larger only as far
    // as the box holds it (its widest line, or with `wrap` all its lines), never below the
    // designed `pixels`.
    float sized(std::string_view s, float pixels, const engine::ScreenRect& box, bool wrap) const {
        const float wanted = pixels * textSize;
        if (wanted <= pixels || s.empty()) {
            return wanted;
        }
        const ImFont* font = fontFor(fonts, wanted);
        const float width = std::max(at(box.max).x - at(box.min).x, 1.0f);
        const float height = std::max(at(box.max).y - at(box.min).y, 1.0f);
        const std::vector<std::string_view> lines =
            textLines(*font, wanted, s, wrap ? width : 0.0f);
        float widest = 0.0f;
        for (std::string_view line : lines) {
            widest = std::max(widest, font->CalcTextSizeA(wanted, FLT_MAX, 0.0f, line.data(),
                                                          line.data() + line.size())
                                          .x);
        }
        const float tall = wanted * static_cast<float>(lines.size());
        const float room = std::min(wrap ? 1.0f : width / std::max(widest, 1.0f), height / tall);
        return std::max(pixels, std::min(wanted, wanted * room));
    }

    static float place(engine::UiAlign a, float from, float to, float extent) {
        switch (a) {
            case engine::UiAlign::Start:
                return from;
            case engine::UiAlign::End:
                return to - extent;
            case engine::UiAlign::Centre:
                break;
        }
        return (from + to - extent) * 0.5f;
    }
};

// [SECTION] Elements ------------------------------------------------------------------------

constexpr engine::Vec4 kTextShadow{0.0f, 0.0f, 0.0f, 0.85f};

void drawImage(const Painter& p, const engine::UiImage& image, const engine::UiElement& e) {
    // An overlay's material shows its main texture; otherwise the image's own.
    const std::shared_ptr<engine::RenderTexture> main =
        image.material ? image.material->mainTexture() : nullptr;
    const std::shared_ptr<engine::RenderTexture>& shown = main ? main : image.renderTexture;
    std::uintptr_t texture = shown && p.textureFor ? p.textureFor(*shown) : 0;
    if (texture == 0 && !image.texture.empty() && p.imageFor) {
        texture = p.imageFor(image.texture);
    }
    if (texture != 0) {
        // GL images run bottom up. ImGui carries the GL texture name in its opaque id.
        // NOLINTNEXTLINE(performance-no-int-to-ptr): an id for the backend, never dereferenced
        p.list->AddImageRounded(reinterpret_cast<ImTextureID>(texture), p.at(e.rect.min),
                                p.at(e.rect.max), ImVec2(0, 1), ImVec2(1, 0), colour(image.color),
                                p.length(image.cornerRadius * e.scale));
        return;
    }
    // No image (none set, or not readable): the tint alone.
    p.list->AddRectFilled(p.at(e.rect.min), p.at(e.rect.max), colour(image.color),
                          p.length(image.cornerRadius * e.scale));
}

// The key of a button in a small cap tucked into its top right corner, light on the dark
// button with dark lettering. It is sized from the button's height, so it keeps to the
// corner above a centred label, yet never below a readable size.
void drawKeyCap(const Painter& p, const std::string& key, const engine::UiElement& e, float alpha) {
    constexpr engine::Vec4 kCap{0.90f, 0.91f, 0.88f, 0.92f};
    constexpr engine::Vec4 kCapEdge{0.45f, 0.47f, 0.50f, 0.9f};
    constexpr engine::Vec4 kCapLetter{0.10f, 0.11f, 0.13f, 1.0f};
    const float height = e.rect.size().y;
    const float font = std::clamp(height * 0.26f, 11.0f * e.scale, 18.0f * e.scale);
    const float inset = std::max(3.0f * e.scale, height * 0.07f);
    const float padX = font * 0.35f;
    const float pixels = p.length(font);
    const ImFont* face = fontFor(p.fonts, pixels);
    const float textWidth = face->CalcTextSizeA(pixels, FLT_MAX, 0.0f, key.c_str()).x;
    // Window px, as the layout is; at least square, so "E" is a cap and not a sliver.
    const float capHeight = font * 1.3f;
    const float capWidth =
        std::max(capHeight, textWidth / std::max(p.length(1.0f), 1e-6f) + 2.0f * padX);
    const engine::Vec2 max(e.rect.max.x - inset, e.rect.min.y + inset + capHeight);
    const engine::ScreenRect cap{{max.x - capWidth, e.rect.min.y + inset}, max};
    const float radius = p.length(capHeight * 0.25f);
    p.list->AddRectFilled(p.at(cap.min), p.at(cap.max), colour(kCap, alpha), radius);
    p.list->AddRect(p.at(cap.min), p.at(cap.max), colour(kCapEdge, alpha), radius, 0,
                    p.lineWidth(1.0f * e.scale));
    p.text(key, pixels, colour(kCapLetter, alpha), cap, engine::UiAlign::Centre,
           engine::UiAlign::Centre);
}

void drawButton(const Painter& p, const engine::UiButton& b, const engine::UiElement& e) {
    const bool live = b.interactable;
    engine::Vec4 fill = b.color;
    engine::Vec4 label = b.labelColor;
    if (live && b.showsPressed()) {
        fill = b.pressedColor;
        label = b.pressedLabelColor;
    } else if (live && b.hovered() && !b.holdsPointer()) {
        fill = b.hoverColor;
    }
    const float alpha = live ? 1.0f : 0.45f;
    const float radius = p.length(b.cornerRadius * e.scale);
    p.list->AddRectFilled(p.at(e.rect.min), p.at(e.rect.max), colour(fill, alpha), radius);
    p.list->AddRect(p.at(e.rect.min), p.at(e.rect.max), colour(lighter(fill, 0.35f), 0.5f * alpha),
                    radius, 0, p.lineWidth(1.5f * e.scale));
    p.text(b.label, p.sized(b.label, p.length(b.fontSize * e.scale), e.rect, false),
           colour(label, alpha), e.rect, engine::UiAlign::Centre, engine::UiAlign::Centre);
    if (p.keyCaps && !b.keyHint.empty()) {
        drawKeyCap(p, b.keyHint, e, alpha);
    }
}

void drawSlider(const Painter& p, const engine::UiSlider& s, const engine::UiElement& e) {
    const float alpha = s.interactable ? 1.0f : 0.45f;
    const float r = engine::UiSlider::knobRadius(e.rect);
    const float y = e.rect.centre().y;
    const float knobX = s.knobX(e.rect);
    const float half = r * 0.28f;
    const engine::Vec2 trackMin(e.rect.min.x + r * 0.5f, y - half);
    const engine::Vec2 trackMax(e.rect.max.x - r * 0.5f, y + half);
    p.list->AddRectFilled(p.at(trackMin), p.at(trackMax), colour(s.trackColor, alpha),
                          p.length(half));
    p.list->AddRectFilled(p.at(trackMin), p.at({knobX, trackMax.y}), colour(s.fillColor, alpha),
                          p.length(half));
    const engine::Vec4 knob =
        s.hovered() || s.holdsPointer() ? lighter(s.knobColor, 0.5f) : s.knobColor;
    p.list->AddCircleFilled(p.at({knobX, y}), p.length(r * 0.9f), colour(knob, alpha));
}

void drawJoystick(const Painter& p, const engine::UiJoystick& j, const engine::UiElement& e) {
    const ImVec2 centre = p.at(e.rect.centre());
    const float ring = p.length(engine::UiJoystick::ringRadius(e.rect));
    p.list->AddCircleFilled(centre, ring, colour(j.baseColor));
    p.list->AddCircle(centre, ring, colour(j.ringColor), 0, p.lineWidth(3.0f * e.scale));
    const float knobAlpha = j.holdsPointer() ? 1.0f : 0.8f;
    p.list->AddCircleFilled(p.at(j.knobCentre(e.rect)),
                            p.length(engine::UiJoystick::knobRadius(e.rect)),
                            colour(j.knobColor, knobAlpha));
}

void drawScreenButton(const Painter& p, const engine::UiScreenButton& b,
                      const engine::UiElement& e) {
    const ImVec2 centre = p.at(e.rect.centre());
    const float radius = p.length(engine::UiScreenButton::radius(e.rect));
    p.list->AddCircleFilled(centre, radius, colour(b.holdsPointer() ? b.pressedColor : b.color));
    p.list->AddCircle(centre, radius, colour(b.ringColor), 0, p.lineWidth(3.0f * e.scale));
    const std::string& shown = b.label.empty() ? b.button : b.label;
    p.text(shown, p.sized(shown, p.length(b.fontSize * e.scale), e.rect, false),
           colour(b.labelColor), e.rect, engine::UiAlign::Centre, engine::UiAlign::Centre);
}

void drawElement(const Painter& p, const engine::UiElement& e) {
    // Back to front within one element: its surface, its control, then any text on top.
    const engine::GameObject& o = *e.object;
    for (const auto* image : o.getComponents<engine::UiImage>()) {
        if (image->enabled()) {
            drawImage(p, *image, e);
        }
    }
    if (const auto* b = o.getComponent<engine::UiButton>(); b != nullptr && b->enabled()) {
        drawButton(p, *b, e);
    }
    if (const auto* s = o.getComponent<engine::UiSlider>(); s != nullptr && s->enabled()) {
        drawSlider(p, *s, e);
    }
    if (const auto* j = o.getComponent<engine::UiJoystick>(); j != nullptr && j->enabled()) {
        drawJoystick(p, *j, e);
    }
    if (const auto* b = o.getComponent<engine::UiScreenButton>(); b != nullptr && b->enabled()) {
        drawScreenButton(p, *b, e);
    }
    if (const auto* t = o.getComponent<engine::UiText>(); t != nullptr && t->enabled()) {
        const float pixels = p.sized(t->text, p.length(t->fontSize * e.scale), e.rect, t->wrap);
        if (t->shadow) {
            // A dark copy a little down and right keeps text over the bright level readable.
            const float offset = std::max(1.0f, std::round(pixels / 14.0f));
            engine::ScreenRect below = e.rect;
            const engine::Vec2 shift = engine::Vec2(offset) / p.toDisplay;
            below.min += shift;
            below.max += shift;
            p.text(t->text, pixels, colour(kTextShadow, t->color.a), below, t->horizontal,
                   t->vertical, t->wrap);
        }
        p.text(t->text, pixels, colour(t->color), e.rect, t->horizontal, t->vertical, t->wrap);
    }
}

}  // namespace

void drawUi(const engine::World& world, const UiFonts& fonts, float windowWidth, float windowHeight,
            const RenderTextureLookup& textureFor, const ImageLookup& imageFor) {
    const engine::Application& app = world.application();
    ImVec2 display = ImGui::GetIO().DisplaySize;
    if (display.x <= 0.0f || display.y <= 0.0f) {
        display = ImVec2(windowWidth, windowHeight);
    }
    const engine::Vec2 toDisplay(display.x / static_cast<float>(std::max(app.windowWidth, 1)),
                                 display.y / static_cast<float>(std::max(app.windowHeight, 1)));
    const engine::UiTextSize* textSize = world.findService<engine::UiTextSize>();
    const Painter painter{ImGui::GetBackgroundDrawList(),
                          fonts,
                          textureFor,
                          imageFor,
                          toDisplay,
                          world.input().keyboardInUse(),
                          textSize != nullptr ? textSize->factor : 1.0f};
    for (const engine::UiElement& e : engine::layoutUi(world)) {
        drawElement(painter, e);
    }
}

}  // namespace render
