#include "ui/ObjectiveUi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiLayout.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "engine/World.h"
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
// Between a row's label and its count: an em dash, in UTF-8.
constexpr const char* kCountSeparator = " \u2014 ";

/// What the marks are judged on, read once per refresh.
struct Attempt {
    bool alertedOnce = false;
    int guardsKilled = 0;
    int playersAlive = 0;
    int playersInGoal = 0;
};

/// One row of the panel: the objective kind it shows, its row, its text (null member for a
/// row without one) with "{0}" standing for the objective's count, what the count is
/// measured against ("0/1", "1/2 in the goal"), its mark and the test that turns the mark
/// green.
struct ObjectiveRow {
    ObjectiveType type;
    engine::Handle<engine::GameObject> ObjectiveUi::*row;
    engine::Handle<engine::UiText> ObjectiveUi::*text;
    const char* label;
    std::string (*progress)(const Attempt& attempt, int count);
    engine::Handle<engine::GameObject> ObjectiveUi::*mark;
    bool (*holds)(const Attempt& attempt, int count);
};

std::string outOf(int done, int count) {
    return std::to_string(done) + "/" + std::to_string(count);
}

// The survival row counts the members in the goal, since that is what the win asks for: two
// members alive with one of them home do not make "at least 2".
const std::array<ObjectiveRow, 4> kRows{{
    {ObjectiveType::NoDetection, &ObjectiveUi::NoDetection, nullptr, nullptr, nullptr,
     &ObjectiveUi::NoDetectionCheckMark, [](const Attempt& a, int) { return !a.alertedOnce; }},
    {ObjectiveType::KillAtLeast, &ObjectiveUi::KillAtLeast, &ObjectiveUi::KillAtLeastText,
     "Kill at least {0} guard",
     [](const Attempt& a, int count) { return outOf(a.guardsKilled, count); },
     &ObjectiveUi::KillAtLeastCheckMark,
     [](const Attempt& a, int count) { return a.guardsKilled >= count; }},
    {ObjectiveType::NoKill, &ObjectiveUi::NoKill, nullptr, nullptr, nullptr,
     &ObjectiveUi::NoKillCheckMark, [](const Attempt& a, int) { return a.guardsKilled <= 0; }},
    {ObjectiveType::AtLeastPlayerSurvive, &ObjectiveUi::AtLeastPlayerSurvive,
     &ObjectiveUi::AtLeastPlayerSurviveText, "At least {0} player survive",
     [](const Attempt& a, int count) { return outOf(a.playersInGoal, count) + " in the goal"; },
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

/// A row the level's list asks for: its kind's row and the highest count listed for it.
struct Listed {
    const ObjectiveRow* row;
    int count;
};

// One entry per kind with a row, in the order of its first listing. Counts only raise the
// bar (at least N kills, at least N alive), so the highest listed is the one that binds.
std::vector<Listed> listedRows(const std::vector<level::Objective>& objectives) {
    std::vector<Listed> listed;
    for (const level::Objective& objective : objectives) {
        const ObjectiveRow* row = rowOf(objective.type);
        if (row == nullptr) {
            continue;
        }
        const auto same = std::find_if(listed.begin(), listed.end(),
                                       [row](const Listed& l) { return l.row == row; });
        if (same == listed.end()) {
            listed.push_back({row, objective.count});
        } else {
            same->count = std::max(same->count, objective.count);
        }
    }
    return listed;
}

Attempt currentAttempt(const game::InGameManager& hub) {
    Attempt attempt;
    attempt.playersAlive = hub.playersAliveCount();
    if (const game::GameControler* rules = hub.gameControler.get()) {
        attempt.alertedOnce = rules->alertedOnce;
        attempt.guardsKilled = rules->guardsKilled;
        attempt.playersInGoal = rules->livingPlayersInGoal();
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

void ObjectiveUi::refresh() {
    const game::InGameManager& hub = *game::InGameManager::GetInstance(world());
    const Attempt attempt = currentAttempt(hub);
    std::vector<engine::GameObject*> lines;
    if (goalLine) {
        lines.push_back(goalLine.get());
    }
    for (const Listed& listed : listedRows(hub.mapMakerWFC->mapObjectives)) {
        const ObjectiveRow& row = *listed.row;
        if (const auto& shown = this->*row.row) {
            if (doneOnce) {
                shown->setActive(true);
            }
            if (shown->activeSelf()) {
                lines.push_back(shown.get());
            }
        }
        if (row.text != nullptr) {
            if (const auto& label = this->*row.text) {
                label->text = withCount(row.label, listed.count) + kCountSeparator +
                              row.progress(attempt, listed.count);
            }
        }
        if (const auto& mark = this->*row.mark) {
            if (auto* image = mark->getComponent<engine::UiImage>()) {
                image->color = row.holds(attempt, listed.count) ? kHolds : kFails;
            }
        }
    }
    stackLines(lines);
    doneOnce = false;
}

float ObjectiveUi::room() const {
    const auto* canvas = gameObject().getComponentInParent<engine::UiCanvas>();
    const std::optional<engine::ScreenRect> panel = engine::uiScreenRect(gameObject());
    const std::optional<engine::ScreenRect> border =
        objectiveBorder ? engine::uiScreenRect(objectiveBorder->gameObject()) : panel;
    if (canvas == nullptr || !panel || !border) {
        return std::numeric_limits<float>::infinity();
    }
    const engine::Application& app = world().application();
    const float scale = canvas->scaleFor(
        {static_cast<float>(app.windowWidth), static_cast<float>(app.windowHeight)});
    return (panel->max.y - border->min.y) / scale;
}

// Whole reference px when the lines close up, so their edges land on the same pixels from
// line to line.
void ObjectiveUi::stackLines(const std::vector<engine::GameObject*>& lines) {
    float step = lineHeight;
    if (!lines.empty()) {
        const float fits =
            std::floor((room() - headerHeight - bottomMargin) / static_cast<float>(lines.size()));
        step = std::clamp(fits, lineHeight * 0.5f, lineHeight);
    }
    float top = headerHeight;
    for (engine::GameObject* line : lines) {
        if (auto* rect = line->getComponent<engine::UiRect>()) {
            rect->offsetMin.y = top;
            rect->offsetMax.y = top + step;
        }
        top += step;
    }
    if (objectiveBorder) {
        objectiveBorder->offsetMax.y = objectiveBorder->offsetMin.y + top + bottomMargin;
    }
}

}  // namespace ui
