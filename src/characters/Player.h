#pragma once
// A squad member's body and inventory. For now only what the game hub reads and relays;
// the member's movement, weapons and smoke are added here with the character's behaviour.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace characters {

class Player : public engine::Component {
public:
    /// A figure of the main menu, shown but not playing: it does not join the squad.
    bool displayMainMenu = false;
    /// Set when the member is killed; the hub counts the living by it.
    bool isDead = false;

    /// Called by the hub's retry, after the pickups and cameras and before the guards.
    virtual void gameRetry() {}  // filled in with the character: revives and resets the body
    /// Called by the hub for the direct-control member.
    virtual void callGuard() {}  // filled in with the character's noise that lures guards
    /// `grenade` is the object of a thrown smoke grenade whose smoke has ended; called for
    /// every member by the hub's removeSmokeGrenadFromAllPlayers.
    virtual void removeSmokeGrenad(const engine::Handle<engine::GameObject>& /*grenade*/) {
        // filled in with the smoke list: forgets that grenade
    }

protected:
    /// A squad member joins the squad (registers with the hub) when it is created.
    void awake() override;
};

}  // namespace characters
