// The weapon and ammunition panel, the objectives panel and the health bar, each on a small
// hand-built level: a loader marked loaded, the rules, a squad member and the panel's
// elements, laid out as the level scene lays them out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/WeaponType.h"
#include "engine/Ui.h"
#include "engine/UiCanvas.h"
#include "engine/UiLayout.h"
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
using engine::Vec3;
using engine::Vec4;
using game::ObjectiveType;
using testing_support::kDt;

// The marks are compared with these colours by exact equality, so the panel has to write precisely
// these values. A mark starts out mid-grey, so neither colour can match before a refresh has
// painted it.
const Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// [SECTION] A small level --------------------------------------------------------------

/// A level that is loaded once `start()` is called (not before), with the rules and one
/// squad member, the current one. The loader is disabled so it never tries to read a file:
/// it only carries the level's state.
class Level {
public:
    // Runs before the constructor of a derived panel class, so the loader, the rules and the first
    // member already exist when the panel's elements are added.
    Level() {
        loader = &world.createObject("Loader").addComponent<level::MapMakerWFC>();
        loader->setEnabled(false);
        // The loader is put into the hub by hand because the panels are given no pointer to it.
        // The rules and the member below are just created in the world and are not assigned to the
        // hub here.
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

    // Declared ahead of the pointers because it owns what they point to. They are plain observers,
    // valid as long as the world lives and the objects are not destroyed.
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

    // Builds the tree Weapon / Bullets / SlotN / Frame / Filled. The panel itself is handed only
    // the Bullets holder, the icons and the count text; it has to find the filled images by
    // walking down from the holder.
    WeaponPanel() {
        GameObject& root = world.createObject("Weapon");
        panel = &root.addComponent<ui::BulletUi>();
        GameObject& holder = world.createObject("Bullets", &root.transform());
        panel->bulletListTransform = &holder;
        for (int i = 0; i < kSlots; ++i) {
            GameObject& slot = world.createObject("Slot" + std::to_string(i), &holder.transform());
            // The order of creation is the order of the children. Frame has to come before Label,
            // and Filled before Shine, or the first-child path would end on a decoy.
            GameObject& frame = world.createObject("Frame", &slot.transform());
            filled.push_back(&world.createObject("Filled", &frame.transform()));
            world.createObject("Shine", &frame.transform());
            // Label gets a child of its own so that a walk through the slot's second child also
            // ends on a real object, one that differs from the filled image, and not on an empty
            // list.
            GameObject& label = world.createObject("Label", &slot.transform());
            world.createObject("Digits", &label.transform());
            slots.push_back(&slot);
        }
        // The icons all share one name, so they can be told apart only by the panel field each one
        // is stored in.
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

// One frame is enough for the panel to collect its images, even though the level is not loaded.
// The count stays at -1, a value no ammunition count can have.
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
        {"sleep gun 0", WeaponType::SleepGun, 0, &ui::BulletUi::gunIcon, 8, {}, "empty"},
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

TEST(WeaponPanelLooks, ASwitchShowsTheNewWeaponsSlotsAndCountEvenAtTheSameCount) {
    WeaponPanel level;
    level.hold(WeaponType::Rifle, 1);
    level.start();
    level.frames(2);
    ASSERT_EQ(level.iconShown(), level.panel->rifleIcon.get());
    ASSERT_EQ(level.slotsShown(), 15);
    ASSERT_EQ(level.filledShown(15), std::vector<int>{0});

    // Bare hands count 1 as well, yet the rifle's slots and number go.
    level.hold(WeaponType::None);
    level.frames(2);
    EXPECT_EQ(level.iconShown(), level.panel->fistIcon.get());
    EXPECT_EQ(level.slotsShown(), 0);
    EXPECT_EQ(level.count(), std::nullopt);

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

// From one weapon to another of the same count: the panel shows the weapon now in hand with
// its own slots and count, never the last weapon's.
TEST(WeaponPanelLooks, ASwitchAtTheSameCountRedrawsForTheNewWeapon) {
    struct Switch {
        const char* name;
        WeaponType from;
        int fromRounds;
        WeaponType to;
        int toRounds;
        engine::Handle<GameObject> ui::BulletUi::*icon;
        int slots;
        std::vector<int> filled;  // among the slots shown
        std::optional<std::string> count;
    };
    const Switch switches[] = {
        {"knife to one smoke grenade",
         WeaponType::Knife,
         0,
         WeaponType::SmokeGrenad,
         1,
         &ui::BulletUi::grenadIcon,
         4,
         {0},
         "1"},
        {"one smoke grenade to bare hands",
         WeaponType::SmokeGrenad,
         1,
         WeaponType::None,
         0,
         &ui::BulletUi::fistIcon,
         0,
         {},
         std::nullopt},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        WeaponPanel level;
        // Every filled image lit, so the switch must put out those past the count.
        for (GameObject* f : level.filled) {
            f->setActive(true);
        }
        level.hold(s.from, s.fromRounds);
        level.start();
        level.frames(2);
        ASSERT_EQ(level.member->CurrentWeaponBulletCount(), 1);
        level.hold(s.to, s.toRounds);
        ASSERT_EQ(level.member->CurrentWeaponBulletCount(), 1) << "the same count";
        level.frames(1);
        EXPECT_EQ(level.iconShown(), (level.panel->*s.icon).get());
        EXPECT_EQ(level.slotsShown(), s.slots);
        EXPECT_EQ(level.filledShown(s.slots), s.filled);
        EXPECT_EQ(level.count(), s.count);
    }
}

// A weapon that takes ammunition and has none reads as spent: its icon and number greyed,
// "empty" for the number; bare hands and the knife never do. Rounds again bring back the
// designer's tints.
TEST(WeaponPanelLooks, ASpentWeaponIsGreyedAndSaysEmpty) {
    const Vec4 iconTint{0.9f, 0.7f, 0.3f, 1.0f};
    const Vec4 textTint{1.0f, 0.95f, 0.8f, 1.0f};
    auto grey = [](const Vec4& c, const Vec4& tint) {
        return std::abs(c.r - c.g) < 0.1f && std::abs(c.g - c.b) < 0.1f && c.r < tint.r &&
               c.g < tint.g;
    };
    struct Case {
        const char* name;
        WeaponType weapon;
        int rounds;
        bool spent;
        const char* count;  // as shown while its text shows
    };
    const Case cases[] = {
        {"rifle 0", WeaponType::Rifle, 0, true, "empty"},
        {"rifle 1", WeaponType::Rifle, 1, false, "1"},
        {"sleep gun 0", WeaponType::SleepGun, 0, true, "empty"},
        {"smoke grenade 0", WeaponType::SmokeGrenad, 0, true, "empty"},
        {"bare hands", WeaponType::None, 0, false, "1"},
        {"knife", WeaponType::Knife, 0, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponPanel level;
        for (const auto& icon :
             {level.panel->fistIcon, level.panel->knifeIcon, level.panel->gunIcon,
              level.panel->rifleIcon, level.panel->grenadIcon}) {
            icon->addComponent<engine::UiImage>().color = iconTint;
        }
        level.countText->color = textTint;
        level.hold(c.weapon, c.rounds);
        level.start();
        level.frames(2);
        const GameObject* icon = level.iconShown();
        ASSERT_NE(icon, nullptr);
        const Vec4 shown = icon->getComponent<engine::UiImage>()->color;
        EXPECT_EQ(grey(shown, iconTint), c.spent) << engine::toString(Vec3(shown));
        EXPECT_EQ(grey(level.countText->color, textTint), c.spent);
        EXPECT_EQ(level.countText->text, c.count);
        if (c.spent) {
            // A pickup of rounds: the weapon reads as itself again.
            level.hold(c.weapon, 2);
            level.frames(1);
            EXPECT_EQ(icon->getComponent<engine::UiImage>()->color, iconTint);
            EXPECT_EQ(level.countText->color, textTint);
            EXPECT_EQ(level.count(), "2");
        }
    }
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

// The panel is added alone, with none of its handles set. It must get through its frames without
// an icon, a slot or a text, and still keep track of the count.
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

/// The objectives panel as the level screen builds it, on a 1280 x 720 canvas (1 px a
/// reference px): at the top left a panel `room` px tall, its border hanging from the panel's
/// top with its lower edge where no refresh puts it, inside the border the goal's line on the
/// first line (40) and four hidden rows on the second (80), each with a mark and for two of
/// them a text.
class ObjectivesPanel : public Level {
public:
    explicit ObjectivesPanel(float room = 400.0f) {
        GameObject& canvas = world.createObject("Ui");
        canvas.addComponent<engine::UiCanvas>();
        GameObject& root = world.createObject("Objectives", &canvas.transform());
        root.addComponent<engine::UiRect>().pin({0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, room});
        panel = &root.addComponent<ui::ObjectiveUi>();
        GameObject& border = world.createObject("Border", &root.transform());
        auto& rect = border.addComponent<engine::UiRect>();
        rect.anchorMax = {1.0f, 0.0f};
        rect.offsetMin = {5.0f, 0.0f};
        rect.offsetMax = {-9.0f, 500.0f};
        panel->objectiveBorder = &rect;
        GameObject& goal = line(border, "ReachTheGoal", 40.0f);
        panel->goalLine = &goal;
        row(border, &ui::ObjectiveUi::NoDetection, &ui::ObjectiveUi::NoDetectionCheckMark, nullptr);
        row(border, &ui::ObjectiveUi::KillAtLeast, &ui::ObjectiveUi::KillAtLeastCheckMark,
            &ui::ObjectiveUi::KillAtLeastText);
        row(border, &ui::ObjectiveUi::NoKill, &ui::ObjectiveUi::NoKillCheckMark, nullptr);
        row(border, &ui::ObjectiveUi::AtLeastPlayerSurvive,
            &ui::ObjectiveUi::AtLeastPlayerSurviveCheckMark,
            &ui::ObjectiveUi::AtLeastPlayerSurviveText);
    }

    void objectives(std::vector<level::Objective> list) { loader->mapObjectives = std::move(list); }
    static level::Objective objective(ObjectiveType type, int count = 0) {
        return {static_cast<std::int32_t>(type), count};
    }
    static Vec4 markColor(const engine::Handle<GameObject>& mark) {
        return mark->getComponent<engine::UiImage>()->color;
    }
    /// The rows shown, top to bottom on the screen.
    std::vector<std::string> rowsShown() const {
        std::vector<const GameObject*> rows;
        for (const auto& r :
             {panel->NoDetection, panel->KillAtLeast, panel->NoKill, panel->AtLeastPlayerSurvive}) {
            if (shown(*r)) {
                rows.push_back(r.get());
            }
        }
        std::sort(rows.begin(), rows.end(), [](const GameObject* a, const GameObject* b) {
            return rectOf(*a).min.y < rectOf(*b).min.y;
        });
        std::vector<std::string> names;
        names.reserve(rows.size());
        for (const GameObject* r : rows) {
            names.push_back(r->name());
        }
        return names;
    }
    static engine::ScreenRect rectOf(const GameObject& o) {
        return engine::uiScreenRect(o).value_or(engine::ScreenRect{});
    }
    engine::ScreenRect border() const { return rectOf(panel->objectiveBorder->gameObject()); }
    /// A line's top edge below the border's top, px.
    float top(const GameObject& line) const { return rectOf(line).min.y - border().min.y; }
    /// The border's height, px.
    float borderHeight() const { return border().size().y; }
    /// Runs the 11 GUI passes of one refresh.
    void refresh() { frames(11); }

    ui::ObjectiveUi* panel = nullptr;

private:
    GameObject& line(GameObject& border, const std::string& name, float y) {
        GameObject& r = world.createObject(name, &border.transform());
        // As wide as the border: 300 less its 5 and 9 px margins.
        r.addComponent<engine::UiRect>().pin({0.0f, 0.0f}, {0.0f, y}, {286.0f, 40.0f});
        return r;
    }
    void row(GameObject& border, engine::Handle<GameObject> ui::ObjectiveUi::*rowField,
             engine::Handle<GameObject> ui::ObjectiveUi::*markField,
             engine::Handle<engine::UiText> ui::ObjectiveUi::*textField) {
        static const char* const names[] = {"NoDetection", "KillAtLeast", "NoKill",
                                            "AtLeastPlayerSurvive"};
        GameObject& r = line(border, names[rows_++], 80.0f);
        r.setActive(false);
        GameObject& mark = world.createObject("CheckMark", &r.transform());
        mark.addComponent<engine::UiRect>().pin({0.0f, 0.5f}, {14.0f, 0.0f}, {20.0f, 20.0f});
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

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

TEST(ObjectivesPanelRefresh, ShowsTheKillRowOnceEveryElevenPassesAndTurnsGreenAtTheCount) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::ReachTheGoal),
                      ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 2)});
    level.start();
    level.frames(10);
    EXPECT_TRUE(level.rowsShown().empty()) << "ten passes are not a refresh yet";
    EXPECT_FLOAT_EQ(level.borderHeight(), 500.0f);

    level.frames(1);
    EXPECT_EQ(level.rowsShown(), std::vector<std::string>{"KillAtLeast"});
    EXPECT_EQ(level.panel->KillAtLeastText->text, "Kill at least 2 guard \u2014 0/2");
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kRed);
    // Title 40, the goal's line and the kill row 40 each, 6 under them.
    EXPECT_FLOAT_EQ(level.borderHeight(), 126.0f);
    EXPECT_EQ(level.panel->objectiveBorder->offsetMin, engine::Vec2(5.0f, 0.0f));
    EXPECT_FLOAT_EQ(level.panel->objectiveBorder->offsetMax.x, -9.0f);

    level.rules->guardsKilled = 1;
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kRed);
    EXPECT_EQ(level.panel->KillAtLeastText->text, "Kill at least 2 guard \u2014 1/2");

    level.rules->guardsKilled = 2;
    level.frames(10);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kRed)
        << "recoloured at refreshes only";
    level.frames(1);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kGreen);
}

