// The weapon and ammunition panel, the objectives panel and the health bar, each on a small
// hand-built level: a loader marked loaded, the rules, a squad member and the panel's
// elements, laid out as the level scene lays them out.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/WeaponType.h"
#include "engine/Ui.h"
#include "engine/UiRect.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/ObjectiveType.h"
#include "level/MapMakerWFC.h"
#include "level/Objective.h"
#include "ui/BulletUi.h"
#include "ui/HealthUI.h"
#include "ui/ObjectiveUi.h"

namespace {

using characters::WeaponType;
using engine::GameObject;
using engine::Vec4;
using game::ObjectiveType;
using testing_support::kDt;

const Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// [SECTION] A small level --------------------------------------------------------------

/// A level that is loaded once `start()` is called (not before), with the rules and one
/// squad member, the current one. The loader is disabled so it never tries to read a file:
/// it only carries the level's state.
class Level {
public:
    Level() {
        loader = &world.createObject("Loader").addComponent<level::MapMakerWFC>();
        loader->setEnabled(false);
        hub().mapMakerWFC = loader;
        rules = &world.createObject("GameControler").addComponent<game::GameControler>();
        member = &addMember("Black");
    }

    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world); }
    characters::Player& addMember(const std::string& name) {
        return world.createObject(name).addComponent<characters::Player>();
    }
    void start() { loader->mapLoaded = true; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame(kDt);
        }
    }
    static bool shown(const GameObject& o) { return o.activeInHierarchy(); }

    engine::World world;
    level::MapMakerWFC* loader = nullptr;
    game::GameControler* rules = nullptr;
    characters::Player* member = nullptr;
};

// [SECTION] Weapon and ammunition -------------------------------------------------------

/// The weapon panel: five icons, a count text and 15 slots, each slot holding a frame
/// whose first child is the filled image. Decoys around them (a second child of the slot,
/// a second child of the frame) catch a wrong pick of the filled image.
class WeaponPanel : public Level {
public:
    static constexpr int kSlots = 15;

    WeaponPanel() {
        GameObject& root = world.createObject("Weapon");
        panel = &root.addComponent<ui::BulletUi>();
        GameObject& holder = world.createObject("Bullets", &root.transform());
        panel->bulletListTransform = &holder;
        for (int i = 0; i < kSlots; ++i) {
            GameObject& slot = world.createObject("Slot" + std::to_string(i), &holder.transform());
            GameObject& frame = world.createObject("Frame", &slot.transform());
            filled.push_back(&world.createObject("Filled", &frame.transform()));
            world.createObject("Shine", &frame.transform());
            GameObject& label = world.createObject("Label", &slot.transform());
            world.createObject("Digits", &label.transform());
            slots.push_back(&slot);
        }
        for (auto icon : {&ui::BulletUi::fistIcon, &ui::BulletUi::knifeIcon, &ui::BulletUi::gunIcon,
                          &ui::BulletUi::rifleIcon, &ui::BulletUi::grenadIcon}) {
            panel->*icon = &world.createObject("Icon", &root.transform());
        }
        countText = &world.createObject("Count", &root.transform()).addComponent<engine::UiText>();
        panel->text = countText;
    }

    void hold(WeaponType weapon, int rounds = 0) {
        member->currentWeapon = weapon;
        member->SleepGunBulletCount = weapon == WeaponType::SleepGun ? rounds : 0;
        member->rifleBulletCount = weapon == WeaponType::Rifle ? rounds : 0;
        member->SmokeGrenadCount = weapon == WeaponType::SmokeGrenad ? rounds : 0;
    }
    /// The one icon shown, or null when there are none or several.
    const GameObject* iconShown() const {
        const GameObject* only = nullptr;
        for (const auto& icon : {panel->fistIcon, panel->knifeIcon, panel->gunIcon,
                                 panel->rifleIcon, panel->grenadIcon}) {
            if (shown(*icon)) {
                if (only != nullptr) {
                    return nullptr;
                }
                only = icon.get();
            }
        }
        return only;
    }
    int slotsShown() const {
        int n = 0;
        for (const GameObject* s : slots) {
            n += shown(*s) ? 1 : 0;
        }
        return n;
    }
    /// Filled images shown among the first `n` slots (in a shown slot or not).
    std::vector<int> filledShown(int n) const {
        std::vector<int> on;
        for (int i = 0; i < n; ++i) {
            if (filled[static_cast<size_t>(i)]->activeSelf()) {
                on.push_back(i);
            }
        }
        return on;
    }
    /// The count as shown; none when its text is hidden.
    std::optional<std::string> count() const {
        if (!shown(countText->gameObject())) {
            return std::nullopt;
        }
        return countText->text;
    }

