// What the renderer draws, read from its draw list without a window: still pieces merged
// per chunk and merged again when one is switched, recoloured, swapped, moved, added or
// removed; see-through pieces drawn alone back to front; chunks out of view and faces
// turned away left out; a member behind a wall that turned see-through; a gate's beams in
// its colour; a guard in the uniform of its colour.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "camera/CameraTransparancyObjects.h"
#include "characters/Player.h"
#include "characters/SquadFixture.h"
#include "engine/Camera.h"
#include "engine/Figure.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/LaserSoldiersColor.h"
#include "mechanisms/LaserGateOpener.h"
#include "render/DrawList.h"
#include "render/DrawListBuilder.h"
#include "templates/LevelTemplates.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using render::DrawInstance;
using render::DrawList;
using testing_support::kDt;

// [SECTION] Reading a list --------------------------------------------------------------------

struct Drawn {
    DrawInstance instance;
    bool seeThrough;
};

// Every instance the list draws of `source`.
std::vector<Drawn> drawnOf(const DrawList& list, const engine::Drawable& source) {
    std::vector<Drawn> out;
    for (const auto& [key, batch] : list.batches) {
        for (size_t i = 0; i < batch.opaque.size(); ++i) {
            if (batch.opaqueFrom[i].source == &source) {
                out.push_back({batch.opaque[i], false});
            }
        }
        for (size_t i = 0; i < batch.transparent.size(); ++i) {
            if (batch.transparentFrom[i].source == &source) {
                out.push_back({batch.transparent[i], true});
            }
        }
    }
    return out;
}

// The colours `renderer` is merged with in the chunks in view (empty when it is not).
std::vector<Vec4> mergedColoursOf(const DrawList& list, const engine::MeshRenderer& renderer) {
    std::vector<Vec4> out;
    for (const render::ChunkDraw& draw : list.merged) {
        for (const render::MergedPiece& piece : draw.chunk->pieces) {
            if (piece.renderer == &renderer) {
                out.push_back(piece.color);
            }
        }
    }
    return out;
}

// The colours of the merged triangles in view whose middles lie in the unit cell at `cell`.
std::vector<Vec4> trianglesIn(const DrawList& list, Vec3 cell) {
    std::vector<Vec4> out;
    for (const render::ChunkDraw& draw : list.merged) {
        const auto& v = draw.chunk->vertices;
        for (size_t t = 0; t + 2 < v.size(); t += 3) {
            const Vec3 middle = (v[t].position + v[t + 1].position + v[t + 2].position) / 3.0f;
            if (glm::all(glm::lessThanEqual(glm::abs(middle - cell), Vec3(0.501f)))) {
                out.push_back(v[t].color);
            }
        }
    }
    return out;
}

