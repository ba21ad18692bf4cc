#include "engine/UiFocusGroup.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace engine {
namespace {

struct Focusable {
    UiButton* button;
    ScreenRect rect;
};

struct Direction {
    std::string_view pad;
    Vec2 way;  // window px, y down
};
constexpr std::array<Direction, 4> kDirections{{
    {"DPadUp", {0.0f, -1.0f}},
    {"DPadDown", {0.0f, 1.0f}},
    {"DPadLeft", {-1.0f, 0.0f}},
    {"DPadRight", {1.0f, 0.0f}},
}};

// The shown buttons below `group` that can be pressed now, in drawing order.
std::vector<Focusable> buttonsOf(const UiFocusGroup& group,
                                 const std::vector<UiElement>& elements) {
    std::vector<Focusable> out;
    for (const UiElement& e : elements) {
        UiButton* b = const_cast<GameObject*>(e.object)->getComponent<UiButton>();
        if (b == nullptr || !b->canInteract()) {
            continue;
        }
        for (const Transform* t = &e.object->transform(); t != nullptr; t = t->parent()) {
            if (&t->gameObject() == &group.gameObject()) {
                out.push_back({b, e.rect});
                break;
            }
        }
    }
    return out;
}

// The topmost shown panel with a focus group and a button to press (a loading panel with
// its way back hidden takes nothing), and its buttons.
UiFocusGroup* activeGroup(const std::vector<UiElement>& elements, std::vector<Focusable>& out) {
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        auto* g = const_cast<GameObject*>(e->object)->getComponent<UiFocusGroup>();
        if (g != nullptr && g->enabled()) {
            out = buttonsOf(*g, elements);
            if (!out.empty()) {
                return g;
            }
        }
    }
    return nullptr;
}

// The button nearest `from` along `way`: distance along it, with what lies off to the side
// counting double, so the button straight ahead wins over a nearer one askew.
UiButton* nearest(const std::vector<Focusable>& buttons, const ScreenRect& from, Vec2 way) {
    UiButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Focusable& f : buttons) {
        const Vec2 d = f.rect.centre() - from.centre();
        const float ahead = glm::dot(d, way);
        if (ahead <= 0.5f) {
            continue;
        }
        const float score = ahead + 2.0f * std::abs(glm::dot(d, Vec2(way.y, -way.x)));
        if (score < bestScore) {
            bestScore = score;
            best = f.button;
        }
    }
    return best;
}

const Focusable* find(const std::vector<Focusable>& buttons, const UiButton* b) {
    for (const Focusable& f : buttons) {
        if (f.button == b) {
            return &f;
        }
    }
    return nullptr;
}

void moveFocus(UiFocusGroup& group, Handle<UiButton>& focused,
               const std::vector<Focusable>& buttons, const Input& input) {
    const Focusable* at = find(buttons, focused.get());
    if (at == nullptr) {
        const Focusable* first = find(buttons, group.first.get());
        at = first != nullptr ? first : (buttons.empty() ? nullptr : &buttons.front());
        focused = Handle<UiButton>(at != nullptr ? at->button : nullptr);
    }
    if (at == nullptr) {
        return;
    }
    for (const Direction& d : kDirections) {
        if (input.padButton(d.pad).pressed) {
            if (UiButton* next = nearest(buttons, at->rect, d.way)) {
                focused = Handle<UiButton>(next);
                at = find(buttons, next);
            }
        }
    }
}

void press(UiButton* button, const char* why) {
    if (button != nullptr && button->press()) {
        debugLog(std::string("ui pad ") + why + " " + button->gameObject().path());
    }
}

}  // namespace

void UiFocus::step(World& world) {
    Input& input = world.input();
    if (!input.padInUse()) {
        hideRing();
        shown_ = Handle<UiFocusGroup>();
        return;
    }
    std::vector<Focusable> buttons;
    UiFocusGroup* group = activeGroup(layoutUi(world), buttons);
    if (group == nullptr) {
        hideRing();
        shown_ = Handle<UiFocusGroup>();
        return;
    }
    // A panel shown anew starts where it was designed to (the pause panel on Resume),
    // whatever was pressed the last time it showed.
    if (group != shown_.get()) {
        group->focused_ = Handle<UiButton>();
        shown_ = Handle<UiFocusGroup>(group);
    }
    for (std::string_view pad : {"A", "B", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"}) {
        input.claimPadButton(pad);
    }
    moveFocus(*group, group->focused_, buttons, input);
    UiButton* focused = group->focused_.get();
    if (input.padButton("A").pressed) {
        press(focused, "press");
    }
    if (input.padButton("B").pressed) {
        press(group->back.get(), "back");
    }
    // A press may have closed the panel or left the scene: the ring follows next frame.
    if (focused != nullptr && group->focused_ && focused->canInteract()) {
        showRing(*group, *focused);
    } else {
        hideRing();
    }
}

void UiFocus::hideRing() {
    if (ring_ && ring_->activeSelf()) {
        ring_->setActive(false);
    }
}

// Four bars around the button, in reference px outside its edges.
void UiFocus::showRing(UiFocusGroup& group, UiButton& at) {
    World& world = group.world();
    if (!ring_) {
        GameObject& ring = world.createObject("FocusRing", &at.transform());
        ring.addComponent<UiRect>();
        const std::array<std::array<Vec2, 2>, 4> bars{{
            {Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f)},  // top
            {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f)},  // bottom
            {Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f)},  // left
            {Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f)},  // right
        }};
        for (const auto& [from, to] : bars) {
            GameObject& bar = world.createObject("Bar", &ring.transform());
            auto& rect = bar.addComponent<UiRect>();
            rect.anchorMin = from;
            rect.anchorMax = to;
            auto& image = bar.addComponent<UiImage>();
            image.blocksPointer = false;
        }
        ring_ = Handle<GameObject>(&ring);
    }
    if (ring_->transform().parent() != &at.transform()) {
        ring_->transform().setParent(&at.transform(), false);
    }
    const float out = group.ringGap + group.ringWidth;
    auto& rect = *ring_->getComponent<UiRect>();
    rect.offsetMin = Vec2(-out);
    rect.offsetMax = Vec2(out);
    size_t i = 0;
    for (Transform* t : ring_->transform().children()) {
        auto& bar = *t->gameObject().getComponent<UiRect>();
        // Top and bottom run the ring's width; the sides its height. Each is ringWidth thick
        // on the inside of the ring's outer edge.
        const float w = group.ringWidth;
        bar.offsetMin = i == 1 ? Vec2(0.0f, -w) : i == 3 ? Vec2(-w, 0.0f) : Vec2(0.0f);
        bar.offsetMax = i == 0 ? Vec2(0.0f, w) : i == 2 ? Vec2(w, 0.0f) : Vec2(0.0f);
        t->gameObject().getComponent<UiImage>()->color = group.ringColor;
        ++i;
    }
    if (!ring_->activeSelf()) {
        ring_->setActive(true);
    }
}

}  // namespace engine
