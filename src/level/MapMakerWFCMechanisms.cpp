// The level's mechanisms: placed from the level file, written out by the authoring export,
// and shown in the trace.
//
// [SECTION] Placing — platforms, switches, laser gates with their panels, camera marks
// [SECTION] Export  — the mechanisms of a hand-built level as file entries
// [SECTION] Trace   — platforms, switches, gates and cameras per frame

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "mechanisms/LaserCloser.h"
#include "mechanisms/LaserGateOpener.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/PlatformStat.h"
#include "mechanisms/PlatformSwitchCtr.h"
#include "mechanisms/SecurityCamera.h"
#include "mechanisms/laserCameraMarkTrigguer.h"

namespace level {
namespace {

// Cell indices become world coordinates unscaled: cell (4, 1, 7) gives (4.0, 1.0, 7.0). The factor
// of 5 that construction cells use does not apply to mechanisms.
engine::Vec3 pointOf(const MapCell& c) {
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)};
}

// The identity rotation, scalar part first. Of the mechanisms placed below, only laser gates are
// given a turn of their own.
const engine::Quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

// [SECTION] Placing -------------------------------------------------------------------------

// Every mechanism is made before its first frame, so its start() sees what the file set.
void MapMakerWFC::placeMechanisms(const MapStruct& level) {
    // No step reads what another one made. Platforms and switches share only a code number, and a
    // gate is linked with its panel inside placeLaserGates.
    placePlatforms(level);
    placeSwitches(level);
    placeLaserGates(level);
    placeCameraMarks(level);
}

// Builds one instance per entry and copies the file's values into its PlatformMoveCtr. With an
// empty template the loop condition fails at once, so nothing is built or logged.
void MapMakerWFC::placePlatforms(const MapStruct& level) {
    for (std::size_t i = 0; i < level.platforms.size() && platformContainer; ++i) {
        const MapPlatform& entry = level.platforms[i];
        // The first point is the build position, so an entry needs at least one. The reader
        // insists on the "points" key but accepts an empty list; such an entry is skipped and the
        // others are still built.
        if (entry.points.empty()) {
            engine::debugLog("platforms[" + std::to_string(i) + "] has no points: not built");
            continue;
        }
        // Unturned: the platform steps along its own axes towards world points.
        engine::GameObject& platform =
            world().instantiate(platformContainer, pointOf(entry.points[0]), kUnturned);
        // Recorded before the component lookup, so an instance whose template lacks a
        // PlatformMoveCtr is in the list too.
        objectToRemainInMemory.emplace_back(&platform);
        auto* control = platform.getComponentInChildren<mechanisms::PlatformMoveCtr>();
        if (control == nullptr) {
            continue;
        }
        control->PlatformCode = entry.code;
        // The points are appended below, so any path the template carries has to go first or the
        // platform would travel it before the file's.
        control->positions.clear();
        for (const MapCell& point : entry.points) {
            control->positions.push_back(pointOf(point));
        }
        control->moveSpeed = entry.speed;
        control->stopTime = entry.stopTime;
        // The reader has held the state to the PlatformStat values.
        control->currentStat = static_cast<mechanisms::PlatformStat>(entry.stat);
    }
}

void MapMakerWFC::placeSwitches(const MapStruct& level) {
    for (const MapSwitch& entry : level.switches) {
        if (!switchContainer) {
            return;
        }
        engine::GameObject& floorSwitch =
            world().instantiate(switchContainer, pointOf(entry.position), kUnturned);
        objectToRemainInMemory.emplace_back(&floorSwitch);
        // Without the component the object still stands in its cell, but the entry's code is not
        // stored anywhere.
        if (auto* control = floorSwitch.getComponentInChildren<mechanisms::PlatformSwitchCtr>()) {
            control->switchCode = entry.code;
        }
    }
}

// Places each gate, then its panel if the entry has one, and ties the two together. A missing
// component loses only the settings or the link that needed it; the objects stay.
void MapMakerWFC::placeLaserGates(const MapStruct& level) {
    for (const MapLaserGate& entry : level.laserGates) {
        if (!laserGateContainer) {
            return;
        }
        // Only the vertical axis turns: a yaw of 90 makes the gate face +x.
        engine::GameObject& gate = world().instantiate(laserGateContainer, pointOf(entry.position),
                                                       engine::eulerToQuat({0, entry.yaw, 0}));
        objectToRemainInMemory.emplace_back(&gate);
        auto* opener = gate.getComponentInChildren<mechanisms::LaserGateOpener>();
        if (opener != nullptr) {
            // The reader has held the colour to the LaserSoldiersColor values.
            opener->laserColor = static_cast<guards::LaserSoldiersColor>(entry.color);
            opener->startStat = entry.startOn;
        }
        // A gate without a panel is a complete entry, so the loop goes on to the next gate instead
        // of returning.
        if (!entry.panel || !laserPanelContainer) {
            continue;
        }
        engine::GameObject& panel =
            world().instantiate(laserPanelContainer, pointOf(*entry.panel), kUnturned);
        objectToRemainInMemory.emplace_back(&panel);
        auto* closer = panel.getComponentInChildren<mechanisms::LaserCloser>();
        // The link is made in both directions or not at all. The export later finds the panel's
        // cell through gateCloser.
        if (opener != nullptr && closer != nullptr) {
            opener->gateCloser = engine::Handle<mechanisms::LaserCloser>(closer);
            closer->LaserGateOpener = engine::Handle<mechanisms::LaserGateOpener>(opener);
        }
    }
}

