// A scene that shows what the renderer draws: blocks with their face pieces, a ramp, posed
// figures, the six guard uniforms in a row, a laser line, a speech bubble, smoke, a glow
// and a UI panel.

// [SECTION] Pieces     — block colours, blocks as face pieces, posed figures, cameras
// [SECTION] Demo parts — the render demo's blocks, props, effects and UI
// [SECTION] Scenes     — the bench scenes and the render demo

#include <array>
#include <set>
#include <string_view>
#include <tuple>

#include "characters/SquadAnimations.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Figure.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/TextMesh.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "guards/EvilGard.h"
#include "templates/GameScenes.h"
#include "templates/LevelTemplates.h"

namespace templates {
namespace {

using engine::Vec3;
using engine::Vec4;
using Cell = std::tuple<int, int, int>;

// [SECTION] Pieces --------------------------------------------------------------------------

// The colours of the level's blocks: tops lighter than sides.
std::shared_ptr<engine::Material> topMaterial() {
    static auto m = std::make_shared<engine::Material>(
        "blockTop", Vec4(kDemoBlockTop[0], kDemoBlockTop[1], kDemoBlockTop[2], kDemoBlockTop[3]));
    return m;
}
std::shared_ptr<engine::Material> sideMaterial() {
    static auto m = std::make_shared<engine::Material>(
        "blockSide",
        Vec4(kDemoBlockSide[0], kDemoBlockSide[1], kDemoBlockSide[2], kDemoBlockSide[3]));
    return m;
}

// A block as six face pieces; each piece's bevels go on the edges where no neighbour
// continues its surface.
void addBlock(engine::World& world, engine::Transform& parent, const std::set<Cell>& cells,
              Cell cell) {
    const auto [x, y, z] = cell;
    engine::GameObject& anchor = world.createObject("block", &parent);
    anchor.transform().setPosition(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    anchor.setLayer(engine::Layers::nameToLayer("Block"));
    anchor.addComponent<engine::BoxCollider>();
    struct Face {
        Vec3 position;
        Vec3 euler;
    };
    const std::array<Face, 6> faces{{{{0, 0.5f, 0}, {90, 0, 0}},
                                     {{0, -0.5f, 0}, {-90, 0, 0}},
                                     {{-0.5f, 0, 0}, {0, 90, 0}},
                                     {{0.5f, 0, 0}, {0, -90, 0}},
                                     {{0, 0, 0.5f}, {0, 180, 0}},
                                     {{0, 0, -0.5f}, {0, 0, 0}}}};
    for (size_t i = 0; i < faces.size(); ++i) {
        const engine::Quat turn = engine::eulerToQuat(faces[i].euler);
        std::uint8_t edges = 0;
        const std::array<std::pair<Vec3, std::uint8_t>, 4> localEdges{
            {{{-1, 0, 0}, engine::BevelNegX},
             {{1, 0, 0}, engine::BevelPosX},
             {{0, -1, 0}, engine::BevelNegY},
             {{0, 1, 0}, engine::BevelPosY}}};
        for (const auto& [dir, bit] : localEdges) {
            const Vec3 d = glm::round(turn * dir);
            const Cell n{x + static_cast<int>(d.x), y + static_cast<int>(d.y),
                         z + static_cast<int>(d.z)};
            if (cells.count(n) == 0) {
                edges |= bit;
            }
        }
        engine::GameObject& piece = world.createObject("face", &anchor.transform());
        piece.transform().setLocalPosition(faces[i].position);
        piece.transform().setLocalRotation(turn);
        auto& r = piece.addComponent<engine::MeshRenderer>();
        r.mesh = engine::Mesh::facePiece(edges);
        r.isStatic = true;
        r.setMaterial(i == 0 ? topMaterial() : sideMaterial());
        // A face against a neighbouring block can never be seen, and its edges would
        // flicker through the neighbour's top: keep the piece but do not draw it.
        const Vec3 out = glm::round(turn * Vec3(0, 0, -1));
        const Cell front{x + static_cast<int>(out.x), y + static_cast<int>(out.y),
                         z + static_cast<int>(out.z)};
        r.setEnabled(cells.count(front) == 0);
    }
}

// The squad's states, as the squad's table poses them; a walk loops in a second, the
// others in 0.8 s, and the dead stay down.
std::shared_ptr<const engine::AnimatorController> figureController() {
    namespace a = characters::animation;
    static auto c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>();
        for (const char* s : {a::idle, a::Walk, a::Run, a::FireRifle, a::SneakWalk, a::Dead}) {
            const characters::SquadAnimation* known = characters::findSquadAnimation(s);
            const std::string_view name = s;
            const bool walk = name == a::Walk || name == a::SneakWalk;
            ctl->states.push_back({s, walk ? 1.0f : 0.8f, name != a::Dead,
                                   known != nullptr ? known->pose : engine::AnimationPose{}});
        }
        for (const char* s : {a::Dead, a::FireRifle, a::Run, a::SneakWalk, a::Walk}) {
            ctl->rules.push_back({{s}, s});
        }
        return std::shared_ptr<const engine::AnimatorController>(ctl);
    }();
    return c;
}

engine::GameObject& addFigure(engine::World& world, const char* name, Vec3 at, float yaw,
                              const char* state, engine::FigureWeapon weapon, Vec4 body,
                              Vec4 accent) {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    auto& animator = o.addComponent<engine::Animator>();
    animator.controller = figureController();
    animator.setBool(state, true);
    auto& figure = o.addComponent<engine::Figure>();
    figure.weapon = weapon;
    figure.bodyColor = body;
    figure.accentColor = accent;
    return o;
}

engine::GameObject& addCamera(engine::World& world, Vec3 at, Vec3 target) {
    engine::GameObject& cam = world.createObject("Main Camera");
    cam.transform().setPosition(at);
    cam.transform().lookAt(target);
    cam.addComponent<engine::Camera>().depth = 1;
    return cam;
}

// [SECTION] Demo parts ----------------------------------------------------------------------

// A floor with a low wall, a pillar and a ramp.
void addDemoBlocks(engine::World& world, engine::Transform& level) {
    std::set<Cell> cells;
    for (int x = -6; x <= 6; ++x) {
        for (int z = -4; z <= 6; ++z) {
            cells.insert({x, 0, z});
        }
    }
    for (int x = -6; x <= -2; ++x) {
        cells.insert({x, 1, 4});  // a low wall
    }
    cells.insert({3, 1, 3});
    cells.insert({3, 2, 3});  // a pillar
    cells.insert({4, 1, 3});
    for (const Cell& c : cells) {
        addBlock(world, level, cells, c);
    }

    engine::GameObject& ramp = world.createObject("ramp", &level);
    ramp.transform().setPosition({5, 0.5f, 2});
    auto& rampRenderer = ramp.addComponent<engine::MeshRenderer>();
    rampRenderer.mesh = engine::Mesh::ramp();
    rampRenderer.setMaterial(
        std::make_shared<engine::Material>("ramp", Vec4(0.55f, 0.5f, 0.42f, 1.0f)));
}

// Three posed figures, a speech bubble, a textured crate and a code painted on the floor.
void addDemoProps(engine::World& world) {
    addFigure(world, "guard", {-1.0f, 0.5f, 1.5f}, 160.0f, characters::animation::FireRifle,
              engine::FigureWeapon::Rifle, Vec4(0.18f, 0.42f, 0.22f, 1),
              Vec4(0.25f, 0.8f, 0.3f, 1));
    addFigure(world, "member", {1.5f, 0.5f, -1.0f}, -30.0f, characters::animation::Walk,
              engine::FigureWeapon::Knife, Vec4(0.1f, 0.1f, 0.12f, 1),
              Vec4(0.95f, 0.95f, 0.95f, 1));
    addFigure(world, "sleeper", {-3.5f, 0.5f, -1.5f}, 90.0f, characters::animation::Dead,
              engine::FigureWeapon::None, Vec4(0.2f, 0.3f, 0.6f, 1), Vec4(0.3f, 0.5f, 1.0f, 1));

    engine::GameObject& bubble = world.createObject("bubble");
    bubble.transform().setPosition({-1.0f, 2.9f, 1.5f});
    auto& text = bubble.addComponent<engine::TextMesh>();
    text.text = "Hold on!";
    text.characterSize = 0.35f;

    engine::GameObject& crate = world.createObject("crate");
    crate.transform().setPosition({-4.5f, 1.0f, 2.0f});
    crate.transform().setEulerAngles({0.0f, 25.0f, 0.0f});
    auto& crateRenderer = crate.addComponent<engine::MeshRenderer>();
    crateRenderer.mesh = engine::Mesh::cube();
    auto crateMaterial = std::make_shared<engine::Material>("crate");
    crateMaterial->setTexture("_MainTex", std::string("textures/crate.png"));
    crateRenderer.setMaterial(crateMaterial);

    // A platform's code painted on the floor: it keeps its own turn.
    engine::GameObject& code = world.createObject("platformCode");
    code.transform().setPosition({2.5f, 0.52f, -3.0f});
    code.transform().setEulerAngles({-90.0f, 180.0f, 0.0f});
    auto& codeText = code.addComponent<engine::TextMesh>();
    codeText.text = "P7";
    codeText.characterSize = 0.8f;
    codeText.faceCamera = false;
    codeText.color = Vec4(1.0f, 0.8f, 0.2f, 1.0f);
}

// A laser line, a smoke cloud and a pickup's glow.
void addDemoEffects(engine::World& world) {
    engine::GameObject& laser = world.createObject("laser");
    auto& line = laser.addComponent<engine::LineRenderer>();
    line.points = {{-6.0f, 1.2f, 0.0f}, {-2.5f, 1.2f, 0.0f}};
    line.startWidth = line.endWidth = 0.06f;

    engine::GameObject& smoke = world.createObject("smoke");
    smoke.transform().setPosition({3.5f, 0.5f, -2.0f});
    auto& cloud = smoke.addComponent<engine::ParticleEffect>();
    cloud.kind = engine::EffectKind::Smoke;
    cloud.size = 1.2f;
    cloud.duration = 8.0f;
    cloud.loop = true;

    engine::GameObject& pickup = world.createObject("pickup");
    pickup.transform().setPosition({0.0f, 0.5f, -3.0f});
    auto& glow = pickup.addComponent<engine::ParticleEffect>();
    glow.kind = engine::EffectKind::Glow;
    glow.color = Vec4(1.0f, 0.85f, 0.3f, 0.9f);
    glow.size = 0.5f;
    glow.loop = true;
}

// A panel in the top-left corner with a title, a button and a slider; a mini-map and an
// icon in the top-right one.
void addDemoUi(engine::World& world) {
    engine::GameObject& canvas = world.createObject("DemoPanel");
    canvas.addComponent<engine::UiCanvas>();
    auto place = [&](const char* name, engine::Vec2 at, engine::Vec2 size) -> engine::GameObject& {
        engine::GameObject& o = world.createObject(name, &canvas.transform());
        o.addComponent<engine::UiRect>().anchorAt({0.0f, 0.0f}, at, size);
        return o;
    };
    auto& panel = place("Panel", {24.0f, 24.0f}, {300.0f, 210.0f}).addComponent<engine::UiImage>();
    panel.color = Vec4(0.04f, 0.05f, 0.07f, 0.8f);
    panel.cornerRadius = 16.0f;
    place("Title", {34.0f, 36.0f}, {280.0f, 40.0f}).addComponent<engine::UiText>().text =
        "Render demo";
    place("Button", {54.0f, 88.0f}, {240.0f, 64.0f}).addComponent<engine::UiButton>().label =
        "A button";
    place("Slider", {54.0f, 172.0f}, {240.0f, 36.0f}).addComponent<engine::UiSlider>().value = 0.4f;

    // A mini-map: a camera straight above renders into an image the UI shows.
    auto map = std::make_shared<engine::RenderTexture>(256, 256);
    engine::GameObject& mapCamera = world.createObject("MiniMapCamera");
    mapCamera.transform().setPosition({0.0f, 16.0f, 1.0f});
    mapCamera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    mapCamera.addComponent<engine::Camera>().targetTexture = map;
    engine::GameObject& mapImage = world.createObject("MiniMap", &canvas.transform());
    mapImage.addComponent<engine::UiRect>().anchorAt({1.0f, 0.0f}, {-24.0f, 24.0f},
                                                     {200.0f, 200.0f});
    auto& mapView = mapImage.addComponent<engine::UiImage>();
    mapView.renderTexture = map;
    mapView.cornerRadius = 12.0f;
    // An icon from an image file.
    engine::GameObject& icon = world.createObject("Icon", &canvas.transform());
    icon.addComponent<engine::UiRect>().anchorAt({1.0f, 0.0f}, {-24.0f, 236.0f}, {64.0f, 64.0f});
    icon.addComponent<engine::UiImage>().texture = "textures/crate.png";
}

}  // namespace

// The level's guard in each of its six uniforms, side by side, the middle two aiming.
void addDemoGuards(engine::World& world) {
    for (int i = 0; i < 6; ++i) {
        const Vec3 feet{-3.75f + 1.5f * static_cast<float>(i), 0.5f, -3.4f};
        engine::GameObject& o =
            world.instantiate(guardTemplate(), feet, engine::eulerToQuat({0.0f, 140.0f, 0.0f}));
        auto& guard = *o.getComponent<guards::EvilGard>();
        guard.displayMainMenu = true;  // decoration: it stays where it stands
        guard.soldiersColor = static_cast<guards::LaserSoldiersColor>(i);
        guard.isAlerted = i == 2 || i == 3;
        guard.AddSoldierColorMaterialV2();
        guard.doWeopenDisplay();
        guard.doAnimation();
    }
}

// [SECTION] Scenes --------------------------------------------------------------------------

void buildBlocksBenchScene(engine::World& world, bool wide) {
    world.application().targetFrameRate = 0;
    engine::GameObject& level = world.createObject("Level");
    // A 90 x 90 floor and 1,900 wall blocks standing on it in short runs: 10,000 blocks.
    std::set<Cell> cells;
    for (int x = 0; x < 90; ++x) {
        for (int z = 0; z < 90; ++z) {
            cells.insert({x, 0, z});
        }
    }
    engine::Random random(7);
    while (cells.size() < 10000) {
        const int x = random.range(0, 90);
        const int z = random.range(0, 90);
        const bool alongX = random.range(0, 2) == 0;
        for (int i = 0; i < 4 && cells.size() < 10000; ++i) {
            cells.insert({alongX ? std::min(x + i, 89) : x, 1, alongX ? z : std::min(z + i, 89)});
        }
    }
    for (const Cell& c : cells) {
        addBlock(world, level.transform(), cells, c);
    }
    if (wide) {
        addCamera(world, {45.0f, 16.0f, 28.0f}, {45.0f, 0.0f, 45.0f});
    } else {
        // Where the follow camera sits at full zoom-out: 6 up, 4 back, over a member.
        addCamera(world, {45.0f, 6.5f, 41.0f}, {45.0f, 0.5f, 45.0f});
    }
}

void buildBlocksBenchScene(engine::World& world) {
    buildBlocksBenchScene(world, false);
}

void buildWideBlocksBenchScene(engine::World& world) {
    buildBlocksBenchScene(world, true);
}

void buildEmptyBenchScene(engine::World& world) {
    world.application().targetFrameRate = 0;
    addCamera(world, {0.0f, 10.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
}

void buildRenderDemoScene(engine::World& world) {
    engine::GameObject& level = world.createObject("Level");
    addDemoBlocks(world, level.transform());
    addDemoProps(world);
    addDemoGuards(world);
    addDemoEffects(world);
    addCamera(world, {0.0f, 7.5f, -7.5f}, {0.0f, 0.5f, 0.8f});
    addDemoUi(world);
}

}  // namespace templates
