// The ball-like character and Eddie, the small hooded hero: every pose of both.
#include "characters.h"

#include "kit.h"

#include <QRadialGradient>

#include <array>
#include <cmath>

namespace art {

namespace {

const QColor kInk(40, 16, 8);

// Eyes squeeze shut only in a sideways push: the up and down push pictures are also walking
// patterns, and shut eyes there would flicker like blinking.
bool strained(const Pose& pose) {
    return pose.push && (pose.view == Pose::View::Left || pose.view == Pose::View::Right);
}

void eye(QPainter& p, QPointF c, double rx, double ry, const Pose& pose, bool dead) {
    if (dead) {
        p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-rx * 0.8, -ry * 0.7), c + QPointF(rx * 0.8, ry * 0.7));
        p.drawLine(c + QPointF(-rx * 0.8, ry * 0.7), c + QPointF(rx * 0.8, -ry * 0.7));
        return;
    }
    if (pose.blink || strained(pose)) {
        p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(c + QPointF(-rx, 0));
        lid.quadTo(c + QPointF(0, strained(pose) ? -ry * 0.9 : ry * 0.8), c + QPointF(rx, 0));
        p.drawPath(lid);
        return;
    }
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(QColor(252, 252, 246));
    p.drawEllipse(c, rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 24, 40));
    const QPointF pupil = c + QPointF(pose.lookx * rx * 0.45, pose.looky * ry * 0.45);
    p.drawEllipse(pupil, rx * 0.55, ry * 0.55);
    p.setBrush(Qt::white);
    p.drawEllipse(pupil + QPointF(-rx * 0.2, -ry * 0.25), rx * 0.2, ry * 0.2);
}

void feet(QPainter& p, QPointF left, QPointF right, int step, QColor colour) {
    const double lift = 2.2;
    QPointF l = left;
    QPointF r = right;
    if (step == 1) l += QPointF(0, -lift);
    if (step == 2) r += QPointF(0, -lift);
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(colour);
    p.drawEllipse(l, 4.2, 2.6);
    p.drawEllipse(r, 4.2, 2.6);
}

} // namespace

