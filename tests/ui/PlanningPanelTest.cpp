// The planning panel: the Go/Stop button against a stop order, the order buttons of a
// member list entry reaching the current member through the hub, selection by the entry's
// name, the pointer over an entry holding map taps back, and the planning trace.

// [SECTION] Fixture  — a squad-list loader with two members, entry "1" with its Go/Stop
// [SECTION] Go/Stop  — labels, colours and execution through presses and a stop order
// [SECTION] Entries  — order buttons, selection by name, pointer over the entry
// [SECTION] Trace    — the squad, construction mode and the claimed cells

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapLoader.h"
#include "level/MapMakerWFC.h"
#include "orders/PlanningMember.h"
#include "orders/TaskTypes.h"
#include "ui/goStopActions.h"
#include "ui/playerIconUiSelected.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using game::InGameManager;
using orders::TaskTypes;
using testing_support::kDt;

// [SECTION] Fixture -------------------------------------------------------------------------

// A squad-list loader whose list holds members "Black" (0) and "White" (1), and the panel
// entry of member 1: a 400 x 200 panel in the middle of the 1280 x 720 window, with its
// Go/Stop button (200 x 80) in the middle of the entry.
class PlanningPanel : public testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = world.createObject("Ui");
        canvas.addComponent<engine::UiCanvas>();
        entry = &element("1", canvas, {400.0f, 200.0f});
        entry->addComponent<engine::UiImage>();
        icon = &entry->addComponent<ui::playerIconUiSelected>();
        engine::GameObject& go = element("GoStop", *entry, {200.0f, 80.0f});
        button = &go.addComponent<engine::UiButton>();
        goStop = &go.addComponent<ui::goStopActions>();
        button->bind(*goStop, "goStopClicked");
        button->label = "Go";

        loader = &world.createObject("MapLoader").addComponent<level::MapLoader>();
        black = &testing_support::planningMember(world, {1.0f, 0.0f, 1.0f}, "Black");
        white = &testing_support::planningMember(world, {3.0f, 0.0f, 1.0f}, "White");
        world.runFrame(kDt);
        // The loader has no member template here: its list is given by hand once it started.
        loader->players = {black, white};
    }

    engine::GameObject& element(const char* name, engine::GameObject& parent, Vec2 size) {
        engine::GameObject& o = world.createObject(name, &parent.transform());
        o.addComponent<engine::UiRect>().anchorAt({0.5f, 0.5f}, {0.0f, 0.0f}, size);
        return o;
    }

    InGameManager& hub() { return *InGameManager::GetInstance(world); }

    void pointerAt(Vec2 pixel) {
        world.beginFrame(kDt);
        world.input().setPointer(pixel, false);
        world.simulate();
        world.endFrame();
    }

    static std::vector<TaskTypes> kinds(const orders::Humain& h) {
        std::vector<TaskTypes> k;
        for (const auto& task : h.ActionsToDo) {
            k.push_back(task->type());
        }
        return k;
    }

    engine::LogCapture log;
    engine::World world;
    engine::GameObject* entry = nullptr;
    ui::playerIconUiSelected* icon = nullptr;
    engine::UiButton* button = nullptr;
    ui::goStopActions* goStop = nullptr;
    level::MapLoader* loader = nullptr;
    orders::Humain* black = nullptr;
    orders::Humain* white = nullptr;
};

const Vec4 kRed{188.0f / 255.0f, 47.0f / 255.0f, 20.0f / 255.0f, 1.0f};
const Vec4 kGreen{1.0f / 255.0f, 144.0f / 255.0f, 0.0f, 1.0f};

// [SECTION] Go/Stop -------------------------------------------------------------------------

