#pragma once
// The map click dispatcher: sends clicks on the world to construction while construction
// mode is on, to the planning orders otherwise, and to neither while the pointer is over an
// order or squad-list control.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "orders/Humain.h"

namespace game {

class GameClickActions : public engine::Component {
public:
    /// How far the click ray reaches from the main camera, in world units.
    static constexpr float clickReach = 100.0f;

    /// The planning member last tapped; set by the planning click.
    engine::Handle<orders::Humain> currentHumain;

    /// The planning click: on the frame the primary pointer goes down, the ray from the
    /// main camera through it (clickReach units, layers Walkable, PathJoin, PathHandle and
    /// Player) records its hit point as the hub's last map tap. A member hit (its Humain on
    /// the hit object or above it) becomes currentHumain and the hub's selected one; where
    /// several members stand under the tap, repeated taps step through them in squad-list
    /// order (memberToSelect);
    /// walkable ground hit with a selected member plans that member's walk there. Handles
    /// and path joins only record the point.
    void inGamePlaying();

protected:
    void update() override;
    /// The planning click of the frame: inGamePlaying.
    virtual void planningClick() { inGamePlaying(); }

private:
    /// The ray from the main camera through the pointer, on the frame the primary pointer
    /// goes down; false without a press or a main camera.
    bool pointerPressRay(engine::Ray& ray);
    /// Of every member along the tap's `ray` (`nearest` is the first it meets): the one after
    /// the selected member in squad-list order, wrapping, when the selected member is among
    /// them; else the first in that order. A lone member is always itself.
    orders::Humain* memberToSelect(const engine::Ray& ray, orders::Humain& nearest);
    /// The ray from the main camera through the pointer, on the frame the primary pointer
    /// goes down, against `mask`; false without a press, a main camera or a hit.
    bool pointerPressHit(engine::LayerMask mask, engine::RaycastHit& hit);
    /// On the frame the primary pointer goes down: the point of buildable ground under it
    /// goes to the hub's mouseMapClicked. Without a main camera or a hit, nothing happens.
    void constructionClick();
};

}  // namespace game
