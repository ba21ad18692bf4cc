#pragma once
// The training campaign's size: levels 0 to 6, data/training0.txt … training6.txt, played in
// order from the main menu's level buttons.

namespace game {

inline constexpr int kTrainingLevelCount = 7;

/// A training level's number: 0 to kTrainingLevelCount - 1.
constexpr bool isTrainingLevelIndex(long long index) {
    return index >= 0 && index < kTrainingLevelCount;
}

}  // namespace game
