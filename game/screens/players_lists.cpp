// The players screen's two lists: three neighbouring player entries and three neighbouring levels.
#include <cstdio>

#include "game/screens/app.h"
#include "game/screens/menupictures.h"
#include "game/screens/players.h"

namespace {
// The level lines are 26 pixels apart, and the player lines below use the same spacing two pixels
// higher.
constexpr int kAbove = 279, kMiddle = 305, kBelow = 331; // level lines
constexpr int kPlayerAbove = 277, kPlayerMiddle = 303, kPlayerBelow = 329;
constexpr int kPlayerTextWidth = 186; // from the names' x to the right end of the list's band
constexpr int kLevelTextWidth = 254;  // likewise for the level lines

// Red replaces whatever colour the line would have had, so the middle line also loses its lime
// when its level is locked.
uint32_t playable(bool yes, uint32_t colour) {
    return yes ? colour : colour::red;
}
} // namespace

ListLines playerlines(const Game& g) {
    ListLines out;
    const int32_t current = currententry(g);
    // The first entry has no line above and the last none below, so the list has two or three
    // lines and fits its array of three.
    if (current > 1) out.add(current - 1, kPlayerAbove, colour::yellow);
    out.add(current, kPlayerMiddle, colour::lime);
    if (current < kMaxPlayers) out.add(current + 1, kPlayerBelow, colour::yellow);
    return out;
}

ListLines levellines(const Game& g) {
    ListLines out;
    const int32_t n = g.play.levelnumber, count = g.play.levels.levelcount;
    // An empty level list or a number outside it gives no lines, which also keeps drawlists from
    // looking up a level name that does not exist.
    if (n < 1 || n > count) return out;
    // Cheat mode makes every level playable, so no line is red and the player's progress is not
    // read.
    if (g.shell.cheatmode) {
        if (n > 1) out.add(n - 1, kAbove, colour::yellow);
        out.add(n, kMiddle, colour::lime);
        if (n < count) out.add(n + 1, kBelow, colour::yellow);
        return out;
    }
    const int32_t reached = g.players.levelreached[static_cast<size_t>(currententry(g))];
    const bool names = g.players.playercount > 0;
    // Level 1 needs no progress, only that some player exists, and there is no line above it.
    if (n == 1) {
        out.add(1, kMiddle, playable(names, colour::lime));
        if (count >= 2) out.add(2, kBelow, playable(reached != 1, colour::yellow));
        return out;
    }
    // With 5 reached and level 5 chosen, 4 is yellow, 5 lime and 6 red. With level 7 chosen, 6, 7
    // and 8 are all red.
    out.add(n - 1, kAbove, playable(names && reached >= n - 1, colour::yellow));
    out.add(n, kMiddle, playable(reached >= n, colour::lime));
    // The last level has no line below it, so the number stays within the level count.
    if (n < count) out.add(n + 1, kBelow, playable(reached >= n + 1, colour::yellow));
    return out;
}

void drawlists(App& app, int left, int right) {
    const Game& g = *app.game;
    const ListLines players = playerlines(g);
    // Only the first count lines are filled; the rest of the array holds defaults and must not be
    // drawn.
    for (int k = 0; k < players.count; ++k) {
        const ListLine& l = players.lines[static_cast<size_t>(k)];
        app.dxdraw.drawtext(left + 77, l.y, g.players.playernames[static_cast<size_t>(l.number)],
                            menutext(l.colour), kPlayerTextWidth);
    }
    const ListLines levels = levellines(g);
    char text[300];
    for (int k = 0; k < levels.count; ++k) {
        const ListLine& l = levels.lines[static_cast<size_t>(k)];
        // A long level name is cut to fit the buffer and still ends with a zero, so the number at
        // the front is kept. For level 3 the line reads "3 " and then its name.
        std::snprintf(text, sizeof text, "%d %s", l.number,
                      g.play.levelnames[static_cast<size_t>(l.number)].c_str());
        app.dxdraw.drawtext(right + 65, l.y, text, menutext(l.colour), kLevelTextWidth);
    }
}
