// The flat pass's geometry, built anew each frame: particle billboards facing the camera and
// line ribbons turned towards it.

#include "render/DrawListFlat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/ParticleEffect.h"

namespace render {
namespace {

using engine::Vec3;
using engine::Vec4;

// A cheap, repeatable hash for particle placement.
float hash(std::uint32_t a, std::uint32_t b) {
    // Unsigned overflow wraps, and the mixing relies on it. The low 16 bits over 65535 give a
    // value from 0 to 1, both ends included. The same pair gives the same value every frame, so a
    // particle keeps its place with nothing stored for it.
    std::uint32_t h = a * 747796405u + b * 2891336453u + 12345u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// `size` is half the quad's side: with unit axes, 0.5 makes a quad one unit wide. The last number
// of each vertex is 1 here and 0 on ribbons.
void addBillboard(std::vector<FlatVertex>& out, Vec3 centre, float size, Vec4 color, Vec3 right,
                  Vec3 up) {
    const Vec3 r = right * size;
    const Vec3 u = up * size;
    const FlatVertex a{centre - r - u, color, {0, 0, 1}};
    const FlatVertex b{centre + r - u, color, {1, 0, 1}};
    const FlatVertex c{centre + r + u, color, {1, 1, 1}};
    const FlatVertex d{centre - r + u, color, {0, 1, 1}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void addEffectBillboards(std::vector<FlatVertex>& out, const engine::ParticleEffect& e, Vec3 right,
                         Vec3 up) {
    const Vec3 origin = e.gameObject().transform().position();
    // Without a positive duration t stays 0, which avoids dividing by zero; such an effect then
    // never fades by t.
    const float t = e.duration > 0.0f ? std::clamp(e.age() / e.duration, 0.0f, 1.0f) : 0.0f;
    switch (e.kind) {
        case engine::EffectKind::Smoke: {
            // Puffs billow out from the middle and thin as the cloud ages.
            const int puffs = 28;
            const float grow = std::min(1.0f, e.age() * 2.0f);
            for (int i = 0; i < puffs; ++i) {
                const float a = hash(e.seed, static_cast<std::uint32_t>(i) * 3u) * 6.2831853f;
                // The square root spreads the puffs evenly over the disc's area; the bare hash
                // would crowd them in the middle. Keys 3i, 3i + 1 and 3i + 2 keep a puff's angle,
                // distance and height independent.
                const float rr = std::sqrt(hash(e.seed, static_cast<std::uint32_t>(i) * 3u + 1u)) *
                                 e.size * grow;
                const float h =
                    hash(e.seed, static_cast<std::uint32_t>(i) * 3u + 2u) * e.size * 0.9f * grow;
                const float drift = 0.15f * std::sin(e.age() * 0.7f + static_cast<float>(i));
                const Vec3 p = origin + Vec3(std::cos(a) * rr + drift, 0.2f + h, std::sin(a) * rr);
                Vec4 c = e.color;
                // Falls from 0.55 of the colour's alpha at t = 0 to 0.22 at t = 1, so smoke is
                // still visible when its duration ends.
                c.a *= 0.55f * (1.0f - 0.6f * t);
                addBillboard(out, p, e.size * (0.45f + 0.35f * grow), c, right, up);
            }
            break;
        }
        case engine::EffectKind::MuzzleFlash: {
            const Vec3 fwd = e.gameObject().transform().forward();
            Vec4 c = e.color;
            c.a *= 1.0f - t;
            for (int i = 0; i < 3; ++i) {
                // Steps ahead by a quarter of the size while the half sides shrink from 0.35 to
                // 0.27 to 0.19, which tapers the flash forwards.
                addBillboard(out, origin + fwd * (e.size * 0.25f * static_cast<float>(i)),
                             e.size * (0.35f - 0.08f * static_cast<float>(i)), c, right, up);
            }
            break;
        }
        case engine::EffectKind::Sparks: {
            for (int i = 0; i < 14; ++i) {
                const std::uint32_t k = static_cast<std::uint32_t>(i) * 5u;
                // The added 0.2 keeps the upward part above zero, so there is always a length to
                // normalize.
                const Vec3 dir =
                    glm::normalize(Vec3(hash(e.seed, k) - 0.5f, hash(e.seed, k + 1u) * 0.8f,
                                        hash(e.seed, k + 2u) - 0.5f) +
                                   Vec3(0, 0.2f, 0));
                const float speed = 1.5f + 2.0f * hash(e.seed, k + 3u);
                // Each spark repeats every half second from its own offset. At age 0.3 with offset
                // 0.4, tt is 0.2: alpha is 0.6 and the fall 0.08. Alpha nears 0 as tt nears 0.5,
                // which hides the jump back to the origin.
                const float tt = std::fmod(e.age() + hash(e.seed, k + 4u), 0.5f);
                const Vec3 p = origin + dir * speed * tt * e.size + Vec3(0, -2.0f * tt * tt, 0);
                Vec4 c = e.color;
                c.a *= 1.0f - tt * 2.0f;
                addBillboard(out, p, 0.05f * e.size, c, right, up);
            }
            break;
        }
        case engine::EffectKind::Glow: {
            const float pulse = 0.75f + 0.25f * std::sin(e.age() * 4.0f);
            Vec4 c = e.color;
            c.a *= 0.6f * pulse;
            addBillboard(out, origin + Vec3(0, 0.3f, 0), e.size * pulse, c, right, up);
            c.a *= 0.8f;
            addBillboard(out, origin + Vec3(0, 0.3f, 0), e.size * 0.45f, Vec4(1, 1, 1, c.a), right,
                         up);
            break;
        }
    }
}

void addLineRibbon(std::vector<FlatVertex>& out, const engine::LineRenderer& line, Vec3 eye) {
    const int n = line.positionCount();
    const Vec4 tint = line.material ? line.material->color() : Vec4(1.0f);
    for (int i = 0; i + 1 < n; ++i) {
        // The loop runs only for two points or more, so n - 1 is never zero here.
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Vec3 a = line.worldPoint(i);
        const Vec3 b = line.worldPoint(i + 1);
        const Vec3 along = b - a;
        // Square to both the segment and the line of sight, so the ribbon shows its width to the
        // eye. It vanishes when the points coincide or the eye is in line with them; normalizing
        // it would then give NaNs, so the segment is left out.
        Vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
        if (glm::length(side) < 1e-6f) {
            continue;
        }
        side = glm::normalize(side);
        // Half widths, as each edge lies this far from the line. Three points with widths 0.2 to
        // 0.1 get 0.1, 0.075 and 0.05.
        const float w0 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t0);
        const float w1 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t1);
        const Vec4 c0 = glm::mix(line.startColor, line.endColor, t0) * tint;
        const Vec4 c1 = glm::mix(line.startColor, line.endColor, t1) * tint;
        const FlatVertex p0{a - side * w0, c0, {0, 0, 0}};
        const FlatVertex p1{a + side * w0, c0, {0, 0, 0}};
        const FlatVertex p2{b + side * w1, c1, {0, 0, 0}};
        const FlatVertex p3{b - side * w1, c1, {0, 0, 0}};
        out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
    }
}

}  // namespace render
