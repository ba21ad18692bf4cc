/*
 * Builds the planning squad from a JSON record built into the program. When it wakes, the loader
 * publishes itself on the game hub and adds a trace writer; at start it parses the record, sizes
 * two parallel lists, fills them member by member and has the hub select index 0. A member's index
 * ties everything together: its slot in both lists, its starting place and the name of its list
 * entry. Missing templates or components are logged and skipped, so a partly configured scene
 * still reaches the selection step.
 */
#include "level/MapLoader.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "mechanisms/FieldOfView.h"
#include "orders/TaskTypes.h"

namespace level {
namespace {

using Json = nlohmann::json;

// Where every member first stands, and where members 1 and 2 are then moved, turned away
// from the others.
constexpr engine::Vec3 kSquadStart{50.0f, 0.0f, 50.0f};
constexpr engine::Vec3 kMember1Position{57.1f, 0.0f, 52.1f};
constexpr engine::Vec3 kMember1Turn{0.0f, -88.0f, 0.0f};
constexpr engine::Vec3 kMember2Position{55.0f, 0.0f, 50.0f};
constexpr engine::Vec3 kMember2Turn{0.0f, 7.27f, 0.0f};
// Only the first members get an entry in the squad list.
constexpr int kLastListedMember = 4;

// Leaves `field` as it was unless the key holds an integer, so the caller's default survives. A
// missing key is silent; a wrong kind is logged. A number written as 6.0 counts as the wrong kind,
// because the JSON library stores it as floating point.
void readInt(const Json& object, const char* key, std::int32_t& field) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (!it->is_number_integer()) {
        engine::debugLog(std::string("MapLoader: ") + key + " is not an integer");
        return;
    }
    field = it->get<std::int32_t>();
}

// A planning member as the trace shows it: where it stands, its posture, whether it runs its
// orders and the kinds of the orders still to do, front first.
nlohmann::ordered_json humainTrace(const orders::Humain& h) {
    const engine::Transform& t = h.transform();
    const engine::Vec3 at = t.position();
    nlohmann::ordered_json e;
    e["name"] = h.gameObject().name();
    e["position"] = {at.x, at.y, at.z};
    e["yaw"] = t.eulerAngles().y;
    e["isCrouching"] = h.isCrouching;
    e["executeAction"] = h.executeAction;
    // Made an array explicitly: a default JSON value is null, so a member with no orders would
    // otherwise show null instead of an empty list.
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    for (const auto& task : h.ActionsToDo) {
        tasks.push_back(orders::taskTypeName(task->type()));
    }
    e["tasks"] = std::move(tasks);
    return e;
}

}  // namespace

Map MapLoader::parseMap(std::string_view text) {
    Map map;
    // The false argument turns exceptions off: bad text comes back as a discarded value, tested
    // next. Text such as [6] parses but is not an object, so it also yields the defaults.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::debugLog("MapLoader: the squad record does not parse");
        return map;
    }
    readInt(json, "Version", map.Version);
    readInt(json, "GameMode", map.GameMode);
    readInt(json, "Players", map.Players);
    const auto weapons = json.find("weapons");
    if (weapons != json.end() && weapons->is_object()) {
        readInt(*weapons, "m16", map.weapons.m16);
        readInt(*weapons, "pistol", map.weapons.pistol);
        readInt(*weapons, "shotGun", map.weapons.shotGun);
        readInt(*weapons, "mp5", map.weapons.mp5);
    }
    return map;
}

