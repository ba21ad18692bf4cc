#pragma once
// The planning prototype's parts that its squad-list loader makes: the order-taking squad
// member, the field of view that trails it, and its entry in the squad list.

#include "engine/Template.h"

namespace templates {

/// A planning member, feet at the origin: a rifleman figure with its animator (the flags
/// "walk-rifle", "walk-rifle-crouch" and "idle-rifle-crouch"), a Humain, a capsule on the
/// "Player" layer that map taps find, and the children "viewPoint" (at the eyes) and
/// "feetForPathing".
engine::Template planningMemberTemplate();
/// A FieldOfView with the MeshRenderer that shows its fan on a child lifted off the ground:
/// translucent, unlit, read from above. Its fan opens the way its eye point faces.
engine::Template fieldOfViewTemplate();
/// A squad list entry: a button labelled with the member's number, which is its object's
/// name ("0" to "4", given by the loader), stacked in its parent by that number. Pressing
/// it selects that member for planning.
engine::Template planningListEntryTemplate();

}  // namespace templates