TEST_F(PlanningPanel, AStopOrderPausesWithoutTheButtonSoTheNextPressOnlyOffersGoAgain) {
    white->addStopTask();
    white->addCrouchTask();
    struct Step {
        bool press;  // press the button, else run a frame
        const char* label;
        Vec4 colour;
        bool executing;
        bool crouching;
    };
    const Step steps[] = {
        {true, "Stop", kRed, true, false},
        {false, "Stop", kRed, false, false},  // the stop order ran: the button still says Stop
        {true, "Go", kGreen, false, false},
        {false, "Go", kGreen, false, false},  // execution stays off: the crouch waits
        {true, "Stop", kRed, true, false},
        {false, "Stop", kRed, true, true},  // running again: the crouch order
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        if (s.press) {
            ASSERT_TRUE(button->press());
        } else {
            world.runFrame(kDt);
        }
        EXPECT_EQ(button->label, s.label);
        EXPECT_EQ(button->color, s.colour);
        EXPECT_EQ(goStop->goStopActionsSatus, std::string(s.label) == "Stop");
        EXPECT_EQ(white->executeAction, s.executing) << "member 1, by the entry's name";
        EXPECT_EQ(white->isCrouching, s.crouching);
        EXPECT_FALSE(black->executeAction);
    }
}

TEST_F(PlanningPanel, AnEntryNameThatIsNoIndexIsLoggedAndMovesNoMember) {
    entry->setName("White");
    ASSERT_TRUE(button->press());
    EXPECT_EQ(button->label, "Stop");
    EXPECT_FALSE(white->executeAction);
    EXPECT_TRUE(log.has("goStopClicked: entry name \"White\" is not a member index"));

    hub().m_currentHumain = black;
    icon->playerUiListSelected();
    EXPECT_EQ(hub().m_currentHumain.get(), black);
    EXPECT_TRUE(log.has("playerUiListSelected: entry name \"White\" is not a member index"));
}

// [SECTION] Entries -------------------------------------------------------------------------

TEST_F(PlanningPanel, TheListEntrySelectsTheMemberItsNameGives) {
    struct Case {
        const char* name;
        orders::Humain* selected;
    };
    const Case cases[] = {{"1", white}, {"0", black}, {"1", white}, {"1x", white}, {"", white}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry->setName(c.name);
        ASSERT_TRUE(
            entry->getComponent<ui::playerIconUiSelected>()->callUiHandler("playerUiListSelected"));
        EXPECT_EQ(hub().m_currentHumain.get(), c.selected);
    }
}

