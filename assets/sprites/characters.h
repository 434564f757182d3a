// The two player characters: poses drawn in a 40 x 40 box, for sprites and larger portraits.
#pragma once

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace art {

// What a pose shows; the same description draws either character.
struct Pose {
    enum class View { Front, Back, Left, Right };
    View view = View::Front;
    double lookx = 0; // pupils, -1..1
    double looky = 0;
    bool blink = false;
    int step = 0; // walking phase: 0 standing, 1 and 2 alternate feet
    bool push = false; // leaning into a push towards the view's side
    bool dead = false;
    double roll = 0; // degrees the ball's seam has turned
    bool smile = false;
};

// Paints into the 40 x 40 box at the painter's origin.
void paintball(QPainter& p, const Pose& pose);
void painteddie(QPainter& p, const Pose& pose);

QImage ballsprite(const Pose& pose);
QImage eddiesprite(const Pose& pose);

struct CharacterImage {
    std::string name;
    std::vector<QImage> patterns;
};
// Every image of both characters, in the order the list keeps them.
std::vector<CharacterImage> characterimages();

} // namespace art
