// The character images of the player's sprite, for both characters.
#include "game/core/player_images.h"

#include "game/core/game.h"
#include "game/core/pictures.h"
#include "game/core/sprite.h"

namespace {
// Chooses the picture and animation settings of the player's sprite for resting, walking, pushing
// and dying. Each setter asks pick for the picture of the character configured at that moment and
// stores it in the sprite, so a change of character shows only when a setter runs again. They hand
// over to setspriteimage, except the push image, which changes the sprite's fields directly.
constexpr double kWalkAnimSpeed = 0.01; // patterns per millisecond

const char* pick(const Game& g, GamePicture ball, GamePicture other) {
    return picturename(g.config.ballcharacter ? ball : other);
}
} // namespace

void setrestimage(Game& g) {
    setspriteimage(g.play.sprite, pick(g, GamePicture::ball, GamePicture::divaz), 1, false);
}

void setdirectionimage(Game& g, int32_t d) {
    // Up, down, left, right: the ball's picture, then the other character's.
    constexpr GamePicture kDirections[4][2] = {{GamePicture::ballsus, GamePicture::eddiesus},
                                               {GamePicture::balljos, GamePicture::eddiejos},
                                               {GamePicture::balls, GamePicture::eddies},
                                               {GamePicture::balld, GamePicture::eddied}};
    // Any other direction, 0 included, leaves the current image and animation as they are.
    if (d < 1 || d > 4) return;
    const GamePicture* pictures = kDirections[d - 1];
    PlayerSprite& sprite = g.play.sprite;
    setspriteimage(sprite, pick(g, pictures[0], pictures[1]), kWalkPatterns, true);
    sprite.animspeed = kWalkAnimSpeed;
}

// The pattern count and speed are not touched here and carry over from the previous image.
void setpushimage(Game& g, bool right) {
    PlayerSprite& sprite = g.play.sprite;
    sprite.image = right ? pick(g, GamePicture::ballid, GamePicture::eddied)
                         : pick(g, GamePicture::ballis, GamePicture::eddies);
    sprite.animpos = 0;
    sprite.looping = false;
}

void setdeathimage(Game& g) {
    PlayerSprite& sprite = g.play.sprite;
    setspriteimage(sprite, pick(g, GamePicture::ballmort, GamePicture::eddiemort), 1, false);
    // setspriteimage keeps the old position, which after a walk could lie beyond this single
    // pattern.
    sprite.animpos = 0;
}