// The border follows the lines shown: the title's 40, 40 for the goal's line and for each
// row, 6 under the last. The goal has no row of its own, so listing it adds nothing, nor
// does a kind the panel has no row for, nor a kind listed again.
TEST(ObjectivesPanelRefresh, FitsTheBorderToTheLinesShown) {
    struct Case {
        const char* name;
        std::vector<level::Objective> objectives;
        float height;
    };
    const Case cases[] = {
        {"none", {}, 86.0f},
        {"the goal", {ObjectivesPanel::objective(ObjectiveType::ReachTheGoal)}, 86.0f},
        {"two rows, no goal listed",
         {ObjectivesPanel::objective(ObjectiveType::NoKill),
          ObjectivesPanel::objective(ObjectiveType::NoDetection)},
         166.0f},
        {"an unknown kind",
         {ObjectivesPanel::objective(ObjectiveType::NoKill), level::Objective{9, 0},
          ObjectivesPanel::objective(ObjectiveType::ReachTheGoal)},
         126.0f},
        {"a kind twice",
         {ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 1),
          ObjectivesPanel::objective(ObjectiveType::ReachTheGoal),
          ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 3)},
         126.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectivesPanel level;
        level.objectives(c.objectives);
        level.start();
        level.refresh();
        EXPECT_FLOAT_EQ(level.borderHeight(), c.height);
        EXPECT_FLOAT_EQ(level.top(*level.panel->goalLine), 40.0f) << "the goal's line leads";
    }
}

