/*
 * Makes one pass over the elements from layoutUi, joining each one's label and text into a string
 * stored under its object's path.
 */
#include "engine/UiTrace.h"

#include <string>

#include "engine/UiButton.h"
#include "engine/UiLayout.h"
#include "engine/UiText.h"
#include "engine/World.h"

namespace engine {

nlohmann::ordered_json visibleUiTexts(const World& world) {
    // Made an object up front, so a frame without texts gives {} and not null.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const UiElement& e : layoutUi(world)) {
        std::string shown;
        const auto add = [&shown](const std::string& line) {
            if (!line.empty()) {
                shown += (shown.empty() ? "" : "\n") + line;
            }
        };
        if (const auto* b = e.object->getComponent<UiButton>(); b != nullptr && b->enabled()) {
            add(b->label);
        }
        if (const auto* t = e.object->getComponent<UiText>(); t != nullptr && t->enabled()) {
            add(t->text);
        }
        // Skipped before the path is claimed, so a textless object cannot shut out a later one
        // sharing its path.
        if (shown.empty()) {
            continue;
        }
        const std::string path = e.object->path();
        if (!texts.contains(path)) {
            texts[path] = std::move(shown);
        }
    }
    return texts;
}

}  // namespace engine
