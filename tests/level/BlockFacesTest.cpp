// The world grid (storage, bounds, findCell's rounding) and the block face collapse: the
// piece and turn of every face from its neighbours, the grid's edges, hidden faces, and a
// geometric check of every neighbour arrangement against the pieces' real bevels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "level/BlockFaces.h"
#include "level/MapGrid.h"
#include "templates/FacePieces.h"

namespace {

using engine::Vec3;
using level::CellData;
using level::CellIndex;
using level::MapGrid;

// Sets the kind and nothing else. gObj keeps its default, which the collapse treats as a block
// without an anchor.
std::unique_ptr<CellData> record(std::int32_t kind) {
    auto cell = std::make_unique<CellData>();
    cell->gObjType = kind;
    return cell;
}

// [SECTION] Grid ------------------------------------------------------------------------------

TEST(MapGrid, StoresOneRecordPerCellAndRefusesCellsOutside) {
    MapGrid grid;
    EXPECT_FALSE(grid.allocated());
    EXPECT_EQ(grid.at(0, 0, 0), nullptr);  // reading does not allocate
    EXPECT_FALSE(grid.allocated());

    // The first put allocates the storage. Reads before it must cope with having none.
    ASSERT_TRUE(grid.put(5, 0, 7, record(1)));
    EXPECT_TRUE(grid.allocated());
    ASSERT_NE(grid.at(5, 0, 7), nullptr);
    EXPECT_EQ(grid.at(5, 0, 7)->gObjType, 1);
    // An index past one axis's end must not wrap into the next row of the storage:
    // (4, 30, 7) would be (5, 0, 7), and (5, 1, -1) would be (5, 0, 499).
    EXPECT_EQ(grid.at(5, 0, 6), nullptr);
    // The storage runs along z first, then y, then x: (4 * 30 + 30) * 500 + 7 = 75007, the same
    // slot as (5 * 30 + 0) * 500 + 7. A bounds check on the flat index alone would let this
    // through.
    EXPECT_EQ(grid.at(4, 30, 7), nullptr);
    // Fills the slot that a wrapped (5, 1, -1) would reach, so the null below can't come from an
    // empty cell.
    ASSERT_TRUE(grid.put(5, 0, 499, record(1)));
    EXPECT_EQ(grid.at(5, 1, -1), nullptr);
    ASSERT_TRUE(grid.put(5, 1, 0, record(1)));
    // Its flat index would be 75500, the slot of (5, 1, 0), which was filled just above.
    EXPECT_EQ(grid.at(5, 0, 500), nullptr);
    // The last valid cell on all three axes of a 500 by 30 by 500 grid.
    ASSERT_TRUE(grid.put(499, 29, 499, record(1)));
    EXPECT_NE(grid.at(499, 29, 499), nullptr);

    grid.put(5, 0, 7, record(0));  // replaces
    EXPECT_EQ(grid.at(5, 0, 7)->gObjType, 0);
    // Putting a null record empties the cell.
    grid.put(5, 0, 7, nullptr);
    EXPECT_EQ(grid.at(5, 0, 7), nullptr);

    // One step outside each of the six sides, with the other two indices valid, so each bound is
    // tested by itself.
    for (const CellIndex c : {CellIndex{-1, 0, 0}, CellIndex{500, 0, 0}, CellIndex{0, -1, 0},
                              CellIndex{0, 30, 0}, CellIndex{0, 0, -1}, CellIndex{0, 0, 500}}) {
        EXPECT_FALSE(grid.put(c.x, c.y, c.z, record(1))) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(grid.at(c), nullptr);
    }

    grid.clear();
    EXPECT_EQ(grid.at(5, 1, 0), nullptr);
    EXPECT_EQ(grid.at(499, 29, 499), nullptr);
}

TEST(MapGrid, FindCellTruncatesAndRoundsHalvesUpWithinTheBounds) {
    struct Case {
        Vec3 position;
        // Empty when the position lies outside the grid or is not a usable number.
        std::optional<CellIndex> cell;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Positions with NaN, infinity or 1e30 must be refused before any conversion to int, because
    // converting a float that does not fit is undefined in C++.
    const Case cases[] = {
        {{3.5f, 0.49f, 2.2f}, CellIndex{4, 0, 2}},
        {{-0.7f, 0, 0}, CellIndex{0, 0, 0}},  // (-1, 0) truncates to 0 and never rounds away
        {{-0.5f, 0, -0.99f}, CellIndex{0, 0, 0}},
        {{-1.2f, 0, 0}, std::nullopt},
        {{-1.0f, 0, 0}, std::nullopt},
        {{499.6f, 0, 0}, std::nullopt},  // rounds up to 500
        {{499.49f, 29.49f, 499.0f}, CellIndex{499, 29, 499}},
        {{0, 29.5f, 0}, std::nullopt},
        {{2.5f, 1.5f, 0.5f}, CellIndex{3, 2, 1}},  // halves go up, not to even
        {{7.0f, 3.0f, 4.999f}, CellIndex{7, 3, 5}},
        {{nan, 0, 0}, std::nullopt},
        {{0, 0, inf}, std::nullopt},
        {{-inf, 0, 0}, std::nullopt},
        {{1e30f, 0, 0}, std::nullopt},
        {{0, -1e30f, 0}, std::nullopt},
    };
    MapGrid grid;
    // One real record, at the cell the first case maps to, so that findCell has something other
    // than null to return.
    grid.put(4, 0, 2, record(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.position.x << ", " << c.position.y << ", " << c.position.z);
        // Each axis is cut to its whole part and goes up by one if the rest is at least a half:
        // 3.5 gives 3 + 1 = 4 and 2.2 gives 2, while -0.7 gives 0 and stays there.
        const std::optional<CellIndex> got = MapGrid::cellIndexOf(c.position);
        // Must stop the test on a mismatch, because the checks below read c.cell without testing
        // it again.
        ASSERT_EQ(got.has_value(), c.cell.has_value());
        if (got) {
            EXPECT_EQ(got->x, c.cell->x);
            EXPECT_EQ(got->y, c.cell->y);
            EXPECT_EQ(got->z, c.cell->z);
            EXPECT_EQ(grid.findCell(c.position), grid.at(*got));
        } else {
            EXPECT_EQ(grid.findCell(c.position), nullptr);
        }
    }
    // In most cases above both sides are null. This pair proves that a stored record is really
    // found.
    EXPECT_EQ(grid.findCell({3.5f, 0.49f, 2.2f}), grid.at(4, 0, 2));
    EXPECT_NE(grid.findCell({3.5f, 0.49f, 2.2f}), nullptr);
}

// [SECTION] Collapse --------------------------------------------------------------------------

constexpr std::array<const char*, 6> kFaceNames{"top", "bottom", "-x", "+x", "+z", "-z"};
// The direction each face's visible side looks, in build order.
const std::array<Vec3, 6> kOutward{Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{-1, 0, 0},
                                   Vec3{1, 0, 0}, Vec3{0, 0, 1},  Vec3{0, 0, -1}};

class BlockFaceCollapse : public testing::Test {
protected:
    // Places an uncollapsed block: an object at the cell's whole-number coordinates and a record
    // pointing to it. The collapse hangs the face pieces under that object.
    engine::GameObject& addBlock(CellIndex c) {
        engine::GameObject& anchor = world.createObject("block");
        anchor.transform().setPosition(
            {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)});
        auto cell = record(level::MapGenericConstants::staticBlock);
        cell->gObj = &anchor;
        // The grid takes ownership of the record. The anchor belongs to the world, and the record
        // just refers to it.
        grid.put(c.x, c.y, c.z, std::move(cell));
        return anchor;
    }
    void addBlocks(CellIndex centre, const std::vector<Vec3>& offsets) {
        for (const Vec3 d : offsets) {
            // Offsets are whole numbers, so the casts lose nothing.
            addBlock({centre.x + static_cast<int>(d.x), centre.y + static_cast<int>(d.y),
                      centre.z + static_cast<int>(d.z)});
        }
    }
    // Adds the block, its neighbours, and collapses the block; returns its six pieces.
    std::vector<engine::GameObject*> collapse(CellIndex c,
                                              const std::vector<Vec3>& neighbours = {}) {
        engine::GameObject& anchor = addBlock(c);
        // Neighbours must be in the grid before the collapse, which looks at them once and does
        // not come back. They are not collapsed themselves and get no faces.
        addBlocks(c, neighbours);
        level::collapseStaticBlock(grid, c.x, c.y, c.z, pieces);
        std::vector<engine::GameObject*> faces;
        // Children come in build order, so index 0 to 5 means top, bottom, -x, +x, +z, -z,
        // matching kFaceNames and kOutward.
        for (engine::Transform* t : anchor.transform().children()) {
            faces.push_back(&t->gameObject());
        }
        return faces;
    }

    engine::World world;
    MapGrid grid;
    // A copy held by the fixture, so a test can blank one template without affecting others.
    level::BlockFaceTemplates pieces = templates::blockFaceTemplates();
};

// Reports a missing renderer as a failure but still returns null, so callers have to check before
// using the result.
const engine::MeshRenderer* rendererOf(const engine::GameObject& piece) {
    const auto* r = piece.getComponent<engine::MeshRenderer>();
    if (r == nullptr) {
        ADD_FAILURE() << piece.name() << " has no MeshRenderer";
    }
    return r;
}

bool isDrawn(const engine::GameObject& piece) {
    const engine::MeshRenderer* r = rendererOf(piece);
    // A hidden face still exists as an object with its renderer switched off. A piece without a
    // renderer counts as not drawn.
    return r != nullptr && r->enabled();
}

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Rotations compared by where they send the three axes, not by their Euler numbers.
void expectSameTurn(const engine::Quat& actual, Vec3 euler) {
    const engine::Quat expected = engine::eulerToQuat(euler);
    // Where the three axes land fixes a rotation completely. Comparing the quaternions' own
    // numbers would reject q against -q, though both are the same turn.
    expectNear(actual * engine::kRight, expected * engine::kRight, "right");
    expectNear(actual * engine::kUp, expected * engine::kUp, "up");
    expectNear(actual * engine::kForward, expected * engine::kForward, "forward");
}

// What one face should become. Even with drawn false the piece is expected to exist, with the
// right name and turn.
struct FaceExpectation {
    const char* piece;
    Vec3 euler;
    bool drawn;
};

struct NeighbourCase {
    const char* name;
    std::vector<Vec3> neighbours;
    std::array<FaceExpectation, 6> faces;  // top, bottom, -x, +x, +z, -z
};

TEST_F(BlockFaceCollapse, ChoosesPieceTurnAndVisibilityFromTheNeighbours) {
    // The four neighbours in a face's plane choose its piece, and the one it looks at decides
    // whether it is drawn. With a block at +x, the top loses one exposed edge and becomes
    // ThreeSides, while the +x face is hidden but stays FourSides, since nothing lies in its own
    // plane. The bottom is NoSides in each case.
    const NeighbourCase cases[] = {
        {"lone block",
         {},
         {{{"FourSides", {90, 0, 0}, true},
           {"NoSides", {-90, 0, 0}, true},
           {"FourSides", {0, 90, 0}, true},
           {"FourSides", {0, -90, 0}, true},
           {"FourSides", {0, 180, 0}, true},
           {"FourSides", {0, 0, 0}, true}}}},
        {"neighbour at +x only",
         {{1, 0, 0}},
         {{{"ThreeSides", {90, 0, 0}, true},
           {"NoSides", {-90, 0, 0}, true},
           {"FourSides", {0, 90, 0}, true},
           {"FourSides", {0, -90, 0}, false},
           {"ThreeSides", {0, 180, 180}, true},
           {"ThreeSides", {0, 0, 0}, true}}}},
        {"neighbours above and below only",
         {{0, 1, 0}, {0, -1, 0}},
         {{{"FourSides", {90, 0, 0}, false},
           {"NoSides", {-90, 0, 0}, false},
           {"TwoSideOposite", {0, 90, 90}, true},
           {"TwoSideOposite", {0, -90, -90}, true},
           {"TwoSideOposite", {0, 180, 90}, true},
           {"TwoSideOposite", {0, 0, 90}, true}}}},
        {"all six neighbours",
         {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
         {{{"NoSides", {90, 0, 0}, false},
           {"NoSides", {-90, 0, 0}, false},
           {"NoSides", {0, 90, 0}, false},
           {"NoSides", {0, -90, 0}, false},
           {"NoSides", {0, 180, 0}, false},
           {"NoSides", {0, 0, 0}, false}}}},
    };
    int column = 0;
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases sit at x = 10, 14, 18 and 22. Neighbours reach one cell out, so blocks of one case
        // never touch those of the next.
        const std::vector<engine::GameObject*> faces =
            collapse({10 + 4 * column++, 5, 10}, c.neighbours);
        ASSERT_EQ(faces.size(), 6u);
        for (size_t f = 0; f < 6; ++f) {
            SCOPED_TRACE(kFaceNames[f]);
            const FaceExpectation& e = c.faces[f];
            EXPECT_EQ(faces[f]->name(), e.piece);
            // Half a unit out from the anchor puts the piece on the boundary of its one-unit cell.
            expectNear(faces[f]->transform().localPosition(), 0.5f * kOutward[f], "position");
            expectSameTurn(faces[f]->transform().localRotation(), e.euler);
            // Hiding switches off the renderer alone and leaves the object active.
            EXPECT_TRUE(faces[f]->activeSelf());
            EXPECT_EQ(isDrawn(*faces[f]), e.drawn);
        }
    }
}

// The neighbour test stops at the grid's edge on every axis; a flat index that wrapped
// would find the decoy block in the next row instead.
TEST_F(BlockFaceCollapse, CellsBeyondTheGridEdgeAreAbsent) {
    struct EdgeCase {
        const char* name;
        CellIndex block;
        // The cell that an unchecked flat index would reach by stepping over the edge, if the case
        // has one.
        std::optional<CellIndex> decoy;
    };
    // For (20, 29, 7), stepping to y = 30 gives the flat index (20 * 30 + 30) * 500 + 7 = 315007,
    // which is the slot of (21, 0, 7). The other decoys are found the same way.
    const EdgeCase cases[] = {
        {"x = 0", {0, 5, 5}, std::nullopt},
        {"y = 29, decoy where y + 1 wraps", {20, 29, 7}, CellIndex{21, 0, 7}},
        {"y = 0, decoy where y - 1 wraps", {40, 0, 7}, CellIndex{39, 29, 7}},
        {"z = 0, decoy where z - 1 wraps", {60, 3, 0}, CellIndex{60, 2, 499}},
        {"z = 499, decoy where z + 1 wraps", {80, 3, 499}, CellIndex{80, 4, 0}},
        {"far corner", {499, 29, 499}, std::nullopt},
        {"near corner", {0, 0, 0}, std::nullopt},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.decoy) {
            // Goes in before the collapse, otherwise a wrapped lookup would find an empty slot and
            // the test would pass regardless.
            addBlock(*c.decoy);
        }
        const std::vector<engine::GameObject*> faces = collapse(c.block);
        ASSERT_EQ(faces.size(), 6u);
        for (size_t f = 0; f < 6; ++f) {
            SCOPED_TRACE(kFaceNames[f]);
            // With no neighbours, four edges are exposed on each face except the bottom, which is
            // built as NoSides whatever surrounds it.
            EXPECT_EQ(faces[f]->name(), f == 1 ? "NoSides" : "FourSides");
            EXPECT_TRUE(isDrawn(*faces[f]));
        }
    }
}

