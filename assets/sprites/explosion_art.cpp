// The explosion over a 3 x 3 square: flash, fireball, smoke and flying debris in 11 patterns.
#include "kit.h"
#include "pictures.h"

#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// Paints the eleven frames of an explosion, each on a 120 x 120 canvas. Directions, speeds and
// sizes are drawn once from a fixed seed before the loop, and each frame only works out where
// those same pieces are at its time t, so they move smoothly from frame to frame. Within a frame
// the fire comes first, then smoke, flash, sparks and debris, and later layers cover earlier ones.
// Each layer has its own time window.
struct Chunk {
    double angle, speed, size, spin, shade;
};

struct Puff {
    // The angle is in radians, distance and size are base values in pixels, and delay is the share
    // of the animation that passes before the puff starts to move.
    double angle, distance, size, delay;
};

} // namespace

std::vector<QImage> explosionframes() {
    Rng rng(3434);
    std::vector<Chunk> chunks(18);
    for (Chunk& c : chunks)
        c = {rng.range(0, 2 * M_PI), rng.range(30, 58), rng.range(2.5, 5.5), rng.range(-300, 300),
             rng.range(0.3, 1.0)};
    std::vector<Puff> puffs(14);
    for (Puff& f : puffs)
        f = {rng.range(0, 2 * M_PI), rng.range(6, 34), rng.range(10, 20), rng.range(0, 0.25)};
    std::vector<double> sparks(26);
    for (double& s : sparks) s = rng.range(0, 2 * M_PI);

    std::vector<QImage> frames;
    for (int f = 0; f < 11; ++f) {
        // The divisor is the frame count less one, so the last frame lands exactly on 1. Change it
        // together with the loop bound.
        const double t = f / 10.0; // 0 .. 1 over the half second
        frames.push_back(supersampled(120, 120, 2, [&](QPainter& p) {
            const QPointF c(60, 60);
            // Fireball: grows fast, then cools from white through orange to dark red and fades.
            const double grow = 1 - std::pow(1 - std::min(1.0, t * 2.2), 2);
            // Reaches its full 56 at t of about 0.45. The blobs below extend to 1.02 times this,
            // about 57, which still fits the 60 pixels from centre to edge.
            const double radius = 16 + 40 * grow;
            const double heat = std::max(0.0, 1 - std::pow(t, 1.6));
            if (heat > 0) {
                // Stays opaque until heat drops below about 0.45, so the fire changes colour
                // before it fades. At t = 0.8 heat is 0.30 and alpha 168.
                const int a = static_cast<int>(255 * std::min(1.0, heat * 2.2));
                const QColor core = mix(QColor(200, 50, 10), QColor(255, 255, 225), heat);
                const QColor mid = mix(QColor(130, 24, 8), QColor(255, 170, 40), heat);
                QRadialGradient g(c, radius);
                g.setColorAt(0, withalpha(core, a));
                g.setColorAt(0.45, withalpha(mid, a));
                g.setColorAt(0.75, withalpha(mix(QColor(90, 16, 6), QColor(230, 80, 10), heat), a * 2 / 3));
                g.setColorAt(1, QColor(120, 20, 0, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                // Lumpy edge: several overlapping blobs.
                for (int k = 0; k < 7; ++k) {
                    // Spaces the blobs evenly and turns the ring by 1.3 radians over the whole
                    // run, so the edge seems to churn.
                    const double a2 = k * 2 * M_PI / 7 + t * 1.3;
                    const QPointF off(std::cos(a2) * radius * 0.22, std::sin(a2) * radius * 0.22);
                    p.drawEllipse(c + off, radius * 0.8, radius * 0.8);
                }
            }
            // Smoke rolls over the cooling fire, rises and thins out.
            const double smoke = std::clamp((t - 0.35) / 0.4, 0.0, 1.0) * (1 - 0.5 * std::clamp((t - 0.75) / 0.25, 0.0, 1.0));
            for (const Puff& puff : puffs) {
                // Smoke is zero up to t = 0.35, so frames 0 to 3 have none. It peaks at 0.75 and
                // is back to half strength at the end.
                if (smoke <= 0) break;
                // Each puff runs on its own clock: with a delay of 0.25, t = 0.4 gives 0.2. Delays
                // must stay below 1 or the division breaks down.
                const double life = std::clamp((t - puff.delay) / (1.0 - puff.delay), 0.0, 1.0);
                const double d = puff.distance * (0.5 + 0.7 * life);
                const QPointF at = c + QPointF(std::cos(puff.angle) * d, std::sin(puff.angle) * d - 16 * life);
                const double r = puff.size * (0.7 + 0.7 * life);
                const int a = static_cast<int>(190 * smoke);
                QRadialGradient g(at, r);
                g.setColorAt(0, QColor(72, 66, 64, a));
                g.setColorAt(0.55, QColor(52, 48, 48, a * 2 / 3));
                g.setColorAt(1, QColor(40, 36, 36, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawEllipse(at, r, r);
            }
            // The first flash and its shock ring.
            if (f <= 2) {
                const double r = 20 + f * 22;
                // Alpha runs 200, 130, 60 and the width 4, 3, 2. The limit of f <= 2 matters,
                // because at f = 3 the alpha would be negative.
                p.setPen(QPen(QColor(255, 250, 220, 200 - f * 70), 4 - f));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, r, r);
                QRadialGradient flash(c, 30 + f * 10);
                flash.setColorAt(0, QColor(255, 255, 255, 255 - f * 80));
                flash.setColorAt(1, QColor(255, 255, 200, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(flash);
                p.drawEllipse(c, 30 + f * 10, 30 + f * 10);
            }
            // Sparks streak outwards early on.
            if (t < 0.6) {
                for (size_t i = 0; i < sparks.size(); ++i) {
                    const double a = sparks[i];
                    // The remainder varies the reach between 0.7 and 1 without another random
                    // draw. At t = 0.5 the first spark starts 34.5 pixels out and the third 45.
                    const double d0 = 10 + (70 * t) * (0.7 + 0.3 * ((i * 7) % 5) / 4.0);
                    const double d1 = d0 + 8;
                    const int alpha = static_cast<int>(255 * (1 - t / 0.6));
                    p.setPen(QPen(QColor(255, 230, 140, alpha), 1.4, Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(c + QPointF(std::cos(a) * d0, std::sin(a) * d0),
                               c + QPointF(std::cos(a) * d1, std::sin(a) * d1));
                }
            }
            // Debris: dark chunks thrown out, slowing and falling.
            for (const Chunk& ch : chunks) {
                const double d = ch.speed * (1 - std::pow(1 - t, 2)) + 4;
                // At t = 0.5 a chunk of speed 40 is 34 pixels out and has dropped 7.5, since y
                // grows downwards.
                const QPointF at = c + QPointF(std::cos(ch.angle) * d, std::sin(ch.angle) * d + 30 * t * t);
                const int alpha = static_cast<int>(255 * std::min(1.0, (1 - t) * 2.5));
                // Debris is solid up to t = 0.6 and gone at t = 1, so the last frame holds nothing
                // but smoke.
                if (alpha <= 0) continue;
                p.save();
                p.translate(at);
                p.rotate(ch.spin * t);
                const QColor body = mix(QColor(40, 30, 26), QColor(120, 90, 60), ch.shade);
                // The glowing rim is visible only in frames 0 to 3; afterwards its alpha is zero.
                p.setPen(QPen(QColor(255, 150, 40, alpha * (t < 0.4 ? 1 : 0)), 0.8));
                p.setBrush(withalpha(body, alpha));
                QPolygonF rock;
                rock << QPointF(-ch.size, -ch.size * 0.6) << QPointF(ch.size * 0.4, -ch.size)
                     << QPointF(ch.size, ch.size * 0.3) << QPointF(-ch.size * 0.3, ch.size * 0.8);
                p.drawPolygon(rock);
                p.restore();
            }
        }));
    }
    return frames;
}

} // namespace art