    ui::BulletUi* panel = nullptr;
    std::vector<GameObject*> slots;
    std::vector<GameObject*> filled;
    engine::UiText* countText = nullptr;
};

TEST(WeaponPanelSlots, AreTheFirstChildOfEachSlotsFirstChildInSlotOrder) {
    WeaponPanel level;
    level.frames(1);
    ASSERT_EQ(level.panel->bulletUiList.size(), static_cast<size_t>(WeaponPanel::kSlots));
    for (size_t i = 0; i < level.filled.size(); ++i) {
        EXPECT_EQ(level.panel->bulletUiList[i], level.filled[i]) << "slot " << i;
    }
    EXPECT_EQ(level.panel->currentBulletCount, -1) << "the level has not started";
}

TEST(WeaponPanelLooks, ShowTheWeaponInHandWithItsAmmunition) {
    struct Look {
        const char* name;
        WeaponType weapon;
        int rounds;
        engine::Handle<GameObject> ui::BulletUi::*icon;
        int slots;
        std::vector<int> filled;  // among the slots shown
        std::optional<std::string> count;
    };
    const std::vector<Look> looks = {
        {"bare hands", WeaponType::None, 0, &ui::BulletUi::fistIcon, 0, {}, std::nullopt},
        {"knife", WeaponType::Knife, 0, &ui::BulletUi::knifeIcon, 0, {}, std::nullopt},
        {"rifle 5", WeaponType::Rifle, 5, &ui::BulletUi::rifleIcon, 15, {0, 1, 2}, "5"},
        {"rifle 4", WeaponType::Rifle, 4, &ui::BulletUi::rifleIcon, 15, {0, 1}, "4"},
        {"rifle 30",
         WeaponType::Rifle,
         30,
         &ui::BulletUi::rifleIcon,
         15,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         "30"},
        {"sleep gun 0", WeaponType::SleepGun, 0, &ui::BulletUi::gunIcon, 8, {}, "0"},
        {"sleep gun 8",
         WeaponType::SleepGun,
         8,
         &ui::BulletUi::gunIcon,
         8,
         {0, 1, 2, 3, 4, 5, 6, 7},
         "8"},
        {"smoke grenade 3",
         WeaponType::SmokeGrenad,
         3,
         &ui::BulletUi::grenadIcon,
         4,
         {0, 1, 2},
         "3"},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        WeaponPanel level;
        level.hold(look.weapon, look.rounds);
        level.start();
        level.frames(2);
        EXPECT_EQ(level.iconShown(), (level.panel->*look.icon).get());
        EXPECT_EQ(level.slotsShown(), look.slots);
        EXPECT_EQ(level.filledShown(look.slots), look.filled);
        EXPECT_EQ(level.count(), look.count);
    }
}