// Every ordered choice of one to five distinct kinds: the rows shown are the listed kinds
// with a row, top to bottom in the level's order, the goal's line above them wherever the
// goal is listed; each line 40 px under the one before, none over another, all inside the
// border, which ends 6 px under the last.
TEST(ObjectivesPanelRefresh, StacksTheRowsInTheLevelsOrderForEveryOrderAndCount) {
    const std::vector<std::pair<ObjectiveType, const char*>> kinds{
        {ObjectiveType::ReachTheGoal, "ReachTheGoal"},
        {ObjectiveType::NoDetection, "NoDetection"},
        {ObjectiveType::KillAtLeast, "KillAtLeast"},
        {ObjectiveType::NoKill, "NoKill"},
        {ObjectiveType::AtLeastPlayerSurvive, "AtLeastPlayerSurvive"}};
    int orders = 0;
    std::vector<size_t> chosen;
    std::function<void()> each = [&] {
        if (!chosen.empty()) {
            std::vector<level::Objective> list;
            std::vector<std::string> rows;
            std::string name;
            for (size_t k : chosen) {
                list.push_back(ObjectivesPanel::objective(kinds[k].first, 2));
                name += std::string(kinds[k].second) + " ";
                if (kinds[k].first != ObjectiveType::ReachTheGoal) {
                    rows.emplace_back(kinds[k].second);
                }
            }
            SCOPED_TRACE(name);
            ++orders;
            ObjectivesPanel level;
            level.objectives(list);
            level.start();
            level.refresh();
            ASSERT_EQ(level.rowsShown(), rows);
            std::vector<const GameObject*> lines{level.panel->goalLine.get()};
            for (const std::string& row : level.rowsShown()) {
                lines.push_back(level.world.find("Ui/Objectives/Border/" + row));
            }
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_FLOAT_EQ(level.top(*lines[i]), 40.0f + 40.0f * static_cast<float>(i))
                    << lines[i]->name();
                EXPECT_TRUE(inside(ObjectivesPanel::rectOf(*lines[i]), level.border()))
                    << lines[i]->name() << " hangs out of the border";
                for (size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(overlap(ObjectivesPanel::rectOf(*lines[i]),
                                         ObjectivesPanel::rectOf(*lines[j])))
                        << lines[i]->name() << " over " << lines[j]->name();
                }
            }
            EXPECT_FLOAT_EQ(level.border().max.y - ObjectivesPanel::rectOf(*lines.back()).max.y,
                            6.0f);
        }
        for (size_t k = 0; k < kinds.size(); ++k) {
            if (std::find(chosen.begin(), chosen.end(), k) == chosen.end()) {
                chosen.push_back(k);
                each();
                chosen.pop_back();
            }
        }
    };
    each();
    EXPECT_EQ(orders, 5 + 20 + 60 + 120 + 120) << "every ordered choice of one to five kinds";
}

