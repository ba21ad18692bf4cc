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
// The failed banner adds the line naming the last death, and grows upwards by it so that its
// lower edge stays on the dialog.
constexpr float kCauseHeight = 36.0f;
constexpr Vec2 kDialogSize{680.0f, 120.0f};
constexpr Vec2 kButtonSize{240.0f, 64.0f};
constexpr Vec2 kFailureCardSize{680.0f, 130.0f};
constexpr Vec2 kPlayOnSize{200.0f, 64.0f};
constexpr engine::Vec4 kWonColor{0.45f, 0.85f, 0.45f, 1.0f};
constexpr engine::Vec4 kFailedColor{0.95f, 0.35f, 0.30f, 1.0f};

// A banner above the screen's centre: a headline in the outcome's colour and one line
// under it. Both banners take the same place; only one shows at a time. Banner and dialog
// together cover the tutorial page, which may still be open.
engine::GameObject& banner(engine::GameObject& root, const char* name, const char* headline,
                           const char* line, engine::Vec4 color, float extraHeight = 0.0f) {
    const Vec2 size{kBannerSize.x, kBannerSize.y + extraHeight};
    engine::GameObject& o =
        uiElement(root.world(), name, root, kCentre, {0.0f, -64.0f - extraHeight * 0.5f}, size);
    o.setActive(false);
    addFrame(o, 22.0f).color = kUiDialogColor;
    engine::UiText& title =
        addLabel(o, "Headline", {kTopLeft, {0.0f, 18.0f}, {kBannerSize.x, 60.0f}}, headline, 48.0f);
    title.color = color;
    addLabel(o, "Line", {kTopLeft, {0.0f, 88.0f}, {kBannerSize.x, 40.0f}}, line, 24.0f);
    return o;
}

// Over the dialog, where a banner would stand, while the level runs on: which objective
// failed and why, and Play on, which puts the dialog away.
engine::UiButton& failureCard(engine::GameObject& dialog, game::GameControler& rules) {
    engine::GameObject& card = uiElement(dialog.world(), "Failure", dialog, kTopLeft,
                                         {0.0f, 6.0f - kFailureCardSize.y}, kFailureCardSize);
    card.setActive(false);
    addFrame(card, 22.0f).color = kUiDialogColor;
    const float textWidth = kFailureCardSize.x - kPlayOnSize.x - 72.0f;
    engine::UiText& title =
        addLabel(card, "Headline", {kTopLeft, {24.0f, 14.0f}, {textWidth, 40.0f}},
                 "Objective failed", 30.0f);
    title.color = kFailedColor;
    title.horizontal = engine::UiAlign::Start;
    engine::UiText& line =
        addLabel(card, "Text", {kTopLeft, {24.0f, 58.0f}, {textWidth, 60.0f}}, "", 20.0f);
    line.horizontal = engine::UiAlign::Start;
    line.vertical = engine::UiAlign::Start;
    line.wrap = true;
    engine::UiButton& playOn =
        addButton(card, "PlayOn", {{1.0f, 0.5f}, {-24.0f, 0.0f}, kPlayOnSize}, "Play on", rules,
                  "OnPlayOnClicked");
    rules.failureCard = engine::Handle<engine::GameObject>(&card);
    rules.failureText = engine::Handle<engine::UiText>(&line);
    return playOn;
}

}  // namespace

void buildOutcomePanels(engine::GameObject& uiRoot, game::GameControler& rules) {
    engine::GameObject& won = banner(uiRoot, "MissionCompleted", "Mission completed",
                                     "Every objective held. Well done.", kWonColor, kNextRow);
    engine::GameObject& failed = banner(uiRoot, "MissionFailed", "Mission failed",
                                        "The whole squad is down.", kFailedColor, kCauseHeight);
    // The last death's cause, under the banner's line.
    engine::UiText& cause = addLabel(
        failed, "Cause", {kTopLeft, {0.0f, 128.0f}, {kBannerSize.x, kCauseHeight}}, "", 22.0f);
    cause.color = kFailedColor;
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
    engine::UiButton& playOn = failureCard(dialog, rules);
    // The pad: the focus starts on Play on while it shows (over a running level), else on
    // the first button there is: Next level after a win, Retry after a failure. B leaves
    // for the menu.
    auto& focus = dialog.addComponent<engine::UiFocusGroup>();
    focus.first = engine::Handle<engine::UiButton>(&playOn);
    focus.back = engine::Handle<engine::UiButton>(&exit);

    rules.missionCompleted = engine::Handle<engine::GameObject>(&won);
    rules.nextLevelButton = engine::Handle<engine::UiButton>(&next);
    rules.missionFailed = engine::Handle<engine::GameObject>(&failed);
    rules.retryDialog = engine::Handle<engine::GameObject>(&dialog);
    rules.missionFailedCause = engine::Handle<engine::UiText>(&cause);
}

}  // namespace templates
