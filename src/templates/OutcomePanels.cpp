#include "templates/OutcomePanels.h"

#include "engine/Ui.h"
#include "engine/UiFocusGroup.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"

namespace templates {
namespace {

using engine::Vec2;

constexpr Vec2 kBannerSize{680.0f, 150.0f};
// The won banner grows upward by a row for its Next level button; its lower edge, where
// the retry dialog joins it, stays where the failed banner's is.
constexpr float kNextRow = 64.0f;
constexpr Vec2 kNextSize{280.0f, 52.0f};
constexpr Vec2 kDialogSize{680.0f, 120.0f};
constexpr Vec2 kButtonSize{240.0f, 64.0f};
constexpr engine::Vec4 kWonColor{0.45f, 0.85f, 0.45f, 1.0f};
constexpr engine::Vec4 kFailedColor{0.95f, 0.35f, 0.30f, 1.0f};

// A banner above the screen's centre: a headline in the outcome's colour and one line
// under it. Both banners take the same place; only one shows at a time. Banner and dialog
// together cover the tutorial page, which may still be open.
engine::GameObject& banner(engine::GameObject& root, const char* name, const char* headline,
                           const char* line, engine::Vec4 color, float extraHeight = 0.0f) {
    const Vec2 size{kBannerSize.x, kBannerSize.y + extraHeight};
    engine::GameObject& o =
        uiElement(root.world(), name, root, kCentre, {0.0f, -64.0f - 0.5f * extraHeight}, size);
    o.setActive(false);
    addFrame(o, 22.0f).color = kUiDialogColor;
    engine::UiText& title =
        addLabel(o, "Headline", {kTopLeft, {0.0f, 18.0f}, {kBannerSize.x, 60.0f}}, headline, 48.0f);
    title.color = color;
    addLabel(o, "Line", {kTopLeft, {0.0f, 88.0f}, {kBannerSize.x, 40.0f}}, line, 24.0f);
    return o;
}

}  // namespace

void buildOutcomePanels(engine::GameObject& uiRoot, game::GameControler& rules) {
    engine::GameObject& won = banner(uiRoot, "MissionCompleted", "Mission completed",
                                     "Every objective held. Well done.", kWonColor, kNextRow);
    engine::GameObject& failed =
        banner(uiRoot, "MissionFailed", "Mission failed", "The whole squad is down.", kFailedColor);
    // Under the banner, over its lower edge so the two read as one card: try the level
    // again from its start, or leave for the menu.
    engine::GameObject& dialog =
        uiElement(uiRoot.world(), "RetryDialog", uiRoot, kCentre, {0.0f, 65.0f}, kDialogSize);
    dialog.setActive(false);
    addFrame(dialog, 22.0f).color = kUiDialogColor;
    // After a win the way on comes first, in the won banner's lowest row just above the
    // dialog: one of the dialog's buttons all the same, so that the pad's focus, which
    // starts on it, reaches all three. Its label is set as the level is won ("Next level",
    // or "Back to menu" after the last); the rules hide it after a failure.
    engine::UiButton& next =
        addButton(dialog, "NextLevel", {{0.5f, 0.0f}, {0.0f, -(kNextRow - 6.0f)}, kNextSize},
                  "Next level", rules, "OnNextLevelClicked");
    addButton(dialog, "Retry", {kCentre, {-130.0f, 0.0f}, kButtonSize}, "Retry", rules,
              "OnRetryClicked");
    engine::UiButton& exit = addButton(dialog, "Exit", {kCentre, {130.0f, 0.0f}, kButtonSize},
                                       "Exit to menu", rules, "OnExitClicked");
    // The pad: the focus starts on Next level after a win, on Retry after a failure; B
    // leaves for the menu.
    dialog.addComponent<engine::UiFocusGroup>().back = engine::Handle<engine::UiButton>(&exit);

    rules.missionCompleted = engine::Handle<engine::GameObject>(&won);
    rules.nextLevelButton = engine::Handle<engine::UiButton>(&next);
    rules.missionFailed = engine::Handle<engine::GameObject>(&failed);
    rules.retryDialog = engine::Handle<engine::GameObject>(&dialog);
}

}  // namespace templates