void expectColour(Vec4 got, Vec4 want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

// [SECTION] Still pieces ----------------------------------------------------------------------

// Blocks of two still face pieces (a top and the side facing the camera) on cells two apart,
// seen from above and in front (-z) by a camera over x = 12, z = 8.
class StillPieces : public testing::Test {
protected:
    struct Block {
        engine::GameObject* object;
        engine::MeshRenderer* top;
        engine::MeshRenderer* front;
    };

    StillPieces() {
        engine::GameObject& eye = world.createObject("Main Camera");
        eye.transform().setPosition({12.0f, 20.0f, -6.0f});
        eye.transform().lookAt({12.0f, 0.0f, 8.0f});
        camera = &eye.addComponent<engine::Camera>();
        camera->farClip = 100.0f;
    }

    engine::MeshRenderer& piece(engine::GameObject& block, const char* name, Vec3 offset,
                                Vec3 facing, const std::shared_ptr<engine::Material>& m) {
        engine::GameObject& o = world.createObject(name, &block.transform());
        // Asleep until it is filed as still.
        o.setActive(false);
        o.transform().setLocalPosition(offset);
        // A face piece looks down its local -z.
        o.transform().setLocalRotation(engine::Quat(Vec3(0.0f, 0.0f, -1.0f), facing));
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.mesh = engine::Mesh::facePiece(0);
        r.isStatic = true;
        r.setMaterial(m);
        o.setActive(true);
        return r;
    }
    Block block(Vec3 cell, const std::shared_ptr<engine::Material>& m) {
        engine::GameObject& o = world.createObject("block", &level.transform());
        o.transform().setPosition(cell);
        return {&o, &piece(o, "top", {0.0f, 0.5f, 0.0f}, engine::kUp, m),
                &piece(o, "front", {0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -1.0f}, m)};
    }
    const DrawList& frame() {
        world.runFrame(kDt);
        builder.beginFrame(world);
        return builder.build(world, *camera, 16.0f / 9.0f);
    }
    std::uint64_t revisionOf(render::ChunkKey key) const {
        const auto& chunks = builder.chunks().chunks();
        const auto it = chunks.find(key);
        return it == chunks.end() ? 0 : it->second.revision;
    }

    engine::World world;
    engine::GameObject& level = world.createObject("level");
    engine::Camera* camera = nullptr;
    render::DrawListBuilder builder;
    std::shared_ptr<engine::Material> stone =
        std::make_shared<engine::Material>("stone", Vec4(0.4f, 0.42f, 0.46f, 1.0f));
};

constexpr Vec4 kStone{0.4f, 0.42f, 0.46f, 1.0f};

TEST_F(StillPieces, ABlockSwitchedOffIsNoLongerDrawnAndSwitchedOnIsDrawnAgain) {
    struct Case {
        const char* how;
        void (*set)(StillPieces::Block&, engine::GameObject& root, bool on);
    };
    const Case cases[] = {
        {"its object", [](Block& b, engine::GameObject&, bool on) { b.object->setActive(on); }},
        {"the level above it",
         [](Block&, engine::GameObject& root, bool on) { root.setActive(on); }},
        {"its renderers",
         [](Block& b, engine::GameObject&, bool on) {
             b.top->setEnabled(on);
             b.front->setEnabled(on);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Block shown = block({4.0f, 0.0f, 6.0f}, stone);
        Block other = block({20.0f, 0.0f, 6.0f}, stone);
        frame();
        ASSERT_FALSE(trianglesIn(builder.list(), {4.0f, 0.0f, 6.0f}).empty());

        c.set(shown, level, false);
        const DrawList& off = frame();
        EXPECT_TRUE(trianglesIn(off, {4.0f, 0.0f, 6.0f}).empty());
        EXPECT_TRUE(mergedColoursOf(off, *shown.top).empty());
        EXPECT_TRUE(drawnOf(off, *shown.top).empty()) << "nor drawn alone";
        if (std::string(c.how) != "the level above it") {
            EXPECT_EQ(mergedColoursOf(off, *other.top).size(), 1u) << "the other block stays";
        }

        c.set(shown, level, true);
        const DrawList& on = frame();
        EXPECT_EQ(trianglesIn(on, {4.0f, 0.0f, 6.0f}).size(), 4u) << "two pieces, two each";
        EXPECT_EQ(mergedColoursOf(on, *shown.front).size(), 1u);
        for (engine::GameObject* o : {shown.object, other.object}) {
            world.destroy(*o);
        }
    }
}

TEST_F(StillPieces, ARecolouredOrSwappedMaterialColoursItsPiecesAtTheNextFrame) {
    const Block a = block({4.0f, 0.0f, 6.0f}, stone);
    const Block b = block({8.0f, 0.0f, 6.0f}, stone);
    frame();
    for (const Vec4 c : trianglesIn(builder.list(), {4.0f, 0.0f, 6.0f})) {
        expectColour(c, kStone, "as built");
    }

    // A colour is the material's own: no epoch of the world moves with it.
    const Vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
    stone->setColor(red);
    const DrawList& recoloured = frame();
    for (const Vec3 cell : {Vec3(4.0f, 0.0f, 6.0f), Vec3(8.0f, 0.0f, 6.0f)}) {
        const std::vector<Vec4> colours = trianglesIn(recoloured, cell);
        ASSERT_EQ(colours.size(), 4u);
        for (const Vec4 c : colours) {
            expectColour(c, red, "recoloured in place");
        }
    }

    const Vec4 moss{0.2f, 0.5f, 0.2f, 1.0f};
    b.top->setMaterial(std::make_shared<engine::Material>("moss", moss));
    const DrawList& swapped = frame();
    expectColour(mergedColoursOf(swapped, *b.top).at(0), moss, "the swapped top");
    expectColour(mergedColoursOf(swapped, *b.front).at(0), red, "its front keeps stone");
    expectColour(mergedColoursOf(swapped, *a.top).at(0), red, "the other block keeps stone");
}

TEST_F(StillPieces, AnEditedChunkIsMergedAgainAndTheOthersAreLeftAlone) {
    const Block near = block({4.0f, 0.0f, 6.0f}, stone);
    block({20.0f, 0.0f, 6.0f}, stone);  // in the next chunk along x
    frame();
    const std::uint64_t far = revisionOf({1, 0, 0});
    std::uint64_t first = revisionOf({0, 0, 0});
    ASSERT_NE(far, 0u);

    // Switched off and on in the near chunk: only that chunk is merged again.
    near.object->setActive(false);
    frame();
    near.object->setActive(true);
    frame();
    EXPECT_NE(revisionOf({0, 0, 0}), first);
    EXPECT_EQ(revisionOf({1, 0, 0}), far);
    first = revisionOf({0, 0, 0});

    // Moved within its chunk.
    near.object->transform().setPosition({6.0f, 0.0f, 6.0f});
    const DrawList& moved = frame();
    EXPECT_TRUE(trianglesIn(moved, {4.0f, 0.0f, 6.0f}).empty());
    EXPECT_EQ(trianglesIn(moved, {6.0f, 0.0f, 6.0f}).size(), 4u);
    EXPECT_NE(revisionOf({0, 0, 0}), first);

    // A block added to the far chunk is merged into it.
    block({24.0f, 0.0f, 6.0f}, stone);
    const DrawList& added = frame();
    EXPECT_EQ(trianglesIn(added, {24.0f, 0.0f, 6.0f}).size(), 4u);
    EXPECT_NE(revisionOf({1, 0, 0}), far);

    // Moved across into the far chunk: the near chunk, now empty, is dropped.
    near.object->transform().setPosition({18.0f, 0.0f, 6.0f});
    const DrawList& across = frame();
    EXPECT_TRUE(trianglesIn(across, {6.0f, 0.0f, 6.0f}).empty());
    EXPECT_EQ(trianglesIn(across, {18.0f, 0.0f, 6.0f}).size(), 4u);
    EXPECT_EQ(builder.chunks().chunks().count({0, 0, 0}), 0u);

    // Nothing changed: nothing is merged again.
    const std::uint64_t settled = revisionOf({1, 0, 0});
    frame();
    EXPECT_EQ(revisionOf({1, 0, 0}), settled);

    world.destroy(*near.object);
    EXPECT_TRUE(trianglesIn(frame(), {18.0f, 0.0f, 6.0f}).empty());
}

TEST_F(StillPieces, ASeeThroughPieceIsDrawnAloneFarthestFirstAndMergedAgainWhenSolid) {
    const Block nearer = block({12.0f, 0.0f, 2.0f}, stone);
    const Block farther = block({12.0f, 0.0f, 10.0f}, stone);
    frame();

    auto glass = std::make_shared<engine::Material>("glass", Vec4(0.6f, 0.8f, 1.0f, 0.35f));
    glass->transparent = true;
    // Not marked transparent, yet not wholly opaque either.
    auto haze = std::make_shared<engine::Material>("haze", Vec4(0.5f, 0.5f, 0.5f, 0.9f));
    nearer.front->setMaterial(glass);
    farther.front->setMaterial(haze);
    const DrawList& list = frame();
    for (const auto& [piece, colour] :
         {std::pair{nearer.front, glass->color()}, std::pair{farther.front, haze->color()}}) {
        EXPECT_TRUE(mergedColoursOf(list, *piece).empty());
        const std::vector<Drawn> drawn = drawnOf(list, *piece);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(drawn[0].seeThrough);
        expectColour(drawn[0].instance.color, colour, "drawn alone in its own colour");
    }
    EXPECT_EQ(mergedColoursOf(list, *nearer.top).size(), 1u) << "its top stays merged";
    const auto& batch = list.batches.begin()->second;
    ASSERT_EQ(batch.transparentFrom.size(), 2u);
    EXPECT_EQ(batch.transparentFrom[0].source, farther.front) << "back to front";

    nearer.front->restoreMaterial();
    const DrawList& solid = frame();
    EXPECT_TRUE(drawnOf(solid, *nearer.front).empty());
    expectColour(mergedColoursOf(solid, *nearer.front).at(0), kStone, "back in its chunk");
}

TEST_F(StillPieces, ChunksOutOfViewAndFacesTurnedAwayAreLeftOut) {
    block({12.0f, 0.0f, 6.0f}, stone);
    block({12.0f, 0.0f, -40.0f}, stone);  // behind the camera
    const DrawList& list = frame();
    ASSERT_EQ(list.merged.size(), 1u);
    const render::ChunkDraw& seen = list.merged[0];
    EXPECT_EQ(seen.chunk->key, (render::ChunkKey{0, 0, 0}));
    // Groups: -x, +x, -y, +y, -z, +z. The eye is above the chunk and in front of it.
    EXPECT_TRUE(seen.groups[3]) << "tops face the eye above";
    EXPECT_TRUE(seen.groups[4]) << "fronts face the eye in front";
    EXPECT_EQ(builder.chunks().chunks().size(), 2u) << "the chunk behind is kept, not drawn";

    camera->gameObject().transform().setPosition({12.0f, -20.0f, 30.0f});
    camera->gameObject().transform().lookAt({12.0f, 0.0f, 6.0f});
    for (const render::ChunkDraw& draw : frame().merged) {
        if (draw.chunk->key == render::ChunkKey{0, 0, 0}) {
            EXPECT_FALSE(draw.groups[3]) << "tops turn their backs on an eye below";
            EXPECT_FALSE(draw.groups[4]) << "fronts turn their backs on an eye behind";
        }
    }
}

// [SECTION] The level as played ---------------------------------------------------------------

// A list of the level's main view, as the window draws it.
const DrawList& viewOf(engine::World& world, render::DrawListBuilder& builder) {
    const engine::Camera* view = engine::Camera::main(world);
    EXPECT_NE(view, nullptr);
    builder.beginFrame(world);
    return builder.build(world, *view, 16.0f / 9.0f);
}

// A level with a wall three blocks high along x = 13, z 12..18, and the member at (15, 1, 15)
// behind it as the camera, looking along +x, sees him.
TEST(DrawListLevel, AMemberBehindAWallIsDrawnThroughItAndTheWallTurnsSolidOnceHeLeaves) {
    engine::World world;
    const testing_support::TempDir data;
    ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "see-through", 0, 60));
    for (int i = 0; i < 120; ++i) {
        world.runFrame(kDt);
    }
    game::InGameManager& hub = *game::InGameManager::GetInstance(world);
    characters::Player& member = *hub.allPlayer().at(0);
    const auto* figure = member.gameObject().getComponentInChildren<engine::Figure>();
    ASSERT_NE(figure, nullptr);
    const auto* scan =
        engine::Camera::main(world)->getComponent<camera::CameraTransparancyObjects>();
    ASSERT_NE(scan, nullptr);
    render::DrawListBuilder builder;

    const DrawList& behind = viewOf(world, builder);
    std::vector<const engine::MeshRenderer*> glassy;
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::StaticMesh)) {
        const auto* r = static_cast<const engine::MeshRenderer*>(d);
        // Faces against a neighbour stay switched off, whatever their material.
        if (r->material() == scan->transparantMaterial && r->isActiveAndEnabled()) {
            glassy.push_back(r);
        }
    }
    ASSERT_FALSE(glassy.empty()) << "the wall hides him";
    for (const engine::MeshRenderer* r : glassy) {
        EXPECT_NEAR(r->gameObject().transform().position().x, 13.0f, 0.5f) << "a piece of the wall";
        EXPECT_TRUE(mergedColoursOf(behind, *r).empty());
        const std::vector<Drawn> drawn = drawnOf(behind, *r);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(drawn[0].seeThrough);
        EXPECT_LT(drawn[0].instance.color.a, 1.0f);
    }
    const std::vector<Drawn> body = drawnOf(behind, *figure);
    ASSERT_FALSE(body.empty()) << "he is drawn";
    for (const Drawn& part : body) {
        EXPECT_FALSE(part.seeThrough);
    }

    // Out from behind it, past the wall's end.
    member.gameObject().transform().setPosition({15.0f, 1.0f, 9.0f});
    for (int i = 0; i < 120; ++i) {
        world.runFrame(kDt);
    }
    const DrawList& beside = viewOf(world, builder);
    for (const engine::MeshRenderer* r : glassy) {
        EXPECT_TRUE(drawnOf(beside, *r).empty());
        EXPECT_EQ(mergedColoursOf(beside, *r).size(), 1u) << "merged again in its own colour";
    }
    EXPECT_FALSE(drawnOf(beside, *figure).empty());
}