TEST_F(BlockFaceCollapse, OnlyBlockRecordsPresentAtCollapseTimeAreNeighboursAndTheGridIsKept) {
    // A record of another kind at +x (construction mode's empty kind) is no neighbour.
    grid.put(21, 5, 10, record(level::MapGenericConstants::empty));
    // Keeps the record's address, to show later that the collapse neither replaced nor removed it.
    const CellData* other = grid.at(21, 5, 10);
    const std::vector<engine::GameObject*> faces = collapse({20, 5, 10});
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[0]->name(), "FourSides");
    // Index 3 is the +x face, the one looking at the record of the other kind.
    EXPECT_TRUE(isDrawn(*faces[3]));
    // The grid is read, never written.
    EXPECT_EQ(grid.at(21, 5, 10), other);
    EXPECT_EQ(other->gObjType, level::MapGenericConstants::empty);
    EXPECT_EQ(grid.at(20, 5, 10)->gObjType, level::MapGenericConstants::staticBlock);
    // The block's record still points to the anchor that the six pieces were hung under.
    EXPECT_EQ(grid.at(20, 5, 10)->gObj.get(), &faces[0]->transform().parent()->gameObject());

    // A ramp enters the grid after the blocks are built: the block beside it keeps the faces
    // it was given, drawn, with their exposed edge toward the ramp.
    grid.put(19, 5, 10, record(level::MapGenericConstants::staticRump));
    // The collapse ran once and nothing watches the grid, so a later record does not rebuild faces
    // already placed.
    EXPECT_EQ(faces[0]->transform().parent()->childCount(), 6);
    EXPECT_EQ(faces[0]->name(), "FourSides");
    EXPECT_TRUE(isDrawn(*faces[2]));
}

