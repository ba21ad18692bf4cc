// The HUD keeps out of the play: along every committed replay, on landscape windows of two
// shapes and on a phone held upright, the current member never stands under a panel, and
// at a level's opening view on landscape windows neither does any guard within 8 units of
// him. Judged from the UI's own rectangles and the camera's projection of the figures.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HudPanelPaths.h"
#include "app/Session.h"
#include "camera/CameraTransparancyObjects.h"
#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/UiLayout.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace {

namespace fs = std::filesystem;
using engine::ScreenRect;
using engine::Vec2;
using engine::Vec3;

struct Shown {
    std::string path;
    ScreenRect rect;
};

// The panels that show this frame, as laid out on the window.
std::vector<Shown> shownPanels(engine::World& world) {
    std::vector<Shown> shown;
    for (const std::string& path : testing_support::hudPanelPaths()) {
        const engine::GameObject* o = world.find(path);
        if (o != nullptr && o->activeInHierarchy()) {
            shown.push_back({path, *engine::uiScreenRect(*o)});
        }
    }
    return shown;
}

// A figure seen by the main camera: its feet, its middle and its head, in window pixels;
// nullopt for a point behind the camera.
std::vector<std::optional<Vec2>> project(engine::World& world, Vec3 feet) {
    const engine::Camera* view = engine::Camera::main(world);
    const engine::Application& app = world.application();
    std::vector<std::optional<Vec2>> points;
    for (const float up : {0.0f, 0.9f, 1.8f}) {
        const Vec3 p =
            view->worldToScreenPoint(feet + Vec3(0, up, 0), app.windowWidth, app.windowHeight);
        points.push_back(p.z > 0.0f ? std::optional<Vec2>(Vec2(p.x, p.y)) : std::nullopt);
    }
    return points;
}

bool onScreen(const engine::World& world, Vec2 p) {
    const engine::Application& app = world.application();
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(app.windowWidth) &&
           p.y <= static_cast<float>(app.windowHeight);
}

// Every point of the figure at `feet` lies on the screen and under no panel.
void expectInSightAndClear(engine::World& world, Vec3 feet, const std::string& who) {
    const std::vector<Shown> panels = shownPanels(world);
    for (const std::optional<Vec2>& p : project(world, feet)) {
        ASSERT_TRUE(p.has_value()) << who << " is behind the camera";
        EXPECT_TRUE(onScreen(world, *p)) << who << " is off the screen at " << p->x << ", " << p->y;
        for (const Shown& panel : panels) {
            EXPECT_FALSE(panel.rect.contains(*p))
                << who << " at " << p->x << ", " << p->y << " is under " << panel.path << " ("
                << panel.rect.min.x << ", " << panel.rect.min.y << " to " << panel.rect.max.x
                << ", " << panel.rect.max.y << ")";
        }
    }
}

struct Run {
    int level;
    const char* script;  // under the fixtures' replays folder; null for none
    int frames;
    Vec2 window;
};

void PrintTo(const Run& r, std::ostream* out) {
    *out << r.script << " on " << r.window.x << "x" << r.window.y;
}

// A replay played in this process, as `lowlight --headless` plays it, on a window of the
// run's size whatever size the script gives.
class Replayed {
public:
    explicit Replayed(const Run& r) : run_(r) {
        app::Options options;
        options.level = r.level;
        options.headless = true;
        options.frames = r.frames;
        options.data = LOWLIGHT_SOURCE_DATA;
        if (r.script != nullptr) {
            options.input = (fs::path(LOWLIGHT_TEST_FIXTURES) / "replays" / r.script).string();
        }
        std::string error;
        session_ = app::Session::open(options, "lowlight", error);
        EXPECT_NE(session_, nullptr) << error;
    }
    bool ok() const { return session_ != nullptr; }
    engine::World& world() { return session_->world(); }

    // One frame; false once the run is over.
    bool frame() {
        if (session_->finished()) {
            return false;
        }
        session_->beginFrame(session_->nextDelta(1.0 / 60.0));
        session_->sampleInput();
        engine::Application& app = world().application();
        app.windowWidth = static_cast<int>(run_.window.x);
        app.windowHeight = static_cast<int>(run_.window.y);
        session_->simulate();
        session_->endFrame();
        return true;
    }

    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world()); }
    // The level runs and its outcome is not yet in.
    bool playing() { return hub().gameStarted() && hub().currentPlayer(); }

private:
    Run run_;
    std::unique_ptr<app::Session> session_;
};

class HudClearance : public testing::TestWithParam<Run> {};

TEST_P(HudClearance, TheMemberIsNeverUnderAPanelAlongTheReplay) {
    Replayed replay(GetParam());
    ASSERT_TRUE(replay.ok());
    int checked = 0;
    bool won = false;
    for (int frame = 0; replay.frame(); ++frame) {
        won = won || (replay.hub().gameControler && replay.hub().gameControler->win);
        // Every second, once the camera has had the level's first frames to find him.
        if (frame % 60 != 0 || !replay.playing() || replay.hub().levelDone) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        expectInSightAndClear(replay.world(), replay.hub().currentPlayer()->transform().position(),
                              "the current member");
        ++checked;
    }
    EXPECT_GT(checked, 5) << "the level hardly ran";
    if (std::string(GetParam().script).find("win") != std::string::npos) {
        EXPECT_TRUE(won) << "the replay played here no longer wins: the check saw another game";
    }
}

