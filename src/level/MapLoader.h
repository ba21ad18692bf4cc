#pragma once
// The squad-list loader of the planning scene: makes the order-taking squad members that
// the game hub selects by index, a field of view for each, and the squad list entries of
// the first five, then selects the first member.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "orders/Humain.h"

namespace level {

/// The weapons of the built-in squad record; read but not used.
struct Weapons {
    std::int32_t m16 = 0;
    std::int32_t pistol = 0;
    std::int32_t shotGun = 0;
    std::int32_t mp5 = 0;
};

/// The built-in squad record. Only Players is used: the number of members to make.
struct Map {
    std::int32_t Version = 0;
    std::int32_t GameMode = 0;
    std::int32_t Players = 0;
    Weapons weapons;
};

class MapLoader : public engine::Component {
public:
    // Designer-set ---------------------------------------------------------------------------

    /// The parent of the squad list entries (a UI element).
    engine::Handle<engine::GameObject> uiPlayerListHolder;
    /// One squad list entry; each copy is named after its member's index.
    engine::Template uiPlayerListTemplate;
    /// A field of view (a FieldOfView and its MeshRenderer) that follows one member.
    engine::Template fieldOfViewTemplate;
    /// Entry 0 is the squad member: a Humain with a child "viewPoint" at its eyes.
    std::vector<engine::Template> playersTemplates;

    // Run-time -------------------------------------------------------------------------------

    /// The built-in record, read before the first frame.
    Map map;
    /// One per squad member, in squad order; the hub's playerSelected(index) and
    /// playerExceuteUIActionToggled index it.
    std::vector<engine::Handle<orders::Humain>> players;
    /// The field of view of each member, index-parallel to players.
    std::vector<engine::Handle<engine::GameObject>> fieldOfViews;

    /// The built-in record's JSON text: version 1, play mode, six members, two m16s and a
    /// pistol.
    static constexpr std::string_view kBuiltInMap =
        R"({"Version":1,"GameMode":1,"Players":6,"weapons":{"m16":2,"pistol":1,"shotGun":0,"mp5":0}})";
    /// The record of a JSON text; a text that does not parse, or a key of the wrong kind,
    /// gives the record's defaults for what it could not read (and a debug-log line).
    static Map parseMap(std::string_view text);

protected:
    /// When created: becomes the hub's m_MapLoader.
    void awake() override;
    /// Before the first frame: reads the record, makes the squad, its fields of view and
    /// list entries, and selects member 0.
    void start() override;

private:
    /// Member i, its field of view and (for the first five) its list entry.
    void makeMember(int i);
    void makeListEntry(int i);
};

}  // namespace level
