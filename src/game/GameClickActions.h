#pragma once
// The map click dispatcher: sends clicks on the world to construction while construction
// mode is on, to the planning orders otherwise, and to neither while the pointer is over an
// order or squad-list control.

#include "engine/Component.h"
#include "orders/Humain.h"

namespace game {

class GameClickActions : public engine::Component {
public:
    /// How far the click ray reaches from the main camera, in world units.
    static constexpr float clickReach = 100.0f;

    /// The planning member that map clicks give orders to; set by the planning click.
    engine::Handle<orders::Humain> currentHumain;

protected:
    void update() override;
    /// A click of planning: nothing yet. The planning orders fill this in.
    virtual void planningClick() {}

private:
    /// On the frame the primary pointer goes down: the point of buildable ground under it
    /// goes to the hub's mouseMapClicked. Without a main camera or a hit, nothing happens.
    void constructionClick();
};

}  // namespace game
