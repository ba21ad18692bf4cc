/*
 * Turns the canvas trees into a flat list of window-pixel rectangles and answers pointer questions
 * from it. layoutUi starts at each outer canvas and recurses down, handing every child its
 * parent's rectangle and the scale in force; uiScreenRect goes the other way, climbing from one
 * element to its nearest canvas without regard to visibility. Because a parent is appended before
 * its children, searching the list backwards meets the topmost element first. Nothing is cached,
 * so each call works from the current tree.
 */
#include "engine/UiLayout.h"

#include <algorithm>

#include "engine/UiCanvas.h"
#include "engine/UiControl.h"
#include "engine/UiImage.h"
#include "engine/UiOrientation.h"
#include "engine/World.h"

namespace engine {
namespace {

ScreenRect windowRect(const World& world) {
    const Application& app = world.application();
    return {Vec2(0.0f),
            Vec2(static_cast<float>(app.windowWidth), static_cast<float>(app.windowHeight))};
}

// An upright window takes an element's second placement where it has one.
ScreenRect placeElement(const GameObject& o, const UiRect& r, const ScreenRect& window,
                        const ScreenRect& parent, float scale) {
    // Portrait is judged by the window, not by the parent's rectangle, so elements at every depth
    // switch together.
    if (UiOrientation::portrait(window.size())) {
        if (const auto* upright = o.getComponent<UiOrientation>();
            upright != nullptr && upright->enabled()) {
            return upright->placeIn(parent, scale);
        }
    }
    return r.placeIn(parent, scale);
}

// Begins at the parent, so that a canvas does not find itself and count as nested.
bool underCanvas(const GameObject& o) {
    const Transform* parent = o.transform().parent();
    return parent != nullptr && parent->gameObject().getComponentInParent<UiCanvas>() != nullptr;
}

// The canvases that start a walk: the others are walked as part of the canvas above them.
std::vector<UiCanvas*> outerCanvases(const World& world, bool includeHidden) {
    // From the drawables list rather than a walk of every object: a level holds tens of
    // thousands of objects and this runs several times a frame.
    std::vector<UiCanvas*> canvases;
    for (Drawable* d : world.drawables(Drawable::Kind::Canvas)) {
        auto* c = static_cast<UiCanvas*>(d);
        // Skipping nested canvases here keeps their elements from being listed twice, since the
        // walk of the outer canvas reaches them.
        if ((includeHidden || c->isActiveAndEnabled()) && !underCanvas(c->gameObject())) {
            canvases.push_back(c);
        }
    }
    // wakeSerial breaks ties because std::sort alone does not keep the order of canvases with
    // equal sortOrder.
    std::sort(canvases.begin(), canvases.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder
                                            : a->wakeSerial() < b->wakeSerial();
    });
    return canvases;
}

void layOut(const GameObject& o, const ScreenRect& window, const ScreenRect& parent, float scale,
            std::vector<UiElement>& out) {
    if (!o.activeSelf() || o.destroyed()) {
        return;
    }
    ScreenRect rect = parent;
    if (const UiCanvas* canvas = o.getComponent<UiCanvas>()) {
        if (!canvas->enabled()) {
            return;
        }
        // A nested canvas ignores its parent's rectangle and scale and starts again from the
        // window. The scale is a by-value parameter, so siblings of the canvas are unaffected.
        rect = window;
        scale = canvas->scaleFor(window.size());
    } else if (const UiRect* r = o.getComponent<UiRect>()) {
        rect = placeElement(o, *r, window, parent, scale);
    }
    out.push_back({&o, rect, scale});
    for (const Transform* child : o.transform().children()) {
        layOut(child->gameObject(), window, rect, scale, out);
    }
}

// Recursion climbs until a canvas gives the window rectangle, then each return step applies one
// UiRect, if there is one. With no canvas above, the climb ends at a null parent and the nullopt
// is passed back unchanged.
std::optional<UiElement> place(const GameObject& o) {
    if (const UiCanvas* canvas = o.getComponent<UiCanvas>()) {
        const ScreenRect window = windowRect(o.world());
        return UiElement{&o, window, canvas->scaleFor(window.size())};
    }
    const Transform* parent = o.transform().parent();
    if (parent == nullptr) {
        return std::nullopt;
    }
    std::optional<UiElement> e = place(parent->gameObject());
    if (e) {
        e->object = &o;
        if (const UiRect* r = o.getComponent<UiRect>()) {
            e->rect = placeElement(o, *r, windowRect(o.world()), e->rect, e->scale);
        }
    }
    return e;
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
    if (o.destroyed()) {
        return;
    }
    // Unlike layOut, this keeps inactive objects; only destroyed ones are dropped, together with
    // their subtrees.
    out.push_back(&o);
    for (Transform* child : o.transform().children()) {
        collect(child->gameObject(), out);
    }
}

}  // namespace

std::vector<UiElement> layoutUi(const World& world) {
    std::vector<UiElement> elements;
    const ScreenRect window = windowRect(world);
    for (const UiCanvas* canvas : outerCanvases(world, false)) {
        layOut(canvas->gameObject(), window, window, 1.0f, elements);
    }
    return elements;
}

std::optional<ScreenRect> uiScreenRect(const GameObject& element) {
    const std::optional<UiElement> e = place(element);
    return e ? std::optional<ScreenRect>(e->rect) : std::nullopt;
}

bool takesPointer(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) {
            continue;
        }
        if (dynamic_cast<const UiControl*>(c.get()) != nullptr) {
            return true;
        }
        if (const auto* image = dynamic_cast<const UiImage*>(c.get());
            image != nullptr && image->blocksPointer) {
            return true;
        }
    }
    return false;
}

const UiElement* uiElementAt(const std::vector<UiElement>& elements, Vec2 point) {
    // The rectangle test comes first, so components are inspected only for elements under the
    // point. The result points into `elements` and is valid only while that vector lives
    // unmodified.
    const auto top = std::find_if(elements.rbegin(), elements.rend(), [&](const UiElement& e) {
        return e.rect.contains(point) && takesPointer(*e.object);
    });
    return top != elements.rend() ? &*top : nullptr;
}

bool pointerOverUi(World& world) {
    const std::vector<UiElement> elements = layoutUi(world);
    if (uiElementAt(elements, world.input().pointerPosition()) != nullptr) {
        return true;
    }
    // A drag may have left every element, so a held control is looked for even when nothing under
    // the pointer takes it.
    return std::any_of(elements.begin(), elements.end(), [](const UiElement& e) {
        const auto controls = e.object->getComponents<UiControl>();
        return std::any_of(controls.begin(), controls.end(),
                           [](const UiControl* c) { return c->holdsPointer(); });
    });
}

std::vector<GameObject*> uiObjects(const World& world) {
    std::vector<GameObject*> objects;
    for (UiCanvas* canvas : outerCanvases(world, true)) {
        collect(canvas->gameObject(), objects);
    }
    return objects;
}

}  // namespace engine
