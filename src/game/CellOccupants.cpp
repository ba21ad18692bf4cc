#include "game/CellOccupants.h"

#include <algorithm>
#include <cstddef>

#include "characters/Player.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/InGameManager.h"
#include "level/MapLoader.h"
#include "level/MapMakerWFC.h"
#include "orders/Humain.h"

namespace game {
namespace {

// The body of a member as an upright cylinder: its axis at (x, z), its feet and head heights.
struct Body {
    float x = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
    float feet = 0.0f;
    float head = 0.0f;
};

Body bodyOf(const engine::GameObject& member) {
    const engine::Vec3 at = member.transform().position();
    const auto* capsule = member.getComponent<engine::CharacterController>();
    if (capsule == nullptr) {
        return {at.x, at.z, 0.0f, at.y, at.y};
    }
    const engine::Vec3 centre = at + capsule->center();
    const float half = capsule->height() / 2.0f;
    return {centre.x, centre.z, capsule->radius(), centre.y - half, centre.y + half};
}

// Inside the box, or its circle crossing a side; a body of no size counts on the low sides
// only, as the cell a point lies in does.
bool reachesInto(const Body& body, engine::Vec3 low, engine::Vec3 high) {
    const bool pointInside = body.x >= low.x && body.x < high.x && body.z >= low.z &&
                             body.z < high.z && body.feet >= low.y && body.feet < high.y;
    if (body.radius <= 0.0f) {
        return pointInside;
    }
    if (body.feet >= high.y || body.head <= low.y) {
        return false;
    }
    const float dx = std::max({low.x - body.x, 0.0f, body.x - high.x});
    const float dz = std::max({low.z - body.z, 0.0f, body.z - high.z});
    return dx * dx + dz * dz < body.radius * body.radius;
}

}  // namespace

std::optional<std::string> memberStandingIn(const InGameManager& hub, level::CellIndex cell) {
    engine::Vec3 low;
    engine::Vec3 high;
    level::MapMakerWFC::constructionCellBox(cell, low, high);
    if (const level::MapLoader* loader = hub.m_MapLoader.get()) {
        for (std::size_t i = 0; i < loader->players.size(); ++i) {
            const orders::Humain* member = loader->players[i].get();
            if (member != nullptr && reachesInto(bodyOf(member->gameObject()), low, high)) {
                return "member " + std::to_string(i);
            }
        }
    }
    for (const auto& player : hub.players) {
        if (player && reachesInto(bodyOf(player->gameObject()), low, high)) {
            return player->gameObject().name();
        }
    }
    return std::nullopt;
}

}  // namespace game