TEST_F(PlanningPanel, OrderButtonsQueueOnTheCurrentMemberOnly) {
    hub().m_currentHumain = white;
    hub().isLastMapClicked = true;
    hub().lastMapClicked = {5.0f, 0.0f, 5.0f};
    white->AddWayPoint({6.0f, 0.0f, 1.0f});
    struct Case {
        const char* handler;
        std::vector<TaskTypes> queued;  // the whole list after the press
    };
    const Case cases[] = {
        {"playerUiWalkActionSelected", {TaskTypes::Walk}},
        {"playerUiWalkActionSelected", {TaskTypes::Walk}},  // nothing planned any more
        {"playerUiCrouchActionSelected", {TaskTypes::Walk, TaskTypes::Crouch}},
        {"playerUiStandActionSelected", {TaskTypes::Walk, TaskTypes::Crouch, TaskTypes::Stand}},
        {"playerUiLookActionSelected",
         {TaskTypes::Walk, TaskTypes::Crouch, TaskTypes::Stand, TaskTypes::Watch}},
        {"playerUiKickActionSelected",
         {TaskTypes::Walk, TaskTypes::Crouch, TaskTypes::Stand, TaskTypes::Watch}},
        {"playerUiStopActionSelected",
         {TaskTypes::Walk, TaskTypes::Crouch, TaskTypes::Stand, TaskTypes::Watch, TaskTypes::Stop}},
        {"playerUiUnLookActionSelected",
         {TaskTypes::Walk, TaskTypes::Crouch, TaskTypes::Stand, TaskTypes::Watch, TaskTypes::Stop,
          TaskTypes::Stop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        ASSERT_TRUE(icon->callUiHandler(c.handler));
        EXPECT_EQ(kinds(*white), c.queued);
    }
    EXPECT_EQ(log.countContaining("playerUiWalkActionSelected "), 2);
    EXPECT_TRUE(black->ActionsToDo.empty());

    hub().m_currentHumain = nullptr;
    ASSERT_TRUE(icon->callUiHandler("playerUiCrouchActionSelected"));
    EXPECT_EQ(white->ActionsToDo.size(), 6u) << "no current member, no order";
}

TEST_F(PlanningPanel, ThePointerOverAnEntryOrItsButtonHoldsMapTapsBack) {
    const Vec2 off{100.0f, 100.0f};
    const Vec2 onEntry{460.0f, 360.0f};  // inside the entry, outside its button
    const Vec2 onButton{640.0f, 360.0f};
    struct Step {
        Vec2 at;
        bool held;
    };
    const Step path[] = {
        {off, false},    {onEntry, true},  {onButton, true},
        {onEntry, true},  // leaving the button for the rest of the entry
        {off, false},    {onButton, true}, {off, false},
    };
    for (size_t i = 0; i < std::size(path); ++i) {
        SCOPED_TRACE(i);
        pointerAt(path[i].at);
        EXPECT_EQ(hub().UI_AboutToInteract, path[i].held);
    }

    // The handlers a scene may bind by name do the same.
    for (engine::Component* c :
         {static_cast<engine::Component*>(icon), static_cast<engine::Component*>(goStop)}) {
        ASSERT_TRUE(c->callUiHandler("pointerEnteredPlayerUiListSelected"));
        EXPECT_TRUE(hub().UI_AboutToInteract);
        ASSERT_TRUE(c->callUiHandler("pointerExitedPlayerUiListSelected"));
        EXPECT_FALSE(hub().UI_AboutToInteract);
    }
}

// [SECTION] Trace ---------------------------------------------------------------------------

TEST_F(PlanningPanel, TheTraceShowsTheSquadTheModeAndTheClaimedCells) {
    white->addCrouchTask();
    white->addStopTask();
    white->enableActions(true);
    world.runFrame(kDt);  // the crouch runs
    auto line = [this] {
        nlohmann::ordered_json l;
        world.trace().writeInto(l);
        return l;
    };
    nlohmann::ordered_json l = line();
    ASSERT_EQ(l["humains"].size(), 2u);
    const nlohmann::ordered_json& w = l["humains"][1];
    EXPECT_EQ(w["name"], "White");
    EXPECT_EQ(w["position"], nlohmann::ordered_json({3.0f, 0.0f, 1.0f}));
    EXPECT_EQ(w["isCrouching"], true);
    EXPECT_EQ(w["executeAction"], true);
    EXPECT_EQ(w["tasks"], nlohmann::ordered_json({"Stop"}));
    EXPECT_EQ(l["humains"][0]["tasks"], nlohmann::ordered_json::array());
    EXPECT_EQ(l["constructionMode"], true);
    EXPECT_EQ(l["cells"], 0) << "no level loader";

    auto& maker = world.createObject("MapMaker").addComponent<level::MapMakerWFC>();
    world.runFrame(kDt);
    maker.mapClicked({12.4f, 0.0f, 7.9f}, false);
    maker.mapClicked({13.0f, 0.0f, 8.0f}, false);  // the same cell: claimed already
    maker.mapClicked({2.0f, 0.0f, 2.0f}, false);
    maker.map.put(8, 0, 8, std::make_unique<level::CellData>());  // a claimed empty cell
    hub().constructionMode = false;
    world.destroy(black->gameObject());
    world.runFrame(kDt);
    l = line();
    EXPECT_EQ(l["cells"], 3);
    EXPECT_EQ(l["constructionMode"], false);
    EXPECT_TRUE(l["humains"][0].is_null()) << "a member that is gone";

    world.destroy(loader->gameObject());
    world.runFrame(kDt);
    EXPECT_FALSE(line().contains("humains"));
}

}  // namespace