TEST(WeaponPanelLooks, ASwitchKeepingTheCountChangesOnlyTheIcon) {
    WeaponPanel level;
    level.hold(WeaponType::Rifle, 1);
    level.start();
    level.frames(2);
    ASSERT_EQ(level.iconShown(), level.panel->rifleIcon.get());
    ASSERT_EQ(level.slotsShown(), 15);
    ASSERT_EQ(level.filledShown(15), std::vector<int>{0});

    // Bare hands count 1 as well: the rifle's slots and number stay as they were.
    level.hold(WeaponType::None);
    level.frames(2);
    EXPECT_EQ(level.iconShown(), level.panel->fistIcon.get());
    EXPECT_EQ(level.slotsShown(), 15);
    EXPECT_EQ(level.filledShown(15), std::vector<int>{0});
    EXPECT_EQ(level.count(), "1");

    // A new count brings the slots and the number of the weapon in hand.
    level.hold(WeaponType::SleepGun, 3);
    level.frames(1);
    EXPECT_EQ(level.iconShown(), level.panel->gunIcon.get());
    EXPECT_EQ(level.slotsShown(), 8);
    EXPECT_EQ(level.filledShown(8), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(level.count(), "3");

    // A shot: one image less, the rest untouched.
    level.member->SleepGunBulletCount = 2;
    level.frames(1);
    EXPECT_EQ(level.filledShown(8), (std::vector<int>{0, 1}));
    EXPECT_EQ(level.count(), "2");
}

TEST(WeaponPanelLooks, StayAsTheSceneHasThemUntilTheLevelRunsWithAMember) {
    WeaponPanel level;
    level.hold(WeaponType::Rifle, 5);
    level.frames(5);
    EXPECT_EQ(level.iconShown(), nullptr) << "all five icons as the scene left them";
    EXPECT_EQ(level.slotsShown(), 15);
    EXPECT_EQ(level.countText->text, "");

    level.hub().currentPlayerIndex = -1;
    level.start();
    level.frames(5);
    EXPECT_EQ(level.iconShown(), nullptr);
    EXPECT_EQ(level.panel->currentBulletCount, -1);

    level.hub().currentPlayerIndex = 0;
    level.frames(1);
    EXPECT_EQ(level.count(), "5");
}

TEST(WeaponPanelLooks, ToleratesMissingElements) {
    Level level;
    auto& bare = level.world.createObject("Weapon").addComponent<ui::BulletUi>();
    level.member->currentWeapon = WeaponType::Rifle;
    level.member->rifleBulletCount = 3;
    level.start();
    level.frames(2);
    EXPECT_TRUE(bare.bulletUiList.empty());
    EXPECT_EQ(bare.currentBulletCount, 3);
}

// [SECTION] Objectives ------------------------------------------------------------------

/// The objectives panel: four hidden rows, each with a mark (an image) and for two of them
/// a text, and a border whose offsets start away from every value a refresh writes.
class ObjectivesPanel : public Level {
public:
    ObjectivesPanel() {
        GameObject& root = world.createObject("Objectives");
        panel = &root.addComponent<ui::ObjectiveUi>();
        row(&ui::ObjectiveUi::NoDetection, &ui::ObjectiveUi::NoDetectionCheckMark, nullptr);
        row(&ui::ObjectiveUi::KillAtLeast, &ui::ObjectiveUi::KillAtLeastCheckMark,
            &ui::ObjectiveUi::KillAtLeastText);
        row(&ui::ObjectiveUi::NoKill, &ui::ObjectiveUi::NoKillCheckMark, nullptr);
        row(&ui::ObjectiveUi::AtLeastPlayerSurvive, &ui::ObjectiveUi::AtLeastPlayerSurviveCheckMark,
            &ui::ObjectiveUi::AtLeastPlayerSurviveText);
        GameObject& border = world.createObject("Border", &root.transform());
        auto& rect = border.addComponent<engine::UiRect>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.offsetMin = {5.0f, 7.0f};
        rect.offsetMax = {-9.0f, -500.0f};
        panel->objectiveBorder = &rect;
    }

    void objectives(std::vector<level::Objective> list) { loader->mapObjectives = std::move(list); }
    static level::Objective objective(ObjectiveType type, int count = 0) {
        return {static_cast<std::int32_t>(type), count};
    }
    static Vec4 markColor(const engine::Handle<GameObject>& mark) {
        return mark->getComponent<engine::UiImage>()->color;
    }
    std::vector<std::string> rowsShown() const {
        std::vector<std::string> names;
        for (const auto& r :
             {panel->NoDetection, panel->KillAtLeast, panel->NoKill, panel->AtLeastPlayerSurvive}) {
            if (shown(*r)) {
                names.push_back(r->name());
            }
        }
        return names;
    }
    /// The border's lower edge above its anchor, reference px, as the panel's layout reads.
    float borderLift() const { return -panel->objectiveBorder->offsetMax.y; }
    /// Runs the 11 GUI passes of one refresh.
    void refresh() { frames(11); }

    ui::ObjectiveUi* panel = nullptr;
    static constexpr float kSecondLine = 80.0f;  // where the scene puts every row

    static float rowTop(const engine::Handle<GameObject>& row) {
        return row->getComponent<engine::UiRect>()->offsetMin.y;
    }

private:
    void row(engine::Handle<GameObject> ui::ObjectiveUi::*rowField,
             engine::Handle<GameObject> ui::ObjectiveUi::*markField,
             engine::Handle<engine::UiText> ui::ObjectiveUi::*textField) {
        static const char* const names[] = {"NoDetection", "KillAtLeast", "NoKill",
                                            "AtLeastPlayerSurvive"};
        GameObject& r = world.createObject(names[rows_++], &panel->gameObject().transform());
        r.addComponent<engine::UiRect>().pin({0.0f, 0.0f}, {0.0f, kSecondLine}, {300.0f, 40.0f});
        r.setActive(false);
        GameObject& mark = world.createObject("CheckMark", &r.transform());
        mark.addComponent<engine::UiImage>().color = {0.5f, 0.5f, 0.5f, 1.0f};
        panel->*rowField = &r;
        panel->*markField = &mark;
        if (textField != nullptr) {
            auto& text = world.createObject("Text", &r.transform()).addComponent<engine::UiText>();
            text.text = "unset";
            panel->*textField = &text;
        }
    }
    int rows_ = 0;
};

TEST(ObjectivesPanelRefresh, ShowsTheKillRowOnceEveryElevenPassesAndTurnsGreenAtTheCount) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::ReachTheGoal),
                      ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 2)});
    level.start();
    level.frames(10);
    EXPECT_TRUE(level.rowsShown().empty()) << "ten passes are not a refresh yet";
    EXPECT_FLOAT_EQ(level.borderLift(), 500.0f);

    level.frames(1);
    EXPECT_EQ(level.rowsShown(), std::vector<std::string>{"KillAtLeast"});
    EXPECT_EQ(level.panel->KillAtLeastText->text, "Kill at least 2 guard");
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kRed);
    EXPECT_FLOAT_EQ(level.borderLift(), 30.0f);
    EXPECT_EQ(level.panel->objectiveBorder->offsetMin, engine::Vec2(5.0f, 7.0f));
    EXPECT_FLOAT_EQ(level.panel->objectiveBorder->offsetMax.x, -9.0f);

    level.rules->guardsKilled = 1;
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kRed);

    level.rules->guardsKilled = 2;
    level.frames(10);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kRed)
        << "recoloured at refreshes only";
    level.frames(1);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kGreen);
}