// A panel whose room cannot hold its lines 40 apart closes them up evenly, in whole px, so
// the border ends inside the room; with room enough they keep their 40.
TEST(ObjectivesPanelRefresh, ClosesUpTheLinesToStayInsideItsRoom) {
    struct Case {
        float room;
        float step;
    };
    // Five lines need 40 + 5 x 40 + 6 = 246 px.
    for (const Case c : {Case{246.0f, 40.0f}, Case{245.0f, 39.0f}, Case{206.0f, 32.0f}}) {
        SCOPED_TRACE(c.room);
        ObjectivesPanel level(c.room);
        level.objectives({ObjectivesPanel::objective(ObjectiveType::NoKill),
                          ObjectivesPanel::objective(ObjectiveType::AtLeastPlayerSurvive, 3),
                          ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 1),
                          ObjectivesPanel::objective(ObjectiveType::ReachTheGoal),
                          ObjectivesPanel::objective(ObjectiveType::NoDetection)});
        level.start();
        level.refresh();
        const GameObject& last = *level.panel->NoDetection;
        EXPECT_FLOAT_EQ(level.top(*level.panel->NoKill), 40.0f + c.step);
        EXPECT_FLOAT_EQ(level.top(last), 40.0f + 4.0f * c.step);
        EXPECT_FLOAT_EQ(ObjectivesPanel::rectOf(last).size().y, c.step) << "rows stay apart";
        EXPECT_LE(level.border().max.y, c.room);
    }
}

