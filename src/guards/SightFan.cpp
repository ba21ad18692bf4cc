#include "guards/SightFan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "guards/GuardSight.h"

namespace guards {
namespace {

// The grid: rings this far apart out from the eyes, this many columns across the cone. The
// cone's sides between two rings stay within a hundredth of a unit of the true edge; cover
// narrower than a cell can slip between samples.
constexpr float kRingStep = 0.35f;  // units
constexpr int kColumns = 16;
// Halvings along a grid line between a seen and an unseen sample: a line of half a unit
// ends within a hundredth of one.
constexpr int kBisections = 6;
constexpr float kLeastArea = 1e-6f;  // square units, twice a triangle's

// The far end of the fan: seeDistance, or nearer where the limit runs out. The limit only
// narrows with distance, so the last distance it is positive at is found by halving.
float farReach(float seeDistance, float seeAngle) {
    if (sightLimit(seeAngle, seeDistance) > 0.0f) {
        return seeDistance;
    }
    float seen = 0.0f;
    float unseen = seeDistance;
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5f * (seen + unseen);
        (sightLimit(seeAngle, mid) > 0.0f ? seen : unseen) = mid;
    }
    return seen;
}

// Which of the two drawn areas a sample belongs to.
enum class Area { AsHeIs, Either };

bool inArea(const FanSample& s, Area area) {
    return s.seenAsHeIs || (area == Area::Either && s.seenOther);
}

// A point of the grid's own coordinates: r units out from the eyes, u from -1 (the cone's
// left edge) to 1 (its right edge).
struct GridPoint {
    float r = 0.0f;
    float u = 0.0f;
};

class FanBuilder {
public:
    FanBuilder(float seeAngle, float far, const FanJudge& judge)
        : seeAngle_(seeAngle),
          far_(far),
          rings_(std::max(1, static_cast<int>(std::ceil(far / kRingStep)))),
          judge_(judge) {}

    SightFan build() {
        samples_.resize(index(rings_ + 1, 0));
        const FanSample apex = judge_(local({0.0f, 0.0f}), true);
        for (int i = 0; i <= rings_; ++i) {
            for (int j = 0; j <= kColumns; ++j) {
                sample(i, j) = i == 0 ? apex : judge_(local(point(i, j)), true);
            }
        }
        SightFan fan;
        for (const Area area : {Area::AsHeIs, Area::Either}) {
            crossings_.assign(samples_.size() * 2, std::nullopt);
            std::vector<engine::Vec3>& out = area == Area::AsHeIs ? fan.asHeIs : fan.either;
            for (int i = 0; i < rings_; ++i) {
                for (int j = 0; j < kColumns; ++j) {
                    cell(area, i, j, out);
                }
            }
        }
        return fan;
    }

private:
    struct Corner {
        int i;
        int j;
    };

    // Samples ring by ring, a column's worth each.
    static size_t index(int i, int j) {
        return static_cast<size_t>(i) * (kColumns + 1) + static_cast<size_t>(j);
    }
    GridPoint point(int i, int j) const {
        return {far_ * static_cast<float>(i) / static_cast<float>(rings_),
                -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(kColumns)};
    }
    engine::Vec2 local(GridPoint p) const {
        const engine::Vec3 along =
            engine::yawToForward(p.u * std::max(sightLimit(seeAngle_, p.r), 0.0f)) * p.r;
        return {along.x, along.z};
    }
    engine::Vec3 placed(GridPoint p, const FanSample& s) const {
        const engine::Vec2 l = local(p);
        return {l.x, s.floor, l.y};
    }
    FanSample& sample(int i, int j) { return samples_[index(i, j)]; }

    // Where the area ends on the grid line from corner `a` to corner `b` (one in, one out);
    // each line is sought once and shared by the cells on both sides.
    engine::Vec3 crossing(Area area, Corner a, Corner b) {
        const bool radial = a.j == b.j;
        const Corner low{std::min(a.i, b.i), std::min(a.j, b.j)};
        const size_t id = index(low.i, low.j) * 2 + (radial ? 0 : 1);
        if (!crossings_[id]) {
            if (!inArea(sample(a.i, a.j), area)) {
                std::swap(a, b);
            }
            GridPoint in = point(a.i, a.j);
            GridPoint out = point(b.i, b.j);
            FanSample kept = sample(a.i, a.j);
            for (int k = 0; k < kBisections; ++k) {
                const GridPoint mid{0.5f * (in.r + out.r), 0.5f * (in.u + out.u)};
                const FanSample s = judge_(local(mid), area == Area::Either);
                if (inArea(s, area)) {
                    in = mid;
                    kept = s;
                } else {
                    out = mid;
                }
            }
            crossings_[id] = placed(in, kept);
        }
        return *crossings_[id];
    }

    // Cells at the eyes have corners in one point; what they would give covers nothing.
    static void triangle(std::vector<engine::Vec3>& out, engine::Vec3 a, engine::Vec3 b,
                         engine::Vec3 c) {
        const float twiceArea = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        if (std::abs(twiceArea) > kLeastArea) {
            out.insert(out.end(), {a, b, c});
        }
    }

    // One cell, marching-squares fashion: its corners inside the area and the crossings on
    // its sides, in order round the cell. Two opposite corners alone stay apart.
    void cell(Area area, int i, int j, std::vector<engine::Vec3>& out) {
        const std::array<Corner, 4> c{{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
        std::array<bool, 4> in{};
        for (size_t k = 0; k < 4; ++k) {
            in[k] = inArea(sample(c[k].i, c[k].j), area);
        }
        const bool saddle = in[0] == in[2] && in[1] == in[3] && in[0] != in[1];
        std::vector<engine::Vec3> polygon;
        for (size_t k = 0; k < 4; ++k) {
            const Corner next = c[(k + 1) % 4];
            const bool nextIn = in[(k + 1) % 4];
            if (in[k]) {
                const engine::Vec3 corner = placed(point(c[k].i, c[k].j), sample(c[k].i, c[k].j));
                if (saddle) {
                    const Corner prev = c[(k + 3) % 4];
                    triangle(out, corner, crossing(area, c[k], next), crossing(area, prev, c[k]));
                    continue;
                }
                polygon.push_back(corner);
            }
            if (in[k] != nextIn && !saddle) {
                polygon.push_back(crossing(area, c[k], next));
            }
        }
        for (size_t k = 1; k + 1 < polygon.size(); ++k) {
            triangle(out, polygon[0], polygon[k], polygon[k + 1]);
        }
    }

    float seeAngle_;
    float far_;
    int rings_;
    const FanJudge& judge_;
    std::vector<FanSample> samples_;
    std::vector<std::optional<engine::Vec3>> crossings_;
};

}  // namespace

SightFan sightFan(float seeDistance, float seeAngle, const FanJudge& judge) {
    if (seeDistance <= 0.0f || sightLimit(seeAngle, 0.0f) <= 0.0f) {
        return {};
    }
    return FanBuilder(seeAngle, farReach(seeDistance, seeAngle), judge).build();
}

}  // namespace guards