// Whether every block between the view and the points of the current member's body, feet
// to head and side to side, shows the see-through material.
void expectBodyInSight(engine::World& world, const camera::CameraTransparancyObjects& scan) {
    const characters::Player& member = *game::InGameManager::GetInstance(world)->currentPlayer();
    const bool crouched = member.input != nullptr && member.input->isCrouched;
    const Vec3 eye = scan.transform().position();
    Vec3 side = scan.transform().right();
    side.y = 0.0f;
    side = glm::normalize(side);
    const engine::LayerMask blocks = engine::Layers::mask({"Block"});
    // Ankles to the crown, each a little inside the body.
    for (const float up : {0.1f, 0.45f, 0.9f, 1.35f, 1.7f}) {
        if (crouched && up > 1.0f) {
            continue;
        }
        for (const float across : {-0.2f, 0.0f, 0.2f}) {
            const Vec3 point = member.transform().position() + Vec3(0, up, 0) + side * across;
            const Vec3 ray = point - eye;
            // Short of the point, as the floor under his feet hides nothing.
            for (const engine::RaycastHit& hit :
                 world.physics().raycastAll(eye, ray, glm::length(ray) - 0.05f, blocks)) {
                for (const engine::Transform* piece : hit.gameObject->transform().children()) {
                    const auto* r = piece->gameObject().getComponent<engine::MeshRenderer>();
                    EXPECT_TRUE(r == nullptr || r->material() == scan.transparantMaterial)
                        << "a block at " << hit.point.x << ", " << hit.point.y << ", "
                        << hit.point.z << " hides the member's point " << up << " up, " << across
                        << " across";
                }
            }
        }
    }
}

// Right after each scan of the see-through blocks, once a second: nothing solid stands
// between the view and any part of the member.
TEST_P(HudClearance, NoSolidBlockHidesTheMemberAlongTheReplay) {
    Replayed replay(GetParam());
    ASSERT_TRUE(replay.ok());
    int checked = 0;
    float lastScan = 0.0f;
    for (int frame = 0; replay.frame(); ++frame) {
        const auto* scan = engine::Camera::main(replay.world()) != nullptr
                               ? engine::Camera::main(replay.world())
                                     ->getComponent<camera::CameraTransparancyObjects>()
                               : nullptr;
        if (scan == nullptr || !replay.playing() || replay.hub().levelDone) {
            continue;
        }
        const bool scanned = scan->lastTimeFade != lastScan;
        lastScan = scan->lastTimeFade;
        if (!scanned || frame / 60 == checked) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        expectBodyInSight(replay.world(), *scan);
        checked = frame / 60;
    }
    EXPECT_GT(checked, 5) << "the level hardly ran";
}

const Vec2 kWide{1280.0f, 720.0f};
const Vec2 kFourThree{800.0f, 600.0f};
const Vec2 kUpright{720.0f, 1280.0f};

std::vector<Run> everyReplayOn(std::initializer_list<Vec2> windows) {
    const Run replays[] = {
        {0, "level0-win.jsonl", 990, {}},      {1, "level1-win.jsonl", 1380, {}},
        {1, "level1-careless.jsonl", 550, {}}, {2, "level2-win.jsonl", 2500, {}},
        {3, "level3-win.jsonl", 1650, {}},     {3, "level3-careless.jsonl", 470, {}},
        {4, "level4-win.jsonl", 3100, {}},     {4, "level4-careless.jsonl", 1750, {}},
        {5, "level5-win.jsonl", 5500, {}},     {6, "level6-win.jsonl", 5850, {}},
    };
    std::vector<Run> runs;
    for (const Vec2 w : windows) {
        for (Run r : replays) {
            r.window = w;
            runs.push_back(r);
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Shipped, HudClearance,
                         testing::ValuesIn(everyReplayOn({kWide, kFourThree, kUpright})),
                         [](const testing::TestParamInfo<Run>& param) {
                             std::string name = param.param.script;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name + "On" + std::to_string(int(param.param.window.x)) + "x" +
                                    std::to_string(int(param.param.window.y));
                         });

// The opening view of each level, before anyone moves: the member and every guard within
// 8 units of him show, clear of the panels, on both landscape windows.
TEST(HudClearanceAtStart, GuardsNearTheMemberShowClearOfThePanels) {
    for (const Vec2 window : {kWide, kFourThree}) {
        for (int level = 0; level <= 6; ++level) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level << " on " << window.x << "x" << window.y);
            // No input: the tutorial page stays open, as a dialog over the play.
            Replayed replay({level, nullptr, 400, window});
            ASSERT_TRUE(replay.ok());
            int frames = 0;
            for (; frames < 120 && !replay.playing(); ++frames) {
                replay.frame();
            }
            ASSERT_TRUE(replay.playing());
            // The squad lands and the view settles.
            for (int i = 0; i < 60; ++i) {
                replay.frame();
            }
            const Vec3 member = replay.hub().currentPlayer()->transform().position();
            expectInSightAndClear(replay.world(), member, "the member");
            for (const auto& guard : replay.hub().allEvilGard()) {
                const Vec3 at = guard->transform().position();
                if (glm::length(at - member) <= 8.0f) {
                    expectInSightAndClear(replay.world(), at, guard->gameObject().name());
                }
            }
        }
    }
}

}  // namespace