// Shown and placed once, the rows keep their lines through later refreshes and a retry.
TEST(ObjectivesPanelRefresh, KeepsItsLinesThroughARetry) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::ReachTheGoal),
                      ObjectivesPanel::objective(ObjectiveType::NoDetection),
                      ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 1),
                      ObjectivesPanel::objective(ObjectiveType::AtLeastPlayerSurvive, 2)});
    level.start();
    level.refresh();
    EXPECT_FLOAT_EQ(level.top(*level.panel->NoDetection), 80.0f);
    EXPECT_FLOAT_EQ(level.top(*level.panel->KillAtLeast), 120.0f);
    EXPECT_FLOAT_EQ(level.top(*level.panel->AtLeastPlayerSurvive), 160.0f);
    level.panel->retry();
    level.refresh();
    EXPECT_FLOAT_EQ(level.top(*level.panel->AtLeastPlayerSurvive), 160.0f);
    EXPECT_FLOAT_EQ(level.borderHeight(), 206.0f);
    EXPECT_FALSE(level.panel->NoKill->activeSelf());
}

TEST(ObjectivesPanelRefresh, TheNoDetectionMarkTurnsRedAtAnAlertAndStaysRed) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::NoDetection)});
    // A short alert, so that it runs out within the 60 frames further down.
    level.rules->alertMaxTime = 0.5f;
    level.start();
    level.refresh();
    ASSERT_EQ(level.rowsShown(), std::vector<std::string>{"NoDetection"});
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoDetectionCheckMark), kGreen);

    level.rules->setAlert();
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoDetectionCheckMark), kRed);

    // Sixty passes are five refreshes and five passes over, so the `refresh` that follows still
    // contains one more, made with the alert finished. The mark must then depend on a remembered
    // detection, not on the current `alert` flag.
    level.frames(60);
    ASSERT_FALSE(level.rules->alert) << "the alert is over";
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoDetectionCheckMark), kRed);
}