struct LogCapture final : engine::LogSink {
    // Listens from construction to destruction, so its scope decides which lines are collected.
    LogCapture() { engine::Log::addSink(this); }
    ~LogCapture() override { engine::Log::removeSink(this); }
    // The log knows this sink by its address. A copy would never have been added, yet its
    // destructor would still try to remove it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // The view need not outlive the call, so its text is copied into a string.
    void write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

TEST_F(BlockFaceCollapse, MissingAnchorOrTemplateIsLoggedAndSkipped) {
    LogCapture log;
    const size_t before = world.objectCount();
    level::collapseStaticBlock(grid, 3, 3, 3, pieces);                   // empty cell
    // record() leaves gObj unset, so this block has nothing to hang its pieces on.
    grid.put(4, 3, 3, record(level::MapGenericConstants::staticBlock));  // no anchor
    level::collapseStaticBlock(grid, 4, 3, 3, pieces);
    level::collapseStaticBlock(grid, -1, 3, 3, pieces);  // outside
    // None of the three calls may create an object, and each must log exactly one line.
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_EQ(log.lines.size(), 3u);

    log.lines.clear();
    // A default Template stands for a missing one. Only the bottom of this lone block uses
    // NoSides, so only that face is affected.
    pieces.NoSides = engine::Template();
    engine::GameObject& anchor = addBlock({30, 3, 3});
    level::collapseStaticBlock(grid, 30, 3, 3, pieces);
    // A missing piece skips its own face and not the ones built after it.
    EXPECT_EQ(anchor.transform().childCount(), 5);  // all but the bottom
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(BlockFaceCollapse, TopPiecesComeFromTheTopSetWhenGiven) {
    const level::BlockFaceTemplates tops = templates::blockTopFaceTemplates();
    engine::GameObject& anchor = addBlock({40, 3, 3});
    // A neighbour at +x makes the top a ThreeSides, so the check at the end shows that the
    // separate top set goes through the same choice of piece.
    addBlock({41, 3, 3});
    level::collapseStaticBlock(grid, 40, 3, 3, pieces, &tops);
    ASSERT_EQ(anchor.transform().childCount(), 6);
    for (int f = 0; f < 6; ++f) {
        const engine::GameObject& piece = anchor.transform().getChild(f)->gameObject();
        const auto& wanted =
            f == 0 ? templates::blockTopMaterial() : templates::blockSideMaterial();
        // Stops the test before the next line uses the pointer.
        ASSERT_NE(rendererOf(piece), nullptr);
        EXPECT_EQ(rendererOf(piece)->originalMaterial(), wanted)
            << kFaceNames[static_cast<size_t>(f)];
    }
    EXPECT_EQ(anchor.transform().getChild(0)->gameObject().name(), "ThreeSides");
    // Lighter tops: every channel of the top colour above the side's.
    const engine::Vec4 top = templates::blockTopMaterial()->color();
    const engine::Vec4 side = templates::blockSideMaterial()->color();
    EXPECT_GT(top.r, side.r);
    EXPECT_GT(top.g, side.g);
    EXPECT_GT(top.b, side.b);
}

// [SECTION] Geometry of every arrangement ------------------------------------------------------

struct Axis {
    // Whole-number directions, which compare exactly and can be sorted, as lists of edges need.
    // Floats from a rotation would rarely be equal.
    int x, y, z;
    friend bool operator==(const Axis&, const Axis&) = default;
    friend bool operator<(const Axis& a, const Axis& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};

// The axis direction a unit vector points along, failing when it points along none.
Axis axisOf(Vec3 v) {
    // A turned axis may come out as 0.99999994 instead of 1. Rounding removes that, and the check
    // below fails if more than rounding error was lost. The rounded value is returned either way.
    const Vec3 r = glm::round(v);
    EXPECT_NEAR(glm::length(v - r), 0.0f, 1e-4f)
        << "not along an axis: " << v.x << "," << v.y << "," << v.z;
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z)};
}

// For each face and each of the 16 sets of in-plane neighbours, independent of how the
// collapse names them: the piece's real bevels, turned by its world rotation, must point
// exactly at the in-plane sides with no neighbour, and its visible side away from the
// block. This ties the templates' edges, the angle table and the Euler order together.
TEST_F(BlockFaceCollapse, ExposedEdgesFaceExactlyTheMissingNeighboursInEveryArrangement) {
    // Pairs each bevel bit of a mesh with the direction of that edge in the piece's own space,
    // where the piece lies in the xy plane and its visible side looks along -z.
    const std::array<std::pair<Vec3, std::uint8_t>, 4> bevels{{{{-1, 0, 0}, engine::BevelNegX},
                                                               {{1, 0, 0}, engine::BevelPosX},
                                                               {{0, -1, 0}, engine::BevelNegY},
                                                               {{0, 1, 0}, engine::BevelPosY}}};
    for (size_t f = 0; f < 6; ++f) {
        if (f == 1) {
            continue;  // the bottom is always NoSides
        }
        std::vector<Vec3> inPlane;
        for (const Vec3 d : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0},
                             Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
            // The dot product is 0 for directions in the face's plane and 1 or -1 for the two
            // along its normal, so 0.5 separates them clearly.
            if (std::abs(glm::dot(d, kOutward[f])) < 0.5f) {
                inPlane.push_back(d);
            }
        }
        ASSERT_EQ(inPlane.size(), 4u);
        for (unsigned subset = 0; subset < 16; ++subset) {
            std::vector<Vec3> present;
            std::vector<Axis> missing;
            for (unsigned i = 0; i < 4; ++i) {
                // Bit i set means neighbour i is present. For the top, inPlane is +x, -x, +z, -z,
                // so subset 5 (bits 0 and 2) has blocks at +x and +z and leaves -x and -z missing.
                if ((subset & (1u << i)) != 0) {
                    present.push_back(inPlane[i]);
                } else {
                    missing.push_back(axisOf(inPlane[i]));
                }
            }
            SCOPED_TRACE(testing::Message() << kFaceNames[f] << " face, " << present.size()
                                            << " neighbours, subset " << subset);
            // Four cells apart along x for each subset and along z for each face. Neighbours reach
            // one cell out, so the 80 arrangements share one grid without touching.
            const CellIndex centre{10 + 4 * static_cast<int>(subset), 10,
                                   10 + 4 * static_cast<int>(f)};
            const std::vector<engine::GameObject*> faces = collapse(centre, present);
            ASSERT_EQ(faces.size(), 6u);
            const engine::GameObject& piece = *faces[f];
            // The world rotation, because the missing sides are given as world directions.
            const engine::Quat turn = piece.transform().rotation();

            std::vector<Axis> exposed;
            const engine::MeshRenderer* renderer = rendererOf(piece);
            ASSERT_TRUE(renderer != nullptr && renderer->mesh != nullptr);
            const auto& mesh = renderer->mesh;
            for (const auto& [local, bit] : bevels) {
                if ((mesh->bevelEdges & bit) != 0) {
                    // Turns the edge's own direction into the world direction it faces once the
                    // piece is placed.
                    exposed.push_back(axisOf(turn * local));
                }
            }
            // The two lists were gathered in different orders, one by bevel and one by neighbour,
            // so both are sorted before they are compared.
            std::sort(exposed.begin(), exposed.end());
            std::sort(missing.begin(), missing.end());
            // Equality catches a bevel against a present neighbour as well as a missing side left
            // without one. With all four neighbours present, both lists are empty.
            EXPECT_EQ(exposed, missing) << piece.name();
            EXPECT_EQ(axisOf(turn * Vec3(0, 0, -1)), axisOf(kOutward[f])) << "visible side";
            // Measured from the anchor, which is the parent of all six pieces, so the cell's place
            // in the grid cancels out.
            expectNear(piece.transform().position() - faces[0]->transform().parent()->position(),
                       0.5f * kOutward[f], "position");
        }
    }
}

}  // namespace