TEST(ObjectivesPanelRefresh, FitsTheBorderToTheNumberOfObjectives) {
    struct Case {
        std::vector<level::Objective> objectives;
        float lift;
    };
    const Case cases[] = {
        {{}, 110.0f},
        {{ObjectivesPanel::objective(ObjectiveType::ReachTheGoal)}, 70.0f},
        {{ObjectivesPanel::objective(ObjectiveType::NoKill),
          ObjectivesPanel::objective(ObjectiveType::NoDetection)},
         30.0f},
        // A kind the panel has no row for still takes its room.
        {{ObjectivesPanel::objective(ObjectiveType::NoKill), level::Objective{9, 0},
          ObjectivesPanel::objective(ObjectiveType::ReachTheGoal)},
         -10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectives.size());
        ObjectivesPanel level;
        level.objectives(c.objectives);
        level.start();
        level.refresh();
        EXPECT_FLOAT_EQ(level.borderLift(), c.lift);
    }
}

// Three kinds besides the goal each take their own line, in the level's order, one border
// step apart, and a second refresh (or a retry) moves nothing again.
TEST(ObjectivesPanelRefresh, StacksTheRowsInTheLevelsOrder) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::ReachTheGoal),
                      ObjectivesPanel::objective(ObjectiveType::NoDetection),
                      ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 1),
                      ObjectivesPanel::objective(ObjectiveType::AtLeastPlayerSurvive, 2)});
    level.start();
    level.refresh();
    const float line = ui::ObjectiveUi::kBorderLiftPerObjective;
    EXPECT_FLOAT_EQ(ObjectivesPanel::rowTop(level.panel->NoDetection),
                    ObjectivesPanel::kSecondLine);
    EXPECT_FLOAT_EQ(ObjectivesPanel::rowTop(level.panel->KillAtLeast),
                    ObjectivesPanel::kSecondLine + line);
    EXPECT_FLOAT_EQ(ObjectivesPanel::rowTop(level.panel->AtLeastPlayerSurvive),
                    ObjectivesPanel::kSecondLine + 2.0f * line);
    level.panel->retry();
    level.refresh();
    EXPECT_FLOAT_EQ(ObjectivesPanel::rowTop(level.panel->AtLeastPlayerSurvive),
                    ObjectivesPanel::kSecondLine + 2.0f * line);
    EXPECT_FALSE(level.panel->NoKill->activeSelf());
}