// Never detected, then kill no one, and no goal listed: after an alert the first row's red
// mark shows, clear of the second row and its green mark.
TEST(ObjectivesPanelRefresh, AfterAnAlertTheFailedRowsRedMarkIsNotCovered) {
    ObjectivesPanel level;
    level.objectives({ObjectivesPanel::objective(ObjectiveType::NoDetection),
                      ObjectivesPanel::objective(ObjectiveType::NoKill)});
    level.start();
    level.rules->setAlert();
    level.refresh();
    ASSERT_EQ(level.rowsShown(), (std::vector<std::string>{"NoDetection", "NoKill"}));
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoDetectionCheckMark), kRed);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoKillCheckMark), kGreen);
    const engine::ScreenRect red = ObjectivesPanel::rectOf(*level.panel->NoDetectionCheckMark);
    EXPECT_TRUE(inside(red, ObjectivesPanel::rectOf(*level.panel->NoDetection)));
    EXPECT_FALSE(overlap(red, ObjectivesPanel::rectOf(*level.panel->NoKill)));
    EXPECT_FALSE(overlap(red, ObjectivesPanel::rectOf(*level.panel->goalLine)));
}

TEST(ObjectivesPanelRefresh, TheKillAndSurvivalMarksFollowTheAttempt) {
    ObjectivesPanel level;
    characters::Player& white = level.addMember("White");
    level.objectives({ObjectivesPanel::objective(ObjectiveType::NoKill),
                      ObjectivesPanel::objective(ObjectiveType::AtLeastPlayerSurvive, 2)});
    level.start();
    level.refresh();
    EXPECT_EQ(level.rowsShown(), (std::vector<std::string>{"NoKill", "AtLeastPlayerSurvive"}));
    EXPECT_EQ(level.panel->AtLeastPlayerSurviveText->text,
              "At least 2 player survive \u2014 0/2 in the goal");
    EXPECT_EQ(level.panel->KillAtLeastText->text, "unset") << "no kill-count objective";
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoKillCheckMark), kGreen);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->AtLeastPlayerSurviveCheckMark), kGreen);

    level.rules->guardsKilled = 1;
    white.isDead = true;
    level.refresh();
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->NoKillCheckMark), kRed);
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->AtLeastPlayerSurviveCheckMark), kRed);
}

