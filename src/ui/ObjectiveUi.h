#pragma once
// The objectives panel: one row per objective of the level, each with a mark that is green
// while the objective holds and red while it does not.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Transform;
class UiRect;
class UiText;
}  // namespace engine

namespace ui {

/// Refreshes once every 11 GUI passes while the level runs. The first refresh shows and
/// labels the rows of the level's objectives (the rows start hidden in the scene); every
/// refresh recolours the marks and fits the border to the number of objectives.
class ObjectiveUi : public engine::Component {
public:
    /// The rows, one per objective kind. Designer-set, hidden in the scene.
    engine::Handle<engine::Transform> NoDetection, KillAtLeast, NoKill, AtLeastPlayerSurvive;
    /// Row texts that carry the objective's count. Designer-set.
    engine::Handle<engine::UiText> KillAtLeastText, AtLeastPlayerSurviveText;
    /// Per row, the mark whose image colour tells whether the objective holds. Designer-set.
    engine::Handle<engine::Transform> NoDetectionCheckMark, KillAtLeastCheckMark, NoKillCheckMark,
        AtLeastPlayerSurviveCheckMark;
    /// The panel's border, whose lower edge follows the number of objectives. Designer-set.
    engine::Handle<engine::UiRect> objectiveBorder;
    /// GUI passes since the last refresh.
    int updateUiFrequency = 0;
    /// The rows and texts are still to be set up.
    bool doneOnce = true;
    /// Cleared before the first frame; nothing reads it.
    bool mapObjectivesChecked = false;

    /// Clears doneOnce; rows shown once stay shown.
    void retry() { doneOnce = false; }

protected:
    void start() override;
    void onGui() override;
};

}  // namespace ui