void paintball(QPainter& p, const Pose& pose) {
    p.save();
    const bool side = pose.view == Pose::View::Left || pose.view == Pose::View::Right;
    const double facing = pose.view == Pose::View::Left    ? -1
                          : pose.view == Pose::View::Right ? 1
                                                           : 0;
    const bool pushup = pose.push && pose.view == Pose::View::Back;
    const bool pushdown = pose.push && pose.view == Pose::View::Front;
    QPointF c(20, 20);
    double rx = 15.5;
    double ry = 15.5;
    if (pose.push && side) {
        rx = 13.5;
        ry = 15;
        c += QPointF(-facing * 1.5, 1);
    } else if (pushup) {
        // Stretched up onto the load above, feet left behind on the floor.
        rx = 14;
        ry = 15.5;
        c += QPointF(0, -2.5);
    } else if (pushdown) {
        // Squashed down onto the load below, towards the viewer.
        rx = 16.5;
        ry = 14;
        c += QPointF(0, 3);
    }
    if (pose.dead) {
        ry = 12;
        rx = 17;
        c = QPointF(20, 25);
    }
    if (pose.step != 0 && !pose.push) c += QPointF(0, pose.step == 1 ? -0.8 : 0.4);

    // Shadow on the floor.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QPointF(20, 37.5), 12, 2.2);

    if (pushup || pushdown) {
        // Feet planted wide, the body tipped towards the load.
        feet(p, QPointF(11, 36.4), QPointF(29, 36.4), 0, QColor(150, 40, 30));
        p.translate(20, 36);
        p.rotate(pose.step == 1 ? 4 : -4);
        p.translate(-20, -36);
    } else if (pose.push) {
        // Feet braced behind, one pressing while the other steps, the body leaning into the load.
        const double brace = pose.step == 1 ? 2.5 : 0, other = pose.step == 2 ? 2.5 : 0;
        feet(p, QPointF(20 - facing * (9 + brace), 36.4), QPointF(20 - facing * (3 + other), 36.4),
             0, QColor(150, 40, 30));
        p.translate(20, 36);
        p.rotate(facing * 11);
        p.translate(-20, -36);
    } else if (!pose.dead) {
        const double spread = side ? 4 : 6;
        feet(p, QPointF(c.x() - spread + facing * 2, 36.2),
             QPointF(c.x() + spread + facing * 2, 36.2), pose.step, QColor(150, 40, 30));
        // Rocking from foot to foot shows the walk toward or away from the viewer; seen from
        // the side the ball tips into its stride, more on the stepping foot.
        if (pose.step != 0) {
            p.translate(20, 36);
            p.rotate(side ? facing * (pose.step == 1 ? 6 : 3) : pose.step == 1 ? 5 : -5);
            p.translate(-20, -36);
        }
    }

    QRadialGradient body(c + QPointF(-rx * 0.35, -ry * 0.45), rx * 1.5);
    if (pose.dead) {
        body.setColorAt(0, QColor(225, 210, 200));
        body.setColorAt(0.5, QColor(170, 140, 130));
        body.setColorAt(1, QColor(90, 70, 70));
    } else {
        body.setColorAt(0, QColor(255, 236, 160));
        body.setColorAt(0.35, QColor(255, 160, 50));
        body.setColorAt(0.8, QColor(215, 80, 20));
        body.setColorAt(1, QColor(140, 40, 12));
    }
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(body);
    p.drawEllipse(c, rx, ry);

    // The seam that shows the ball turning.
    p.save();
    p.setClipRegion(QRegion(QRect(0, 0, 40, 40)));
    QPainterPath clip;
    clip.addEllipse(c, rx - 0.6, ry - 0.6);
    p.setClipPath(clip);
    p.translate(c);
    p.rotate(pose.roll);
    p.setPen(QPen(QColor(150, 40, 8, 90), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), rx * 0.35, ry * 1.05);
    p.restore();

    if (pose.dead) {
        p.setPen(QPen(QColor(60, 40, 40), 1.1));
        p.drawLine(QPointF(c.x() - 2, c.y() - ry), QPointF(c.x() + 1, c.y() - 5));
        p.drawLine(QPointF(c.x() + 1, c.y() - 5), QPointF(c.x() - 1, c.y()));
        eye(p, c + QPointF(-5.5, -2), 3.2, 3.4, pose, true);
        eye(p, c + QPointF(5.5, -2), 3.2, 3.4, pose, true);
        QPainterPath mouth;
        mouth.moveTo(c + QPointF(-4, 6));
        mouth.quadTo(c + QPointF(0, 3.5), c + QPointF(4, 6));
        p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(mouth);
        // Dizzy stars.
        sparkle(p, QPointF(8, 8), 3.5, QColor(255, 240, 120));
        sparkle(p, QPointF(31, 6), 3.0, QColor(255, 240, 120));
        sparkle(p, QPointF(20, 4), 2.5, QColor(255, 255, 200));
        p.restore();
        return;
    }

    // Highlight.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(c + QPointF(-rx * 0.42, -ry * 0.55), rx * 0.28, ry * 0.17);

    // Face: the eyes move toward the side the ball faces.
    double ex = facing * 4.5;
    double ey = -3;
    if (pose.view == Pose::View::Back) ey = -6.5;
    if (pose.looky > 0.5 && pose.view == Pose::View::Front) ey = -1;
    const double gap = side ? 4.2 : 5.2;
    eye(p, c + QPointF(ex - gap, ey), 3.4, 4.2, pose, false);
    eye(p, c + QPointF(ex + gap, ey), 3.4, 4.2, pose, false);

    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (pose.view != Pose::View::Back) {
        QPainterPath mouth;
        const QPointF m = c + QPointF(ex * 0.9, 6.5);
        if (pose.push) {
            mouth.moveTo(m + QPointF(-3, 0.5));
            mouth.lineTo(m + QPointF(3, -0.5));
        } else if (pose.smile) {
            mouth.moveTo(m + QPointF(-4, -0.5));
            mouth.quadTo(m + QPointF(0, 4.5), m + QPointF(4, -0.5));
        } else {
            mouth.moveTo(m + QPointF(-3, 0));
            mouth.quadTo(m + QPointF(0, 2.5), m + QPointF(3, 0));
        }
        p.drawPath(mouth);
        // Cheeks.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 90, 80, 90));
        p.drawEllipse(c + QPointF(ex - 9, 3.5), 2.4, 1.5);
        p.drawEllipse(c + QPointF(ex + 9, 3.5), 2.4, 1.5);
    }

    if (pushup || pushdown) {
        // Both hands pressed against the load: on the top edge, or at the bottom towards the
        // viewer.
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(QColor(255, 190, 90));
        const double hy = pushup ? c.y() - ry + 1.5 : c.y() + ry - 2;
        p.drawEllipse(QPointF(c.x() - 7, hy), 3.2, 2.6);
        p.drawEllipse(QPointF(c.x() + 7, hy), 3.2, 2.6);
    } else if (pose.push) {
        // Little hands pressed against the load, and a drop of effort.
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(QColor(255, 190, 90));
        const double hx = c.x() + facing * (rx + 1.5);
        p.drawEllipse(QPointF(hx, c.y() - 2), 2.6, 3.2);
        p.drawEllipse(QPointF(hx, c.y() + 6), 2.6, 3.2);
        p.setBrush(QColor(140, 210, 255));
        p.setPen(QPen(QColor(30, 80, 140), 0.8));
        QPainterPath drop;
        const QPointF d(c.x() - facing * 11, c.y() - 14 + (pose.step == 2 ? 1.5 : 0));
        drop.moveTo(d + QPointF(0, -3));
        drop.quadTo(d + QPointF(2.5, 1.5), d + QPointF(0, 2));
        drop.quadTo(d + QPointF(-2.5, 1.5), d + QPointF(0, -3));
        p.drawPath(drop);
    }
    p.restore();
}

