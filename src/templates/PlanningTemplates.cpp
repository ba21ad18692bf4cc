#include "templates/PlanningTemplates.h"

#include <charconv>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "mechanisms/FieldOfView.h"
#include "orders/Humain.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"

namespace templates {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kMemberBody{0.20f, 0.24f, 0.30f, 1.0f};
constexpr Vec4 kMemberAccent{0.40f, 0.78f, 0.95f, 1.0f};
constexpr Vec3 kEyes{0.0f, 1.65f, 0.0f};
constexpr Vec4 kFanColor{0.55f, 0.85f, 1.0f, 0.28f};
constexpr float kFanLift = 0.03f;
// The fan's centre line is the eye point's yaw plus correctionAngle, measured from the
// world right axis: -90 turns it back onto the eye point's forward.
constexpr float kFanFacesForward = -90.0f;
constexpr Vec2 kEntrySize{72.0f, 56.0f};
constexpr float kEntryGap = 8.0f;

// The posture flags of the planning orders and the pose each shows; no flag is the idle
// stance with the rifle lowered.
std::shared_ptr<const engine::AnimatorController> planningController() {
    static const auto controller = [] {
        using Pose = engine::AnimationPose;
        constexpr auto rifle = engine::FigureWeapon::Rifle;
        auto c = std::make_shared<engine::AnimatorController>();
        c->states = {
            {"idle",
             1.0f,
             true,
             {Pose::Body::Standing, Pose::Gait::Still, Pose::Action::None, Pose::Hold::Lowered,
              rifle}},
            {"walk-rifle",
             1.0f,
             true,
             {Pose::Body::Standing, Pose::Gait::Walking, Pose::Action::None, Pose::Hold::Ready,
              rifle}},
            {"walk-rifle-crouch",
             1.0f,
             true,
             {Pose::Body::Crouched, Pose::Gait::Walking, Pose::Action::None, Pose::Hold::Ready,
              rifle}},
            {"idle-rifle-crouch",
             1.0f,
             true,
             {Pose::Body::Crouched, Pose::Gait::Still, Pose::Action::None, Pose::Hold::Ready,
              rifle}},
        };
        for (const char* flag : {"walk-rifle-crouch", "walk-rifle", "idle-rifle-crouch"}) {
            c->rules.push_back({{flag}, flag});
        }
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The member's index that a list entry's name holds; -1 for a name that is not one.
int entryIndex(const engine::GameObject& entry) {
    const std::string& name = entry.name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    return error == std::errc() && end == name.data() + name.size() && index >= 0 ? index : -1;
}

// Shows the entry's number on its button and puts it in its row. The loader names an entry
// before waking it, so waking is when the name is known.
class NumberedListEntry : public engine::Component {
protected:
    void awake() override {
        const int index = entryIndex(gameObject());
        if (index < 0) {
            return;
        }
        if (auto* button = getComponent<engine::UiButton>()) {
            button->label = gameObject().name();
        }
        if (auto* rect = getComponent<engine::UiRect>()) {
            rect->anchorAt(kTopLeft, {0.0f, static_cast<float>(index) * (kEntrySize.y + kEntryGap)},
                           kEntrySize);
        }
    }
};

}  // namespace

engine::Template planningMemberTemplate() {
    return engine::Template("Humain", [](engine::GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer("Player"));
        addCapsule(root);
        root.addComponent<orders::Humain>();
        engine::GameObject& skin = root.world().createObject("PlayerSkin", &root.transform());
        addFigure(skin, kMemberBody, kMemberAccent, engine::FigureWeapon::Rifle);
        skin.addComponent<engine::Animator>().controller = planningController();
        addPoint(root, "viewPoint", kEyes);
        addPoint(root, "feetForPathing", Vec3(0.0f));
    });
}

engine::Template fieldOfViewTemplate() {
    return engine::Template("FieldOfView", [](engine::GameObject& root) {
        root.addComponent<mechanisms::FieldOfView>().correctionAngle = kFanFacesForward;
        // The fan lies at height 0, where the ground is: its drawing is lifted off it.
        engine::GameObject& drawing = root.world().createObject("Fan", &root.transform());
        drawing.transform().setLocalPosition({0.0f, kFanLift, 0.0f});
        auto& renderer = drawing.addComponent<engine::MeshRenderer>();
        auto look = material("fieldOfView", kFanColor, true);
        look->lit = false;
        renderer.setMaterial(std::move(look));
        renderer.receiveFog = false;
    });
}

engine::Template planningListEntryTemplate() {
    return engine::Template("PlayerListEntry", [](engine::GameObject& root) {
        root.addComponent<engine::UiRect>().anchorAt(kTopLeft, Vec2(0.0f), kEntrySize);
        auto& button = root.addComponent<engine::UiButton>();
        button.fontSize = 26.0f;
        button.onClick = [&button] {
            const int index = entryIndex(button.gameObject());
            if (index >= 0) {
                game::InGameManager::GetInstance()->playerSelected(index);
            }
        };
        root.addComponent<NumberedListEntry>();
    });
}

}  // namespace templates
