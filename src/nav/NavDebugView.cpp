/*
 * Draws the requester's navigation mesh and recent routes as scene objects under one root, made
 * the first time the view is visible with a requester set. A visible frame handles a click, then
 * compares the graph's scan count and the requester's finished count with the ones last drawn, and
 * rebuilds the part whose count has moved. Hiding the view keeps the objects and both counts, so
 * showing it again redraws just what changed meanwhile.
 */
#include "nav/NavDebugView.h"

#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/UiLayout.h"
#include "engine/World.h"

namespace nav {
namespace {

// Lifted off the ground so the level's own faces never cover the drawing.
constexpr float kSurfaceLift = 0.04f;
// The three lifts rise in order, 0.04, 0.06 and 0.15, so edges lie above the surface and routes
// above both.
constexpr float kEdgeLift = 0.06f;
constexpr float kRouteLift = 0.15f;
constexpr float kEdgeWidth = 0.035f;
const engine::Vec4 kSurfaceColor{0.1f, 0.75f, 0.85f, 0.35f};
const engine::Vec4 kEdgeColor{0.05f, 0.3f, 0.4f, 0.9f};
const engine::Vec4 kRouteColor{0.2f, 1.0f, 0.35f, 1.0f};
const engine::Vec4 kFailedColor{1.0f, 0.2f, 0.15f, 1.0f};

std::shared_ptr<engine::Material> flatMaterial(const char* name, engine::Vec4 color) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->lit = false;
    m->transparent = color.a < 1.0f;
    return m;
}

void addTriangle(engine::Mesh& mesh, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
    // Taken before the corners are appended, so it is the index of the first of them: the second
    // triangle gets base 3 and the indices 3, 4, 5 and 3, 5, 4.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c});
    mesh.normals.insert(mesh.normals.end(), 3, engine::kUp);
    mesh.uvs.insert(mesh.uvs.end(), 3, engine::Vec2(0.0f));
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    // Both windings, so the drawing shows whichever way the camera looks.
    mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1});
}

std::shared_ptr<engine::Mesh> surfaceMesh(const NavMesh& nav) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "navSurface";
    const std::vector<engine::Vec3> tris = nav.surfaceTriangles();
    const engine::Vec3 lift(0.0f, kSurfaceLift, 0.0f);
    // Three points make a triangle; the i + 2 bound also covers an empty list without an unsigned
    // subtraction.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        addTriangle(*mesh, tris[i] + lift, tris[i + 1] + lift, tris[i + 2] + lift);
    }
    return mesh;
}

// Each polygon edge as a thin flat band on the ground.
std::shared_ptr<engine::Mesh> edgeMesh(const NavMesh& nav) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "navEdges";
    const std::vector<engine::Vec3> edges = nav.polygonEdges();
    const engine::Vec3 lift(0.0f, kEdgeLift, 0.0f);
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
        const engine::Vec3 a = edges[i] + lift;
        const engine::Vec3 b = edges[i + 1] + lift;
        // The edge turned a quarter within the ground plane. An edge from x 0 to x 2 gives (0, 0,
        // -2), which is scaled below to 0.0175 long, half the band's width on either side.
        engine::Vec3 across(b.z - a.z, 0.0f, a.x - b.x);
        const float length = glm::length(across);
        // An edge with no horizontal extent has no sideways direction, and scaling it would divide
        // by zero.
        if (length < 1e-5f) {
            continue;
        }
        across *= kEdgeWidth * 0.5f / length;
        addTriangle(*mesh, a - across, a + across, b + across);
        addTriangle(*mesh, a - across, b + across, b - across);
    }
    return mesh;
}

}  // namespace

void NavDebugView::toggle() {
    visible = !visible;
    // Before the view is first drawn there is no root, and flipping the flag is enough: update()
    // builds the objects.
    if (root_) {
        root_->setActive(visible);
    }
}

void NavDebugView::update() {
    if (world().input().getKeyDown("F3")) {
        toggle();
    }
    if (!visible || !requester) {
        return;
    }
    if (world().input().pointerPressed() && !engine::pointerOverUi(world())) {
        routeToClick();
    }
    if (!root_) {
        root_ = engine::Handle<engine::GameObject>(&world().createObject("NavDebugView"));
        routes_ = engine::Handle<engine::GameObject>(
            &world().createObject("Routes", &root_->transform()));
        // Zero counts make an earlier scan or finished route look new, so it is drawn into the
        // fresh objects.
        shownScan_ = 0;
        shownRoutes_ = 0;
    }
    const NavGraph* graph = requester->graph.get();
    if (graph != nullptr && graph->isScanned() && graph->scanCount() != shownScan_) {
        refreshMesh(*graph);
    }
    if (requester->finishedCount() != shownRoutes_) {
        refreshRoutes(*requester);
    }
}

void NavDebugView::routeToClick() {
    engine::Vec3 from;
    const engine::Camera* view = engine::Camera::main(world());
    // The callback comes last because it fills in the start, which is needed only when there is a
    // camera to cast from.
    if (!routeStart || view == nullptr || !routeStart(&from)) {
        return;
    }
    const engine::Application& app = world().application();
    const engine::Ray ray = view->screenPointToRay(world().input().pointerPosition(),
                                                   app.windowWidth, app.windowHeight);
    engine::RaycastHit hit;
    if (world().physics().raycast(ray.origin, ray.direction, 200.0f, clickLayers, &hit)) {
        requester->startPath(from, hit.point, nullptr);
    }
}

void NavDebugView::refreshMesh(const NavGraph& graph) {
    shownScan_ = graph.scanCount();
    // The old drawing is looked up by name, so this has to run before new objects with the same
    // names are created.
    for (const char* name : {"Surface", "Edges"}) {
        if (engine::Transform* old = root_->transform().find(name)) {
            world().destroy(old->gameObject());
        }
    }
    engine::GameObject& surface = world().createObject("Surface", &root_->transform());
    auto& fill = surface.addComponent<engine::MeshRenderer>();
    fill.mesh = surfaceMesh(graph.mesh());
    fill.setMaterial(flatMaterial("navSurface", kSurfaceColor));
    engine::GameObject& edges = world().createObject("Edges", &root_->transform());
    auto& lines = edges.addComponent<engine::MeshRenderer>();
    lines.mesh = edgeMesh(graph.mesh());
    lines.setMaterial(flatMaterial("navEdges", kEdgeColor));
}

void NavDebugView::refreshRoutes(const PathRequester& source) {
    shownRoutes_ = source.finishedCount();
    // The lines are rebuilt from the requester's current list rather than added to, so routes that
    // have left the list disappear as well.
    for (engine::Transform* child : routes_->transform().children()) {
        world().destroy(child->gameObject());
    }
    const engine::Vec3 lift(0.0f, kRouteLift, 0.0f);
    for (const std::shared_ptr<Path>& path : source.recentPaths()) {
        auto& line = world()
                         .createObject("Route", &routes_->transform())
                         .addComponent<engine::LineRenderer>();
        std::vector<engine::Vec3> points;
        // A failed request draws its two requested ends instead of waypoints, as a straight line
        // that may cross walls.
        if (path->hasError()) {
            points = {path->start(), path->destination()};
            line.startColor = line.endColor = kFailedColor;
        } else {
            points = path->waypoints();
            line.startColor = line.endColor = kRouteColor;
        }
        for (engine::Vec3& p : points) {
            p += lift;
        }
        line.setPositions(std::move(points));
        line.startWidth = line.endWidth = 0.08f;
    }
}

}  // namespace nav
