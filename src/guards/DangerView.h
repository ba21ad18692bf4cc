#pragma once
// The player's view of danger, shown on the key "DangerView" (G) or its button: on the
// floor, for every guard near the camera's view, the fan in which its sight test would see
// the member under control as he is, standing or crouched (cut at walls and, for a crouched
// member, behind low cover), coloured by how close the guard is to reacting; in a second,
// fainter shade, where he would be seen only in the other posture; and around each squad
// member a ring of the noise he makes: running, while he runs, and briefly a call. It
// draws through scene objects of its own and changes nothing the game reads.
//
// The fan is judged point by point by GuardSight's judgeSight, the rule the guard's own
// sight test runs, so the drawing cannot disagree with it; a guard's fan is rebuilt when
// it moved or turned (at most every few frames) and when the member crouches or stands.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class LineRenderer;
class Material;
class Mesh;
class UiButton;
}  // namespace engine
namespace characters {
class Player;
}

namespace guards {

class EvilGard;

class DangerView : public engine::Component {
public:
    DangerView();

    bool visible = false;

    // The look (designer-set).
    engine::Vec4 calmColor{0.15f, 0.55f, 1.0f, 1.0f};      ///< patrolling, seeing no one
    engine::Vec4 countingColor{1.0f, 0.70f, 0.10f, 1.0f};  ///< counting sight frames
    engine::Vec4 combatColor{1.0f, 0.16f, 0.10f, 1.0f};    ///< in combat
    engine::Vec4 runNoiseColor{0.95f, 0.95f, 0.85f, 1.0f};
    engine::Vec4 callNoiseColor{1.0f, 0.55f, 0.95f, 1.0f};
    /// Opacity of a fan's fill, calm; a counting guard's grows toward countingOpacity.
    float fillOpacity = 0.34f;
    float countingOpacity = 0.5f;
    /// Opacity of the fainter shade: seen only in the other posture.
    float otherPostureOpacity = 0.13f;
    /// Seconds a call's ring shows after the call.
    float callRingTime = 0.9f;
    /// The toggle button, tinted with buttonOnColor while the view shows.
    engine::Handle<engine::UiButton> button;
    engine::Vec4 buttonOnColor{0.55f, 0.16f, 0.12f, 0.96f};

    /// Shows or hides the view (what G and the button do).
    void toggle();

    /// What a guard's fan says: nothing for a guard that sees nothing (dead or asleep).
    enum class Alarm { Unseeing, Calm, Counting, Combat };
    static Alarm alarmOf(const EvilGard& guard);
    /// The object drawing `guard`'s fan: a fill mesh in its local space (+z the guard's
    /// facing) where the member as he is would be seen, and under it a child
    /// "OtherPosture" whose fainter mesh covers where either posture would be, so that it
    /// shows alone where only the other posture is seen; null while none shows.
    engine::GameObject* fanOf(const EvilGard& guard) const;
    /// The ring drawn around `member` for running or for a call; null while none shows.
    engine::GameObject* ringOf(const characters::Player& member, bool call) const;

protected:
    /// After every update of the frame, so the drawing shows this frame's state.
    void onGui() override;

private:
    struct GuardFan {
        engine::Handle<EvilGard> guard;
        engine::Handle<engine::GameObject> object;
        std::shared_ptr<engine::Mesh> mesh;
        std::shared_ptr<engine::Material> fill;
        std::shared_ptr<engine::Mesh> otherMesh;
        std::shared_ptr<engine::Material> otherFill;
        engine::Vec3 builtEye{0.0f};
        float builtYaw = 0.0f;
        std::int64_t builtFrame = -1;
        engine::Handle<characters::Player> builtFor;
        bool builtCrouched = false;
    };
    struct NoiseRings {
        engine::Handle<characters::Player> member;
        engine::Handle<engine::LineRenderer> run;
        engine::Handle<engine::LineRenderer> call;
    };

    void refreshFans();
    void showFan(GuardFan& fan, Alarm alarm);
    void rebuildFan(GuardFan& fan, engine::Vec3 eye, float yaw);
    /// The member the fans are drawn for: the one under control, else the first alive.
    characters::Player* watchedMember() const;
    GuardFan makeFan(EvilGard& guard);
    void refreshRings();
    NoiseRings makeRings(characters::Player& member);
    bool inView(engine::Vec3 centre, float radius) const;

    engine::Handle<engine::GameObject> root_;
    std::vector<GuardFan> fans_;
    std::vector<NoiseRings> rings_;
    engine::Vec4 buttonOffColor_{0.0f};
};

}  // namespace guards