// A mark's cell is all the file says about it, so no component is looked up after placing.
void MapMakerWFC::placeCameraMarks(const MapStruct& level) {
    for (const MapCell& mark : level.laserCameraMarks) {
        if (!laserCameraMarkContainer) {
            return;
        }
        objectToRemainInMemory.emplace_back(
            &world().instantiate(laserCameraMarkContainer, pointOf(mark), kUnturned));
    }
}

// [SECTION] Export --------------------------------------------------------------------------

bool MapMakerWFC::exportMechanism(const engine::GameObject& child, MapStruct& level,
                                  const std::function<MapCell(engine::Vec3)>& cellOf) {
    const engine::Transform& t = child.transform();
    // The first match wins: a child with both a PlatformMoveCtr and a PlatformSwitchCtr is written
    // as a platform only.
    if (const auto* platform = child.getComponent<mechanisms::PlatformMoveCtr>()) {
        // The values follow the field order of MapPlatform: code, points, speed, stopTime, stat.
        // The points start empty and are filled below.
        MapPlatform entry{platform->PlatformCode,
                          {},
                          platform->moveSpeed,
                          platform->stopTime,
                          static_cast<std::int32_t>(platform->currentStat)};
        for (const engine::Vec3& point : platform->positions) {
            entry.points.push_back(cellOf(point));
        }
        // A platform given no path stands where it is: that cell is its one point.
        if (entry.points.empty()) {
            // checkPlatforms refuses a platform without points, so an empty list must not reach
            // the file.
            entry.points.push_back(cellOf(t.position()));
        }
        level.platforms.push_back(std::move(entry));
    } else if (const auto* floorSwitch = child.getComponent<mechanisms::PlatformSwitchCtr>()) {
        level.switches.push_back({floorSwitch->switchCode, cellOf(t.position())});
    } else if (const auto* gate = child.getComponent<mechanisms::LaserGateOpener>()) {
        MapLaserGate entry{cellOf(t.position()), t.eulerAngles().y,
                           static_cast<std::int32_t>(gate->laserColor), gate->startStat,
                           std::nullopt};
        // With no linked panel the entry keeps nullopt, and the writer then leaves the "panel" key
        // out.
        if (gate->gateCloser) {
            entry.panel = cellOf(gate->gateCloser->transform().position());
        }
        level.laserGates.push_back(entry);
    } else if (child.getComponent<mechanisms::laserCameraMarkTrigguer>() != nullptr) {
        level.laserCameraMarks.push_back(cellOf(t.position()));
    } else {
        // A panel is claimed here without an entry, so one that no gate links to does not appear
        // in the file.
        return child.getComponent<mechanisms::LaserCloser>() != nullptr;
    }
    return true;
}

// [SECTION] Trace ---------------------------------------------------------------------------

void MapMakerWFC::traceMechanisms(nlohmann::ordered_json& line) const {
    using Json = nlohmann::ordered_json;
    // Platforms and cameras are read from the hub's lists, switches and gates by searching the
    // world for their components.
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    // Starting from an explicit array makes a level without platforms print [] rather than null.
    // The three lists below do the same.
    Json platforms = Json::array();
    for (const auto& p : hub->platforms) {
        // Empty handles are skipped, so an element's place in the trace can differ from its place
        // in the hub's list; the code tells platforms apart.
        if (p) {
            const engine::Vec3 at = p->transform().position();
            // The JSON library makes an object of a list whose items are all pairs starting with a
            // string. The position's three numbers do not fit that, so they become an array.
            platforms.push_back({{"code", p->PlatformCode},
                                 {"position", {at.x, at.y, at.z}},
                                 {"currentStat", static_cast<std::int32_t>(p->currentStat)},
                                 {"currentIndex", p->currentIndex},
                                 {"arrived", p->arrived}});
        }
    }
    line["platforms"] = std::move(platforms);
    Json switches = Json::array();
    for (const auto* s : world().findComponents<mechanisms::PlatformSwitchCtr>()) {
        switches.push_back(
            {{"code", s->switchCode}, {"currentStat", static_cast<std::int32_t>(s->currentStat)}});
    }
    line["switches"] = std::move(switches);
    Json gates = Json::array();
    for (const auto* g : world().findComponents<mechanisms::LaserGateOpener>()) {
        // lasersOn() gives the state at this frame, unlike startStat, which holds the file's
        // starting value.
        gates.push_back(
            {{"color", static_cast<std::int32_t>(g->laserColor)}, {"lasersOn", g->lasersOn()}});
    }
    line["laserGates"] = std::move(gates);
    Json cameras = Json::array();
    for (const auto& c : hub->securityCameras) {
        if (c) {
            cameras.push_back(
                {{"yaw", c->transform().eulerAngles().y}, {"lightGReen", c->lightGReen}});
        }
    }
    // An ordered_json object keeps insertion order, so new keys appear as platforms, switches,
    // laserGates, cameras.
    line["cameras"] = std::move(cameras);
}

}  // namespace level
