/*
 * Keeps a letter object in step with the colour marks setting, polled in each GUI pass. The first
 * pass that wants it creates a child object with a text mesh; later passes only switch that object
 * and rewrite its text from the colour now on the guard or gate.
 */
#include "game/ColourMark.h"

#include <string>

#include "engine/TextMesh.h"
#include "engine/World.h"
#include "game/SettingsStore.h"
#include "guards/EvilGard.h"
#include "mechanisms/LaserGateOpener.h"

namespace game {
namespace {
constexpr engine::Vec4 kLetterColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kLetterSize = 0.42f;
}  // namespace

// Gives 0 in three cases: no label made yet, label switched off, or empty text.
char ColourMark::shownLetter() const {
    if (!label_ || !label_->activeSelf()) {
        return 0;
    }
    const auto* text = label_->getComponent<engine::TextMesh>();
    return text != nullptr && !text->text.empty() ? text->text.front() : '\0';
}

// A guard's colour wins over a gate's; with neither component, White's mark is used.
char ColourMark::letter() const {
    guards::LaserSoldiersColor color = guards::LaserSoldiersColor::White;
    if (const auto* guard = getComponent<guards::EvilGard>()) {
        color = guard->soldiersColor;
    } else if (const auto* gate = getComponent<mechanisms::LaserGateOpener>()) {
        color = gate->laserColor;
    }
    return guards::colorInfo(color).mark;
}

void ColourMark::onGui() {
    const bool wanted = world().service<SettingsStore>().current().colourMarks;
    if (!wanted) {
        // Hidden, not destroyed, so switching the setting back on reuses it.
        if (label_ && label_->activeSelf()) {
            label_->setActive(false);
        }
        return;
    }
    if (!label_) {
        engine::GameObject& o = world().createObject("ColourMark", &transform());
        o.transform().setLocalPosition(offset);
        auto& text = o.addComponent<engine::TextMesh>();
        text.color = kLetterColor;
        text.characterSize = kLetterSize;
        label_ = engine::Handle<engine::GameObject>(&o);
    }
    label_->setActive(true);
    // The loader sets the colour after the object is made; the letter follows it.
    label_->getComponent<engine::TextMesh>()->text = std::string(1, letter());
}

}  // namespace game
