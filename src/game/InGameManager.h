#pragma once
// The game hub: the one place where the components of a level find each other, and the
// scene flow (start a level, go back to the main menu). A plain singleton that outlives
// scene changes.

namespace game {

enum class GameMode : int { None = 0, Play = 1, Make = 2 };

class InGameManager {
public:
    /// The hub, created on first use. Creating it sets the application's target frame rate
    /// to 60 and halves the drawing resolution, keeping the full-screen setting.
    static InGameManager* GetInstance();

    GameMode currentplayMode = GameMode::Play;
    bool levelDone = false;
    bool isTrainingLevel = false;
    int trainingLevelIndex = -1;

    /// Records the training level `index` (0 to 6) and loads the level scene (1).
    void loadTrainingLevel(int index);
    /// Leaves the level and loads the main menu scene (0).
    void LoadMainMenue();

    GameMode CurrentPlayMode() const { return currentplayMode; }

private:
    InGameManager();
    static InGameManager* m_Instance;
};

}  // namespace game
