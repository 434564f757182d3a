// The character images of the player's sprite, for both characters.
#include "game/core/player_images.h"

#include "game/core/game.h"
#include "game/core/sprite.h"

namespace {
constexpr double kWalkAnimSpeed = 0.01; // patterns per millisecond

const char* pick(const Game& g, const char* ball, const char* other) {
    return g.config.ballcharacter ? ball : other;
}
} // namespace

void setrestimage(Game& g) {
    setspriteimage(g.play.sprite, pick(g, "ball", "divaz"), 1, false);
}

void setdirectionimage(Game& g, int32_t d) {
    PlayerSprite& sprite = g.play.sprite;
    switch (d) {
    case 1:
        setspriteimage(sprite, pick(g, "ballsus", "eddiesus"), 2, true);
        break;
    case 2:
        setspriteimage(sprite, pick(g, "balljos", "eddiejos"), 2, true);
        break;
    case 3:
        setspriteimage(sprite, pick(g, "balls", "eddies"), 2, true);
        break;
    case 4:
        setspriteimage(sprite, pick(g, "balld", "eddied"), 2, true);
        break;
    default:
        return;
    }
    sprite.animspeed = kWalkAnimSpeed;
}

void setpushimage(Game& g, bool right) {
    PlayerSprite& sprite = g.play.sprite;
    sprite.image = right ? pick(g, "ballid", "eddied") : pick(g, "ballis", "eddies");
    sprite.animpos = 0;
    sprite.looping = false;
}

void setdeathimage(Game& g) {
    PlayerSprite& sprite = g.play.sprite;
    setspriteimage(sprite, pick(g, "ballmort", "eddiemort"), 1, false);
    sprite.animpos = 0;
}