class DrawListSquad : public testing_support::SquadLevel {
protected:
    const DrawList& view() { return viewOf(world, builder); }
    render::DrawListBuilder builder;
};

// A beam's colour by its gate's colour, red, green and blue of 255.
struct BeamCase {
    guards::LaserSoldiersColor colour;
    std::array<float, 3> rgb;
};

TEST_F(DrawListSquad, AGatesBeamsAreDrawnInItsColour) {
    using C = guards::LaserSoldiersColor;
    const BeamCase cases[] = {
        {C::Green, {90, 255, 90}},
        {C::Yellow, {154, 154, 56}},
        {C::Pink, {131, 31, 172}},
        {C::Blue, {90, 90, 255}},
        {C::Orange, {193, 65, 0}},
        {C::White, {255, 255, 255}},
        {static_cast<C>(7), {255, 255, 255}},
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        // Just ahead of the member at (12, 1, 11), in the view.
        engine::GameObject& o = world.instantiate(templates::laserGateTemplate(), {13, 1, 13},
                                                  engine::eulerToQuat(Vec3(0.0f)), nullptr, true);
        auto& gate = *o.getComponent<mechanisms::LaserGateOpener>();
        gate.laserColor = c.colour;
        frames(2);
        const Vec4 want(c.rgb[0] / 255.0f, c.rgb[1] / 255.0f, c.rgb[2] / 255.0f, 1.0f);
        const DrawList& list = view();
        for (const engine::LineRenderer* beam :
             {gate.lineRendererUp.get(), gate.lineRendererMiddle.get(),
              gate.lineRendererDown.get()}) {
            size_t vertices = 0;
            for (const render::FlatRun& run : list.flatRuns) {
                if (run.source != beam) {
                    continue;
                }
                for (size_t v = run.first; v < run.first + run.count; ++v) {
                    expectColour(list.flat[v].color, want, "a corner of the beam");
                }
                vertices += run.count;
            }
            EXPECT_GE(vertices, 6u) << "each beam is drawn";
        }
        world.destroy(o);
        frames(1);
    }
}

