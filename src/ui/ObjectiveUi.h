#pragma once
// The objectives panel: the goal's line, then one row per objective kind of the level in the
// level's order, each with a mark that is green while the objective holds and red while it
// does not, inside a border that fits the lines shown.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class UiRect;
class UiText;
}  // namespace engine

namespace ui {

/// Refreshes once every 11 GUI passes while the level runs. The first refresh shows the rows
/// of the level's objectives (the rows start hidden in the scene); every refresh writes the
/// counts into the row texts, recolours the marks, stacks the lines and fits the border to
/// them.
///
/// Rows and what makes their mark green: NoDetection, no alert in this attempt;
/// KillAtLeast, "Kill at least {0} guard — k/{0}" with k guards killed, green at k >= {0};
/// NoKill, no guard killed; AtLeastPlayerSurvive, "At least {0} player survive — g/{0} in the
/// goal" with g living members in the goal areas, green while at least {0} members live.
/// ReachTheGoal has no row: every level is won in a goal area, listed or not, so the goal's line
/// always shows, first. A kind listed twice shows one row, at its first place, for its highest
/// count (the one that binds). Without the rules component the marks read an attempt in which
/// nothing happened.
///
/// Layout, in reference px from the border's top: the title takes `headerHeight`, then the
/// lines follow one another `lineHeight` apart, the goal's line first and the rows shown in
/// the level's order; the border ends `bottomMargin` under the last line. When that would
/// run past the lower edge of the panel's own rectangle (this object's, as laid out on the
/// window now: its room), the lines close up evenly, in whole reference px, to fit it, down
/// to half a line each.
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
    /// The goal's line, shown by the scene; the panel only gives it its place. Designer-set,
    /// may be null (the rows then start under the title).
    engine::Handle<engine::GameObject> goalLine;
    /// The panel's border, anchored to the panel's top edge at both its edges (anchorMin.y =
    /// anchorMax.y = 0): the refresh writes its lower edge, offsetMax.y, to end `bottomMargin`
    /// under the last line; its other offsets and anchors stay as the scene set them. The
    /// goal's line and the rows are its children, pinned to its top edge. Designer-set.
    engine::Handle<engine::UiRect> objectiveBorder;
    /// Reference px: the title above the lines, the step from line to line (which is also
    /// each line's height), and the border under the last line.
    float headerHeight = 40.0f;
    float lineHeight = 40.0f;
    float bottomMargin = 6.0f;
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

private:
    void refresh();
    /// From the border's top to the lower edge of this panel's rectangle as laid out now,
    /// reference px; unbounded when the panel is not under a canvas.
    float room() const;
    /// Gives each line its place `step` apart and ends the border under the last one.
    void stackLines(const std::vector<engine::GameObject*>& lines);
};

}  // namespace ui