TEST(ObjectivesPanelRefresh, TheNoDetectionMarkTurnsRedAtAnAlertAndStaysRed) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::NoDetection)});
    level.rules->alertMaxTime = 0.5f;
    level.start();
    level.refresh();
    ASSERT_EQ(level.rowsShown(), std::vector<std::string>{"NoDetection"});
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoDetectionCheckMark), kGreen);

    level.rules->setAlert();
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoDetectionCheckMark), kRed);

    level.frames(60);
    ASSERT_FALSE(level.rules->alert) << "the alert is over";
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoDetectionCheckMark), kRed);
}

TEST(ObjectivesPanelRefresh, TheKillAndSurvivalMarksFollowTheAttempt) {
    ObjectivesPanel level;
    characters::Player& white = level.addMember("White");
    level.objectives({ObjectivesPanel::objective(ObjectiveType::NoKill),
                      ObjectivesPanel::objective(ObjectiveType::AtLeastPlayerSurvive, 2)});
    level.start();
    level.refresh();
    EXPECT_EQ(level.rowsShown(), (std::vector<std::string>{"NoKill", "AtLeastPlayerSurvive"}));
    EXPECT_EQ(level.panel->AtLeastPlayerSurviveText->text, "At least 2 player survive");
    EXPECT_EQ(level.panel->KillAtLeastText->text, "unset") << "no kill-count objective";
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoKillCheckMark), kGreen);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->AtLeastPlayerSurviveCheckMark), kGreen);

    level.rules->guardsKilled = 1;
    white.isDead = true;
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoKillCheckMark), kRed);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->AtLeastPlayerSurviveCheckMark), kRed);
}

TEST(ObjectivesPanelRefresh, WaitsForTheLevelAndKeepsItsRowsAfterARetry) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 1)});
    level.frames(30);
    EXPECT_EQ(level.panel->updateUiFrequency, 0);
    EXPECT_TRUE(level.rowsShown().empty());

    level.start();
    level.refresh();
    level.panel->retry();
    level.panel->KillAtLeastText->text = "relabelled";
    level.refresh();
    EXPECT_EQ(level.rowsShown(), std::vector<std::string>{"KillAtLeast"});
    EXPECT_EQ(level.panel->KillAtLeastText->text, "relabelled") << "labels are set once";
}

// [SECTION] Health ----------------------------------------------------------------------

TEST(HealthBar, ShowsTheCurrentMembersHealthEvenBeforeTheLevelRuns) {
    Level level;
    GameObject& bar = level.world.createObject("Health");
    auto& slider = bar.addComponent<engine::UiSlider>();
    bar.addComponent<ui::HealthUI>();
    level.frames(1);
    level.member->health = 35.0f;
    level.frames(1);
    EXPECT_FLOAT_EQ(slider.value, 0.35f) << "the level has not started";

    level.hub().currentPlayerIndex = -1;
    level.member->health = 80.0f;
    level.frames(1);
    EXPECT_FLOAT_EQ(slider.value, 0.35f) << "no current member: the bar waits";

    level.hub().currentPlayerIndex = 0;
    level.frames(1);
    EXPECT_FLOAT_EQ(slider.value, 0.8f);
}

}  // namespace