void painteddie(QPainter& p, const Pose& pose) {
    p.save();
    const QColor hood(30, 130, 110);
    const QColor hooddark(16, 78, 66);
    const QColor skin(250, 205, 160);
    const QColor boots(110, 64, 30);
    const double facing = pose.view == Pose::View::Left    ? -1
                          : pose.view == Pose::View::Right ? 1
                                                           : 0;
    const bool side = facing != 0;
    const bool pushside = pose.push && side;
    const bool pushup = pose.push && pose.view == Pose::View::Back;
    const bool pushdown = pose.push && pose.view == Pose::View::Front;

    if (pose.dead) {
        // Fallen flat on his back, hood spread out, dizzy.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QPointF(20, 36), 17, 3);
        p.translate(20, 28);
        p.rotate(-90);
        p.scale(0.82, 0.82);
        p.translate(-20, -22);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QPointF(20, 37.5), 10.5, 2.2);
    }

    // Walking: a bob, and the body rocks from foot to foot (front, back) or leans into the
    // stride (side), so every direction reads as walking; a push leans harder.
    // A push up or down moves the whole figure towards the load instead of bobbing.
    const double bob = pushdown ? 1.5 : pushup ? -1.5 : pose.step == 0 ? 0 : -1.2;
    p.translate(0, bob);
    if (pose.step != 0 && !pose.dead) {
        const double rock = side ? facing * (pushside ? 14 : 5) : (pose.step == 1 ? -7 : 7);
        p.translate(20, 37);
        p.rotate(rock);
        p.translate(-20, -37);
    }
    // Seen from behind or in front, a push stretches the head up to the load or hunches it down.
    const double headdy = pushup ? -2.0 : pushdown ? 2.5 : 0;

    // Boots.
    if (side) {
        const double a = pushside ? 7.5 : pose.step == 1 ? 5.5 : pose.step == 2 ? -5.5 : 0;
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(boots.darker(120));
        p.drawRoundedRect(QRectF(20 - a - 3.5 + facing * 1.5, 33, 7.5, 4.5), 2, 2);
        p.setBrush(boots);
        p.drawRoundedRect(QRectF(20 + a - 3.5 + facing * 1.5, 33, 7.5, 4.5), 2, 2);
    } else {
        // The lifted boot rises and tucks in; the planted one stays on the floor.
        const double l = pose.step == 1 ? -5 : 0;
        const double r = pose.step == 2 ? -5 : 0;
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(boots);
        p.drawRoundedRect(QRectF(13 + (l ? 1 : 0), 33 + l, 6.5, 4.8 + l * 0.2), 2, 2);
        p.drawRoundedRect(QRectF(20.5 - (r ? 1 : 0), 33 + r, 6.5, 4.8 + r * 0.2), 2, 2);
    }

    // Cloak: a bell that sways the other way from the walk.
    QPainterPath cloak;
    const double sway = side ? -facing * (pose.step ? 2.5 : 1.5)
                             : (pose.step == 1   ? 1
                                : pose.step == 2 ? -1
                                                 : 0);
    cloak.moveTo(15, 19);
    cloak.cubicTo(12, 24, 10 + sway, 30, 9.5 + sway, 34.5);
    cloak.quadTo(20 + sway, 36.5, 30.5 + sway, 34.5);
    cloak.cubicTo(30 + sway, 30, 28, 24, 25, 19);
    cloak.closeSubpath();
    QLinearGradient cg(10, 18, 30, 36);
    cg.setColorAt(0, hood.lighter(125));
    cg.setColorAt(1, hooddark);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(cg);
    p.drawPath(cloak);
    // Belt and buckle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 20));
    p.drawRect(QRectF(11.5 + sway * 0.4, 27, 17, 2.4));
    if (pose.view != Pose::View::Back) {
        p.setBrush(QColor(250, 210, 80));
        p.drawRect(QRectF(18.6 + facing * 4 + sway * 0.4, 26.6, 3, 3.2));
    }

    // Hood: round with a peak that flops back.
    QPainterPath head;
    const QPointF hc(20 + facing * 0.5, 13.5 + headdy);
    head.addEllipse(hc, 10, 9.5);
    // The peak flops behind: to the right seen from the front or back, away from the walk
    // seen from the side.
    const double back = side ? -facing : 1;
    const QPointF tip(hc.x() + back * 13.5, 2.6);
    QPainterPath peak;
    peak.moveTo(hc + QPointF(-back * 5, -8.6));
    peak.cubicTo(hc + QPointF(back * 4, -14), tip + QPointF(-back * 4, -1), tip);
    peak.cubicTo(tip + QPointF(-back * 2, 3), hc + QPointF(back * 8, -4),
                 hc + QPointF(back * 9.5, -3));
    peak.closeSubpath();
    QRadialGradient hg(hc + QPointF(-3, -4), 14);
    hg.setColorAt(0, hood.lighter(140));
    hg.setColorAt(1, hooddark);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(hg);
    p.drawPath(head.united(peak));
    // Tassel at the tip.
    p.setBrush(QColor(250, 200, 60));
    p.setPen(QPen(kInk, 0.8));
    p.drawEllipse(tip, 2.1, 2.1);

    if (pose.view != Pose::View::Back) {
        // Face in the hood's opening.
        const QPointF fc = hc + QPointF(facing * 3.5, 2);
        const double frx = side ? 5.2 : 6.8;
        p.setPen(QPen(hooddark.darker(160), 1.0));
        p.setBrush(QColor(10, 40, 34));
        p.drawEllipse(fc, frx + 1.2, 6.6);
        QRadialGradient sk(fc + QPointF(-1, -2), 8);
        sk.setColorAt(0, skin.lighter(108));
        sk.setColorAt(1, skin.darker(115));
        p.setPen(Qt::NoPen);
        p.setBrush(sk);
        p.drawEllipse(fc + QPointF(0, 0.6), frx, 5.6);
        if (pose.dead) {
            eye(p, fc + QPointF(-2.6, -0.6), 1.8, 1.8, pose, true);
            eye(p, fc + QPointF(2.6, -0.6), 1.8, 1.8, pose, true);
        } else if (side) {
            eye(p, fc + QPointF(facing * 1.8, -0.5), 1.9, 2.4, pose, false);
            p.setPen(QPen(kInk, 0.9));
            p.drawLine(fc + QPointF(facing * 4.2, 1.2), fc + QPointF(facing * 5.2, 2.0));
        } else {
            eye(p, fc + QPointF(-2.7, -0.6), 1.9, 2.4, pose, false);
            eye(p, fc + QPointF(2.7, -0.6), 1.9, 2.4, pose, false);
        }
        p.setPen(QPen(kInk, 0.9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath mouth;
        const QPointF m = fc + QPointF(facing * 1.5, 3.4);
        if (pose.smile) {
            mouth.moveTo(m + QPointF(-2, -0.4));
            mouth.quadTo(m + QPointF(0, 2), m + QPointF(2, -0.4));
        } else if (pose.dead) {
            mouth.moveTo(m + QPointF(-1.8, 0.8));
            mouth.quadTo(m + QPointF(0, -0.6), m + QPointF(1.8, 0.8));
        } else {
            mouth.moveTo(m + QPointF(-1.4, 0));
            mouth.lineTo(m + QPointF(1.4, 0));
        }
        p.drawPath(mouth);
    } else {
        // Seen from behind: the hood's seam.
        p.setPen(QPen(hooddark.darker(130), 1.0));
        p.drawLine(QPointF(20, 5), QPointF(20, 21));
    }

    // Arms: mittens at the sides swinging with the stride; in a push, sleeves reach out to the
    // load: forward, up over the shoulders, or down in front of the belt.
    auto arm = [&](QPointF shoulder, QPointF hand) {
        p.setPen(QPen(kInk, 4.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(shoulder, hand);
        p.setPen(QPen(hooddark, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(shoulder, hand);
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(skin);
        p.drawEllipse(hand, 2.6, 2.6);
    };
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(skin);
    if (pushside) {
        arm(QPointF(20 + facing * 1, 24), QPointF(20 + facing * 12, 23));
        arm(QPointF(20 + facing * 1, 26.5), QPointF(20 + facing * 12, 28));
    } else if (pushup) {
        arm(QPointF(13, 21), QPointF(9, 10));
        arm(QPointF(27, 21), QPointF(31, 10));
    } else if (pushdown) {
        arm(QPointF(13, 22), QPointF(15, 31));
        arm(QPointF(27, 22), QPointF(25, 31));
    } else if (side) {
        const double a = pose.step == 1 ? -4.5 : pose.step == 2 ? 4.5 : 0;
        p.drawEllipse(QPointF(20 + a * facing, 26), 2.3, 2.3);
    } else {
        const double a = pose.step == 1 ? -4 : pose.step == 2 ? 4 : 0;
        p.drawEllipse(QPointF(10.5 + (a < 0 ? 1 : 0), 26 + a), 2.3, 2.3);
        p.drawEllipse(QPointF(29.5 - (a > 0 ? 1 : 0), 26 - a), 2.3, 2.3);
    }
    p.restore();
    if (pose.dead) {
        sparkle(p, QPointF(8, 12), 3.5, QColor(255, 240, 120));
        sparkle(p, QPointF(31, 9), 3.0, QColor(255, 240, 120));
        sparkle(p, QPointF(20, 6), 2.5, QColor(255, 255, 200));
    }
}

QImage ballsprite(const Pose& pose) {
    return supersampled(40, 40, 4, [&](QPainter& p) { paintball(p, pose); });
}

QImage eddiesprite(const Pose& pose) {
    return supersampled(40, 40, 4, [&](QPainter& p) { painteddie(p, pose); });
}

std::vector<CharacterImage> characterimages() {
    using V = Pose::View;
    auto pose = [](V v, int step, double lx = 0, double ly = 0) {
        Pose p;
        p.view = v;
        p.step = step;
        p.lookx = lx;
        p.looky = ly;
        return p;
    };
    std::vector<CharacterImage> out;
    // Idle: at rest, glance left, glance right, blink.
    auto idle = [&](auto sprite) {
        Pose a = pose(V::Front, 0);
        Pose b = pose(V::Front, 0, -1, 0);
        Pose c = pose(V::Front, 0, 1, 0);
        Pose d = pose(V::Front, 0);
        d.blink = true;
        d.smile = true;
        return std::vector<QImage>{sprite(a), sprite(b), sprite(c), sprite(d)};
    };
    auto walk = [&](auto sprite, V v, double lx, double ly, double roll0, double roll1) {
        Pose a = pose(v, 1, lx, ly);
        a.roll = roll0;
        Pose b = pose(v, 2, lx, ly);
        b.roll = roll1;
        return std::vector<QImage>{sprite(a), sprite(b)};
    };
    // The game shows Eddie's sideways push as pattern 0 of his walk that way, and either
    // character's push up or down as pattern 1 of the walk that way: those patterns lean.
    auto leaning = [&](auto sprite, V v, double lx, double ly, int pushpattern,
                       std::array<double, 2> roll = {0, 0}) {
        std::vector<QImage> out;
        for (int k = 0; k < 2; ++k) {
            Pose a = pose(v, k + 1, lx, ly);
            a.push = k == pushpattern;
            a.roll = roll[static_cast<size_t>(k)];
            out.push_back(sprite(a));
        }
        return out;
    };
    auto push = [&](auto sprite, V v) {
        Pose a = pose(v, 1);
        a.push = true;
        Pose b = pose(v, 2);
        b.push = true;
        return std::vector<QImage>{sprite(a), sprite(b)};
    };
    Pose dead;
    dead.dead = true;

    out.push_back({"ball", idle(ballsprite)});
    out.push_back({"ballsus", leaning(ballsprite, V::Back, 0, -1, 1, {0, 90})});
    out.push_back({"balljos", leaning(ballsprite, V::Front, 0, 1, 1, {90, 0})});
    out.push_back({"balls", walk(ballsprite, V::Left, -1, 0, 20, -25)});
    out.push_back({"balld", walk(ballsprite, V::Right, 1, 0, -20, 25)});
    out.push_back({"ballid", push(ballsprite, V::Right)});
    out.push_back({"ballis", push(ballsprite, V::Left)});
    out.push_back({"ballmort", {ballsprite(dead)}});
    out.push_back({"divaz", idle(eddiesprite)});
    out.push_back({"eddiesus", leaning(eddiesprite, V::Back, 0, -1, 1)});
    out.push_back({"eddiejos", leaning(eddiesprite, V::Front, 0, 1, 1)});
    out.push_back({"eddies", leaning(eddiesprite, V::Left, -1, 0, 0)});
    out.push_back({"eddied", leaning(eddiesprite, V::Right, 1, 0, 0)});
    out.push_back({"eddiemort", {eddiesprite(dead)}});
    return out;
}

} // namespace art