void MapLoader::awake() {
    game::InGameManager::GetInstance(world())->m_MapLoader = this;
    // While the planning scene lives, each trace line shows the squad in list order (null
    // for a member that is gone) and what map taps do.
    world().trace().add(
        [this](nlohmann::ordered_json& line) {
            const game::InGameManager* hub = game::InGameManager::GetInstance(world());
            nlohmann::ordered_json humains = nlohmann::ordered_json::array();
            for (const engine::Handle<orders::Humain>& member : players) {
                humains.push_back(member ? humainTrace(*member) : nlohmann::ordered_json());
            }
            line["humains"] = std::move(humains);
            line["constructionMode"] = hub->constructionMode;
            const MapMakerWFC* grid = hub->mapMakerWFC.get();
            // Zero until a map maker has registered itself with the hub, which it does in its own
            // start.
            line["cells"] = grid != nullptr ? grid->map.recordCount() : std::size_t{0};
        },
        this);
}

void MapLoader::start() {
    map = parseMap(kBuiltInMap);
    // A negative count would turn into an enormous size in the casts below, so it is held at zero.
    const int count = std::max(0, map.Players);
    // Both lists get their full length before any member is made, since makeMember writes by
    // index. Without a template they keep that length, filled with nulls.
    players.assign(static_cast<std::size_t>(count), nullptr);
    fieldOfViews.assign(static_cast<std::size_t>(count), nullptr);
    if (playersTemplates.empty() || !playersTemplates[0]) {
        engine::debugLog("MapLoader: no squad member template");
    } else {
        for (int i = 0; i < count; ++i) {
            makeMember(i);
        }
    }
    // Comes after the loop because the hub looks the member up in `players`, and runs even when no
    // member was made.
    game::InGameManager::GetInstance(world())->playerSelected(0);
}

// Needs `i` within both lists and a usable first template; start checks these before calling.
void MapLoader::makeMember(int i) {
    const auto slot = static_cast<std::size_t>(i);
    engine::GameObject& member = world().instantiate(playersTemplates[0]);
    players[slot] = member.getComponent<orders::Humain>();
    if (!players[slot]) {
        engine::debugLog("MapLoader: squad member " + std::to_string(i) + " has no Humain");
    }
    engine::Transform& place = member.transform();
    // Members other than 1 and 2 stay here, so of the built-in six, members 0, 3, 4 and 5 share
    // one spot.
    place.setPosition(kSquadStart);
    if (i == 2) {
        place.setLocalPosition(kMember2Position);
        place.setLocalEulerAngles(kMember2Turn);
    } else if (i == 1) {
        place.setLocalPosition(kMember1Position);
        place.setLocalEulerAngles(kMember1Turn);
    }

    if (fieldOfViewTemplate) {
        engine::GameObject& view = world().instantiate(fieldOfViewTemplate);
        fieldOfViews[slot] = &view;
        // The view point is looked up on the member, not on the view, so the fan follows that
        // member's own eyes.
        engine::Transform* eye = place.find("viewPoint");
        if (auto* fan = view.getComponent<mechanisms::FieldOfView>();
            fan != nullptr && eye != nullptr) {
            fan->playerToFollowViewPoint = &eye->gameObject();
        } else {
            engine::debugLog("MapLoader: no field of view or view point for member " +
                             std::to_string(i));
        }
    } else {
        engine::debugLog("MapLoader: no field of view template");
    }

    // The limit is inclusive: indices 0 to 4 get entries, while member 5 of the built-in six has
    // none.
    if (i <= kLastListedMember) {
        makeListEntry(i);
    }
}

void MapLoader::makeListEntry(int i) {
    if (!uiPlayerListTemplate || !uiPlayerListHolder) {
        engine::debugLog("MapLoader: no squad list entry template or holder");
        return;
    }
    // Made asleep and woken last, so the entry wakes knowing its name and its place.
    engine::GameObject& entry = world().instantiate(uiPlayerListTemplate, nullptr, false);
    entry.setName(std::to_string(i));
    entry.transform().setLocalScale(engine::Vec3(1.0f));
    entry.transform().setParent(&uiPlayerListHolder->transform(), false);
    // Set again after parenting, so the final local scale is one whatever the change of parent did
    // to it.
    entry.transform().setLocalScale(engine::Vec3(1.0f));
    entry.setActive(true);
}

}  // namespace level