TEST_F(DrawListSquad, AGuardWearsTheUniformOfItsColourWord) {
    using C = guards::LaserSoldiersColor;
    struct Case {
        C colour;
        const char* word;  // the variant it wears
    };
    const Case cases[] = {{C::Green, "Green"},         {C::Yellow, "Yellow"}, {C::Pink, "Pink"},
                          {C::Blue, "Blue"},           {C::Orange, "Orange"}, {C::White, "White"},
                          {static_cast<C>(7), "Green"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        guards::EvilGard& guard = guardAt({14.0f, 1.0f, 13.0f});
        guard.soldiersColor = c.colour;
        frames(2);
        // The variant's pieces, named after the guard's own: their colours are the uniform.
        std::vector<Vec4> uniform;
        for (const engine::Transform* variant : guard.colorSoldier->transform().children()) {
            if (variant->gameObject().name() != std::string("Soldier") + c.word) {
                continue;
            }
            for (const engine::Transform* p : variant->children().front()->children()) {
                uniform.push_back(
                    p->gameObject().getComponent<engine::MeshRenderer>()->material()->color());
            }
        }
        ASSERT_EQ(uniform.size(), 3u) << "torso, legs and chest band";
        const auto* figure = guard.gameObject().getComponentInChildren<engine::Figure>();
        const std::vector<Drawn> body = drawnOf(view(), *figure);
        ASSERT_FALSE(body.empty());
        for (const Vec4 want : uniform) {
            bool worn = false;
            for (const Drawn& part : body) {
                worn = worn || glm::all(glm::equal(part.instance.color, want));
            }
            EXPECT_TRUE(worn) << "a part in " << want.r << ", " << want.g << ", " << want.b;
        }
        world.destroy(guard.gameObject());
        frames(1);
    }
}

}  // namespace
