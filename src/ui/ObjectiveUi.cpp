#include "ui/ObjectiveUi.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/ObjectiveType.h"
#include "level/MapMakerWFC.h"
#include "level/Objective.h"

namespace ui {

namespace {

using game::ObjectiveType;

const engine::Vec4 kHolds{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Vec4 kFails{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kPassesPerRefresh = 11;

/// What the marks are judged on, read once per refresh.
struct Attempt {
    bool alertedOnce = false;
    int guardsKilled = 0;
    int playersAlive = 0;
};

/// One row of the panel: the objective kind it shows, its row, its text (null member for a
/// row without one) with "{0}" standing for the objective's count, its mark and the test
/// that turns the mark green.
struct ObjectiveRow {
    ObjectiveType type;
    engine::Handle<engine::GameObject> ObjectiveUi::*row;
    engine::Handle<engine::UiText> ObjectiveUi::*text;
    const char* label;
    engine::Handle<engine::GameObject> ObjectiveUi::*mark;
    bool (*holds)(const Attempt& attempt, int count);
};

const std::array<ObjectiveRow, 4> kRows{{
    {ObjectiveType::NoDetection, &ObjectiveUi::NoDetection, nullptr, nullptr,
     &ObjectiveUi::NoDetectionCheckMark, [](const Attempt& a, int) { return !a.alertedOnce; }},
    {ObjectiveType::KillAtLeast, &ObjectiveUi::KillAtLeast, &ObjectiveUi::KillAtLeastText,
     "Kill at least {0} guard", &ObjectiveUi::KillAtLeastCheckMark,
     [](const Attempt& a, int count) { return a.guardsKilled >= count; }},
    {ObjectiveType::NoKill, &ObjectiveUi::NoKill, nullptr, nullptr, &ObjectiveUi::NoKillCheckMark,
     [](const Attempt& a, int) { return a.guardsKilled <= 0; }},
    {ObjectiveType::AtLeastPlayerSurvive, &ObjectiveUi::AtLeastPlayerSurvive,
     &ObjectiveUi::AtLeastPlayerSurviveText, "At least {0} player survive",
     &ObjectiveUi::AtLeastPlayerSurviveCheckMark,
     [](const Attempt& a, int count) { return a.playersAlive >= count; }},
}};

const ObjectiveRow* rowOf(std::int32_t type) {
    for (const ObjectiveRow& row : kRows) {
        if (static_cast<std::int32_t>(row.type) == type) {
            return &row;
        }
    }
    return nullptr;
}

std::string withCount(std::string_view label, int count) {
    std::string filled(label);
    if (const size_t at = filled.find("{0}"); at != std::string::npos) {
        filled.replace(at, 3, std::to_string(count));
    }
    return filled;
}

Attempt currentAttempt(const game::InGameManager& hub) {
    Attempt attempt;
    attempt.playersAlive = hub.playersAliveCount();
    if (const game::GameControler* rules = hub.gameControler.get()) {
        attempt.alertedOnce = rules->alertedOnce;
        attempt.guardsKilled = rules->guardsKilled;
    }
    return attempt;
}

}  // namespace

void ObjectiveUi::start() {
    mapObjectivesChecked = false;
}

void ObjectiveUi::onGui() {
    if (!game::InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    updateUiFrequency += 1;
    if (updateUiFrequency < kPassesPerRefresh) {
        return;
    }
    updateUiFrequency = 0;
    refresh();
}

// Every row stands on the second line in the scene; the row of the objective at `index` of
// the level's list moves down one border step for each place past the second, so rows of
// several kinds stack in the level's order, line for line with the border's growth.
void ObjectiveUi::stackRow(engine::GameObject& row, int index) {
    auto* rect = row.getComponent<engine::UiRect>();
    if (rect == nullptr || index <= 1) {
        return;
    }
    const float down = kBorderLiftPerObjective * static_cast<float>(index - 1);
    rect->offsetMin.y += down;
    rect->offsetMax.y += down;
}

void ObjectiveUi::refresh() {
    const game::InGameManager& hub = *game::InGameManager::GetInstance(world());
    const Attempt attempt = currentAttempt(hub);
    int objectives = 0;
    for (const level::Objective& objective : hub.mapMakerWFC->mapObjectives) {
        ++objectives;
        const ObjectiveRow* row = rowOf(objective.type);
        if (row == nullptr) {
            continue;
        }
        if (doneOnce) {
            if (const auto& shown = this->*row->row) {
                if (!shown->activeSelf()) {
                    stackRow(*shown, objectives - 1);
                }
                shown->setActive(true);
            }
            if (row->text != nullptr) {
                if (const auto& label = this->*row->text) {
                    label->text = withCount(row->label, objective.count);
                }
            }
        }
        if (const auto& mark = this->*row->mark) {
            if (auto* image = mark->getComponent<engine::UiImage>()) {
                image->color = row->holds(attempt, objective.count) ? kHolds : kFails;
            }
        }
    }
    if (objectiveBorder) {
        const float lift =
            kBorderBaseLift - kBorderLiftPerObjective * static_cast<float>(objectives);
        objectiveBorder->offsetMax.y = -lift;
    }
    doneOnce = false;
}

}  // namespace ui
