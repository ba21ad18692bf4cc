// What happened in an attempt, told to the player: the cause of each death, the objectives
// that can no longer hold, the retry dialog over the running level with its Play on button,
// and the HUD's status line.

#include <algorithm>
#include <string>

#include "characters/Player.h"
#include "engine/GameObject.h"
#include "engine/UiText.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "level/Objective.h"

namespace game {

namespace {

template <typename T>
bool holds(const std::vector<engine::Handle<T>>& list, const T& item) {
    return std::any_of(list.begin(), list.end(),
                       [&item](const auto& h) { return h.get() == &item; });
}

std::string joinedLines(std::vector<GameControler::FailedObjective>::const_iterator from,
                        std::vector<GameControler::FailedObjective>::const_iterator to) {
    std::string text;
    for (auto at = from; at != to; ++at) {
        text += (text.empty() ? "" : "\n") + at->line;
    }
    return text;
}

}  // namespace

void GameControler::setAlert(const Cause& by) {
    if (alertCause.kind == Cause::Kind::None) {
        alertCause = by;
    }
    setAlert();
}

void GameControler::recordShot(characters::Player& member, const Cause& by) {
    shots_.push_back({engine::Handle<characters::Player>(&member), by});
}

void GameControler::OnPlayOnClicked() {
    // Under a won or failed panel the dialog is the outcome's, and stays.
    if (win || InGameManager::GetInstance(world())->AllPlayersDied()) {
        return;
    }
    failuresPlayedOn_ = failedObjectives.size();
    showPanels(false, false, false);
    showFailures(false);
}

// A member dies by a guard's shot, which the shooter notes, or by falling out of the level,
// which leaves his health as it was: only a shot takes it to 0.
void GameControler::noteDeaths() {
    for (const auto& h : InGameManager::GetInstance(world())->allPlayer()) {
        characters::Player* member = h.get();
        if (member == nullptr || !member->isDead || holds(told_, *member)) {
            continue;
        }
        told_.emplace_back(member);
        const std::string& name = member->gameObject().name();
        const auto shot = std::find_if(shots_.rbegin(), shots_.rend(), [member](const Shot& s) {
            return s.member.get() == member;
        });
        if (shot != shots_.rend() && !shot->by.name().empty()) {
            deathCause = name + " was shot by " + shot->by.name();
        } else if (member->health <= 0.0f) {
            deathCause = name + " was shot";
        } else {
            deathCause = name + " fell out of the level";
        }
    }
}

std::string GameControler::failureLine(const level::Objective& objective, int alive) const {
    switch (static_cast<ObjectiveType>(objective.type)) {
        case ObjectiveType::NoDetection:
            if (!alertedOnce) {
                return "";
            }
            return (alertCause.kind == Cause::Kind::None ? std::string("The alert was raised")
                                                         : "Seen by " + alertCause.name()) +
                   ": never be detected has failed";
        case ObjectiveType::NoKill:
            return guardsKilled < 1 ? "" : "A guard was killed: kill no one has failed";
        case ObjectiveType::AtLeastPlayerSurvive:
            // With nobody left the squad's death is the failure, and its panel says so.
            if (alive >= objective.count || alive == 0) {
                return "";
            }
            return "Only " + std::to_string(alive) + (alive == 1 ? " member" : " members") +
                   " left: at least " + std::to_string(objective.count) + " in the goal has failed";
        case ObjectiveType::ReachTheGoal:  // can always still be reached
        case ObjectiveType::KillAtLeast:   // guards are still to be found
        default:
            return "";
    }
}

void GameControler::noteFailures() {
    const InGameManager& hub = *InGameManager::GetInstance(world());
    if (hub.mapMakerWFC == nullptr) {
        return;
    }
    const int alive = hub.playersAliveCount();
    for (const level::Objective& objective : hub.mapMakerWFC->mapObjectives) {
        const auto type = static_cast<ObjectiveType>(objective.type);
        const bool known = std::any_of(failedObjectives.begin(), failedObjectives.end(),
                                       [type](const FailedObjective& f) { return f.type == type; });
        if (known) {
            continue;
        }
        std::string line = failureLine(objective, alive);
        if (!line.empty()) {
            failedObjectives.push_back({type, std::move(line)});
        }
    }
}

// The card of the retry dialog tells the failures not yet played on past; the status line
// keeps them all.
void GameControler::showFailures(bool overRunningLevel) {
    if (failureCard) {
        failureCard->setActive(overRunningLevel);
    }
    if (failureText) {
        failureText->text = overRunningLevel
                                ? joinedLines(failedObjectives.begin() +
                                                  static_cast<std::ptrdiff_t>(failuresPlayedOn_),
                                              failedObjectives.end())
                                : "";
    }
    if (statusLine) {
        statusLine->text = joinedLines(failedObjectives.begin(), failedObjectives.end());
    }
    if (missionFailedCause) {
        missionFailedCause->text = deathCause;
    }
}

void GameControler::forgetWhatHappened() {
    alertCause = Cause{};
    failedObjectives.clear();
    deathCause.clear();
    shots_.clear();
    told_.clear();
    failuresPlayedOn_ = 0;
    showFailures(false);
}

}  // namespace game
