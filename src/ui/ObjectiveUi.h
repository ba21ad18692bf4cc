#pragma once
// The objectives panel: one row per objective of the level, each with a mark that is green
// while the objective holds and red while it does not.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class UiRect;
class UiText;
}  // namespace engine

namespace ui {

/// Refreshes once every 11 GUI passes while the level runs. The first refresh shows and
/// labels the rows of the level's objectives (the rows start hidden in the scene); every
/// refresh recolours the marks and fits the border to the number of objectives.
///
/// Rows and what makes their mark green: NoDetection, no alert in this attempt;
/// KillAtLeast, "Kill at least {0} guard" with at least {0} guards killed; NoKill, no guard
/// killed; AtLeastPlayerSurvive, "At least {0} player survive" with at least {0} members
/// alive. ReachTheGoal has no row but counts toward the border, as every objective does.
/// Without the rules component the marks read an attempt in which nothing happened.
class ObjectiveUi : public engine::Component {
public:
    /// The rows, one per objective kind. Designer-set, hidden in the scene.
    engine::Handle<engine::GameObject> NoDetection, KillAtLeast, NoKill, AtLeastPlayerSurvive;
    /// Row texts that carry the objective's count. Designer-set.
    engine::Handle<engine::UiText> KillAtLeastText, AtLeastPlayerSurviveText;
    /// Per row, the mark whose UiImage colour tells whether the objective holds: green
    /// (0, 1, 0, 1) or red (1, 0, 0, 1). Designer-set.
    engine::Handle<engine::GameObject> NoDetectionCheckMark, KillAtLeastCheckMark, NoKillCheckMark,
        AtLeastPlayerSurviveCheckMark;
    /// The panel's border, whose lower edge follows the number of objectives n: it sits
    /// kBorderBaseLift - kBorderLiftPerObjective * n reference px above the point its
    /// lower-right corner is pinned to (anchorMax), 110 with no objective, 70 with one, 30
    /// with two, so the border grows downward as objectives are added. UiRect's y axis
    /// points down, so the refresh writes offsetMax.y = -(110 - 40 n); the other offsets
    /// and the anchors stay as the scene set them. Designer-set.
    engine::Handle<engine::UiRect> objectiveBorder;
    /// GUI passes since the last refresh.
    int updateUiFrequency = 0;
    /// The rows and texts are still to be set up.
    bool doneOnce = true;
    /// Cleared before the first frame; nothing reads it.
    bool mapObjectivesChecked = false;

    /// The lift of the border's lower edge with no objective, and what each objective takes
    /// from it, reference px.
    static constexpr float kBorderBaseLift = 110.0f;
    static constexpr float kBorderLiftPerObjective = 40.0f;

    /// Clears doneOnce; rows shown once stay shown.
    void retry() { doneOnce = false; }

    /// Moves a row shown for the objective at `index` of the level's list (0 first) down
    /// from its place in the scene, the second line, by one border step per place past it.
    static void stackRow(engine::GameObject& row, int index);

protected:
    void start() override;
    void onGui() override;

private:
    void refresh();
};

}  // namespace ui