// A kind listed twice shows once, for the count that binds: the highest, first or last.
TEST(ObjectivesPanelRefresh, AKindListedTwiceShowsItsHighestCount) {
    for (const auto& counts : {std::pair{3, 1}, std::pair{1, 3}}) {
        SCOPED_TRACE(testing::Message() << counts.first << " then " << counts.second);
        ObjectivesPanel level;
        level.objectives({ObjectivesPanel::objective(ObjectiveType::KillAtLeast, counts.first),
                          ObjectivesPanel::objective(ObjectiveType::KillAtLeast, counts.second)});
        level.rules->guardsKilled = 2;
        level.start();
        level.refresh();
        EXPECT_EQ(level.rowsShown(), std::vector<std::string>{"KillAtLeast"});
        EXPECT_EQ(level.panel->KillAtLeastText->text, "Kill at least 3 guard \u2014 2/3");
        EXPECT_EQ(ObjectivesPanel::markColor(level.panel->KillAtLeastCheckMark), kRed);
    }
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
    EXPECT_EQ(level.panel->KillAtLeastText->text, "Kill at least 1 guard \u2014 0/1")
        << "every refresh writes the label with its count";
}

// The survival row counts what the win asks for: living members in the goal areas, each
// once, whatever the rest of the squad does; its mark keeps to the members alive.
TEST(ObjectivesPanelRefresh, TheSurvivalRowCountsTheLivingMembersInTheGoal) {
    ObjectivesPanel level;
    characters::Player& white = level.addMember("White");
    characters::Player& blue = level.addMember("Blue");
    // The kill keeps the level from being won (and its panel from freezing) at 2/2.
    level.objectives({ObjectivesPanel::objective(ObjectiveType::AtLeastPlayerSurvive, 2),
                      ObjectivesPanel::objective(ObjectiveType::KillAtLeast, 1)});
    level.start();
    level.rules->addPalyerToGoal(*level.member);
    level.rules->addPalyerToGoal(*level.member);  // standing in two overlapping areas
    level.refresh();
    EXPECT_EQ(level.panel->AtLeastPlayerSurviveText->text,
              "At least 2 player survive \u2014 1/2 in the goal");
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->AtLeastPlayerSurviveCheckMark), kGreen)
        << "three alive, one of them home";

    level.rules->addPalyerToGoal(white);
    level.refresh();
    EXPECT_EQ(level.panel->AtLeastPlayerSurviveText->text,
              "At least 2 player survive \u2014 2/2 in the goal");

    level.member->isDead = true;  // dies in the goal: listed, no longer counted
    blue.isDead = true;
    level.refresh();
    EXPECT_EQ(level.panel->AtLeastPlayerSurviveText->text,
              "At least 2 player survive \u2014 1/2 in the goal");
    EXPECT_EQ(ObjectivesPanel::markColor(level.panel->AtLeastPlayerSurviveCheckMark), kRed)
        << "one left alive";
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
