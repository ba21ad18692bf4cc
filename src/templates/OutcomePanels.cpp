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
constexpr Vec2 kDialogSize{680.0f, 120.0f};
constexpr Vec2 kButtonSize{240.0f, 64.0f};
constexpr engine::Vec4 kWonColor{0.45f, 0.85f, 0.45f, 1.0f};
constexpr engine::Vec4 kFailedColor{0.95f, 0.35f, 0.30f, 1.0f};

// A banner above the screen's centre: a headline in the outcome's colour and one line
// under it. Both banners take the same place; only one shows at a time. Banner and dialog
// together cover the tutorial page, which may still be open.
engine::GameObject& banner(engine::GameObject& root, const char* name, const char* headline,
                           const char* line, engine::Vec4 color) {
    engine::GameObject& o =
        uiElement(root.world(), name, root, kCentre, {0.0f, -64.0f}, kBannerSize);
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
                                     "Every objective held. Well done.", kWonColor);
    engine::GameObject& failed =
        banner(uiRoot, "MissionFailed", "Mission failed", "The whole squad is down.", kFailedColor);
    // Under the banner, over its lower edge so the two read as one card: try the level
    // again from its start, or leave for the menu.
    engine::GameObject& dialog =
        uiElement(uiRoot.world(), "RetryDialog", uiRoot, kCentre, {0.0f, 65.0f}, kDialogSize);
    dialog.setActive(false);
    addFrame(dialog, 22.0f).color = kUiDialogColor;
    addButton(dialog, "Retry", {kCentre, {-130.0f, 0.0f}, kButtonSize}, "Retry", rules,
              "OnRetryClicked");
    engine::UiButton& exit = addButton(dialog, "Exit", {kCentre, {130.0f, 0.0f}, kButtonSize},
                                       "Exit to menu", rules, "OnExitClicked");
    // The pad: the focus starts on Retry, B leaves for the menu.
    dialog.addComponent<engine::UiFocusGroup>().back = engine::Handle<engine::UiButton>(&exit);

    rules.missionCompleted = engine::Handle<engine::GameObject>(&won);
    rules.missionFailed = engine::Handle<engine::GameObject>(&failed);
    rules.retryDialog = engine::Handle<engine::GameObject>(&dialog);
}

}  // namespace templates
