#pragma once
// The planning prototype's parts: those its squad-list loader makes (the order-taking squad
// member, the field of view that trails it, its entry in the squad list), the blocks that
// construction places and the handle that marks a planned waypoint.

#include "engine/Template.h"

namespace templates {

/// A planning member, feet at the origin: a rifleman figure with its animator (the flags
/// "walk-rifle", "walk-rifle-crouch" and "idle-rifle-crouch"), a Humain, a capsule on the
/// "Player" layer that map taps find, and the children "viewPoint" (at the eyes) and
/// "feetForPathing". Its Humain is wired to the feet, the animator, the two route lines
/// "Route" and "RouteLighter" and the two rings "Ring" and "RingLighter" flat at its feet.
/// Its PlanningMemberMark gives the rings the member's own colour (one of six by squad
/// index), marks the chosen member, and writes the index on the child "IndexLabel" over its
/// head.
engine::Template planningMemberTemplate();
/// A FieldOfView with the MeshRenderer that shows its fan on a child lifted off the ground:
/// translucent, unlit, read from above. Its fan opens the way its eye point faces.
engine::Template fieldOfViewTemplate();
/// A squad list entry: a button labelled with the member's number, which is its object's
/// name ("0" to "4", given by the loader), stacked in its parent by that number. Pressing
/// it selects that member for planning (its playerIconUiSelected); its child "GoStop", a
/// green "Go" button beside it, starts and pauses that member's orders (goStopActions).
engine::Template planningListEntryTemplate();
/// The construction cell of variant `code` (0 to 5, CityMapConstants): a block 5 wide and
/// 1 high on the "Block" layer, from its origin corner to (5, 1, 5). Its top shows a light
/// band along each side the code is open to (where a neighbour continues) and the code's
/// number in its middle.
engine::Template constructionVariantTemplate(int code);
/// A planned waypoint's handle: a small bright post on a disc, feet at the origin; its
/// RouteEndMark turns it into a larger red post with "No route" over it.
engine::Template waypointHandleTemplate();

}  // namespace templates
