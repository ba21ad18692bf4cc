#include "templates/CameraParts.h"

#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "mechanisms/CircleMeshGenerator.h"
#include "mechanisms/SecurityCamera.h"
#include "templates/TemplateParts.h"

namespace templates {
namespace {

using engine::Vec3;
using engine::Vec4;

// The levels place cameras in the cell above a wall two blocks high, whose top is half a
// unit below the cell's centre; the floor's top is two units further down.
constexpr float kWallTop = -0.5f;
constexpr float kHeadHeight = 0.02f;
// The body leans forward like a camera watching the floor; the eye, at the lens, pitches
// further so the cone's centre ray meets the floor some seven units ahead of the post.
constexpr float kBodyTilt = 15.0f;
constexpr float kEyePitch = 20.0f;
constexpr float kLensFront = 0.44f;

std::shared_ptr<engine::Material> glow(const char* name, Vec4 colour, bool transparent = false) {
    auto m = material(name, colour, transparent);
    m->lit = false;
    return m;
}

void addVisionCone(engine::GameObject& body) {
    engine::GameObject& cone = body.world().createObject("Cone", &body.transform());
    auto& c = cone.addComponent<mechanisms::CircleMeshGenerator>();
    engine::GameObject& eye = addPoint(cone, "Eye", {0.0f, 0.0f, kLensFront});
    eye.transform().setLocalEulerAngles({kEyePitch - kBodyTilt, 0.0f, 0.0f});
    c.originPoint = engine::Handle<engine::GameObject>(&eye);
    // Wider than a hair, so the fan reads from the game's camera high above.
    c.lineWidth = 0.05f;
    c.lineMaterial = glow("coneRay", Vec4(1.0f, 0.93f, 0.55f, 0.55f), true);
    c.lineMaterialAlert = glow("coneRayAlert", Vec4(1.0f, 0.12f, 0.08f, 0.85f), true);
    c.markTemplate = coneMarkTemplate();
}

}  // namespace

void addCameraMount(engine::GameObject& root) {
    const auto steel = material("cameraMount", Vec4(0.22f, 0.23f, 0.26f, 1.0f));
    addMesh(root, engine::Mesh::cube(), steel, {0.0f, kWallTop + 0.02f, 0.0f},
            {0.34f, 0.04f, 0.34f});
    addMesh(root, engine::Mesh::cube(), steel, {0.0f, (kWallTop + kHeadHeight) / 2.0f, 0.0f},
            {0.09f, kHeadHeight - kWallTop, 0.09f});
}

engine::GameObject& addCameraHead(engine::GameObject& root) {
    engine::GameObject& head = addPoint(root, "Head", {0.0f, kHeadHeight, 0.0f});
    auto& camera = head.addComponent<mechanisms::SecurityCamera>();

    engine::GameObject& body = addPoint(head, "Body", Vec3(0.0f));
    body.transform().setLocalEulerAngles({kBodyTilt, 0.0f, 0.0f});
    addMesh(body, engine::Mesh::cube(), material("cameraBody", Vec4(0.78f, 0.80f, 0.82f, 1.0f)),
            {0.0f, 0.0f, 0.12f}, {0.26f, 0.24f, 0.52f});
    // A dark hood over the top, longer than the body, so from above the camera shows which
    // way it faces.
    addMesh(body, engine::Mesh::cube(), material("cameraHood", Vec4(0.2f, 0.21f, 0.24f, 1.0f)),
            {0.0f, 0.14f, 0.17f}, {0.32f, 0.04f, 0.62f});
    addMesh(body, engine::Mesh::cube(), glow("cameraLens", Vec4(0.25f, 0.55f, 0.95f, 1.0f)),
            {0.0f, 0.0f, kLensFront - 0.04f}, {0.17f, 0.17f, 0.06f});
    addVisionCone(body);

    camera.greenMat = glow("cameraLampGreen", Vec4(0.2f, 1.0f, 0.35f, 1.0f));
    camera.redMat = glow("cameraLampRed", Vec4(1.0f, 0.15f, 0.1f, 1.0f));
    engine::GameObject& lamp = addMesh(head, engine::Mesh::cube(), camera.greenMat,
                                       {0.0f, 0.2f, -0.08f}, {0.12f, 0.08f, 0.12f});
    camera.render = lamp.getComponent<engine::MeshRenderer>();
    return head;
}

engine::Template coneMarkTemplate() {
    return engine::Template("ConeMark", [](engine::GameObject& root) {
        engine::GameObject& spot = addMesh(root, engine::Mesh::quad(),
                                           glow("coneMark", Vec4(1.0f, 0.88f, 0.3f, 0.75f), true),
                                           Vec3(0.0f), {0.4f, 0.4f, 1.0f});
        // Flat on the floor, facing up.
        spot.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    });
}

}  // namespace templates
