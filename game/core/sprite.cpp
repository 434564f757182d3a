// The image sprite's per-frame animation step.
#include "game/core/sprite.h"

#include <cmath>

// Advances a sprite's pattern position with time and switches its image. Switching leaves position
// and speed alone, so callers set those when the new animation needs them.
void animatesprite(PlayerSprite& sprite, int32_t elapsed) {
    if (sprite.patterncount <= 0) return;
    const double count = sprite.patterncount;
    sprite.animpos += sprite.animspeed * elapsed;
    if (sprite.looping) {
        // With 2 patterns, a position of 2.3 wraps to 0.3, keeping the fraction.
        if (sprite.animpos >= count) sprite.animpos = std::fmod(sprite.animpos, count);
    } else if (sprite.animpos >= count) {
        sprite.animpos = count - 1;
        sprite.animspeed = 0;
    }
}

void setspriteimage(PlayerSprite& sprite, const char* image, int32_t patterncount, bool looping) {
    sprite.image = image;
    sprite.patterncount = patterncount;
    sprite.looping = looping;
}
