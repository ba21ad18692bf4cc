// Fuzz target: a session in the planning prototype, read from the input's bytes three at a
// time: taps anywhere on the screen (on the ground in build or plan mode, on a member, on
// the panels), presses of its buttons (the mode switch, the orders, the squad list and each
// member's Go/Stop), a pointer held where it scrolls the view, frames left to run so
// routes come back and members walk, and the window turned upright or back. Whatever a
// player can do with taps and buttons must run without a fault and keep every member at a
// position that is a number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "FuzzPlay.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapLoader.h"
#include "orders/Humain.h"
#include "templates/GameScenes.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// A session long enough for routes to be planned and walked, short enough to stay quick.
constexpr int kMaxFrames = 900;
constexpr int kFramesAfter = 60;

constexpr std::array<const char*, 16> kButtons{
    "Planning/Mode/Toggle",        "Planning/Orders/Walk",        "Planning/Orders/Crouch",
    "Planning/Orders/Stand",       "Planning/Orders/Look",        "Planning/Orders/Stop",
    "Planning/SquadList/0",        "Planning/SquadList/1",        "Planning/SquadList/4",
    "Planning/SquadList/0/GoStop", "Planning/SquadList/1/GoStop", "Planning/SquadList/2/GoStop",
    "Planning/SquadList/3/GoStop", "Planning/SquadList/4/GoStop", "Planning/SquadList/2",
    "Planning/SquadList/3",
};

class Session {
public:
    Session() {
        world_.application().windowWidth = 1280;
        world_.application().windowHeight = 720;
        templates::registerGameScenes(world_.scenes());
        hub_ = game::InGameManager::GetInstance(world_);
        hub_->loadPrototype();
        world_.runFrame(kDt);
        world_.runFrame(kDt);
    }

    bool done() const { return frames_ >= kMaxFrames; }

    // One step of three bytes.
    void step(std::uint8_t op, std::uint8_t a, std::uint8_t b) {
        switch (op % 8) {
            case 0:
            case 1:
            case 2:
                tap(at(a, b));
                break;
            case 3:
                press(kButtons[a % kButtons.size()]);
                break;
            case 4:
                hold(at(a, b), 1 + b % 30);
                break;
            case 5:
                idle(1 + a % 90);
                break;
            case 6:
                turnWindow();
                break;
            default:
                // A drag: down at one point, up at another.
                pointer(at(a, b), true);
                pointer(at(b, a), false);
                break;
        }
    }

    void finish() { idle(kFramesAfter); }

private:
    engine::Vec2 at(std::uint8_t a, std::uint8_t b) const {
        const auto& app = world_.application();
        return {static_cast<float>(a) / 255.0f * static_cast<float>(app.windowWidth),
                static_cast<float>(b) / 255.0f * static_cast<float>(app.windowHeight)};
    }
    void frame(const std::function<void(engine::Input&)>& write) {
        fuzz::frameWithInput(world_, kDt, write);
        ++frames_;
        requireMembersFinite();
    }
    void pointer(engine::Vec2 p, bool down) {
        frame([&](engine::Input& in) { in.setPointer(p, down); });
    }
    void tap(engine::Vec2 p) {
        pointer(p, true);
        pointer(p, false);
    }
    void hold(engine::Vec2 p, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            pointer(p, i + 1 < frames);
        }
    }
    void press(const char* path) {
        frame([&](engine::Input& in) { in.queueUiAction({path}); });
    }
    void idle(int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            frame([](engine::Input&) {});
        }
    }
    void turnWindow() {
        auto& app = world_.application();
        std::swap(app.windowWidth, app.windowHeight);
        idle(1);
    }
    void requireMembersFinite() const {
        if (!hub_->m_MapLoader) {
            return;
        }
        for (const auto& member : hub_->m_MapLoader->players) {
            if (member) {
                fuzz::requireFinite(member->transform().position());
            }
        }
    }

    engine::World world_;
    game::InGameManager* hub_ = nullptr;
    int frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    Session session;
    for (std::size_t i = 0; i + 3 <= size && !session.done(); i += 3) {
        session.step(bytes[i], bytes[i + 1], bytes[i + 2]);
    }
    session.finish();
    return 0;
}
