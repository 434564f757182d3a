// Level loading: the record, the border ring, the moving objects, the graphics set and counters.
#include "game/core/loadlevel.h"

#include <chrono>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/sim.h"
#include "shared/config.h"
#include "shared/datadirs.h"
#include "shared/dirlookup.h"
#include "shared/levelsfile.h"
#include "shared/printable.h"
#include "shared/replayfile.h"

namespace {

constexpr int32_t kStartLives = 3;
constexpr int kWidePicture = 168; // a picture this wide or high takes fixed offsets
constexpr int32_t kWideOffsetY = 6;
constexpr int32_t kHighOffsetX = 13;

std::string describe(const Game& g, int32_t k) {
    std::string text = "Level " + std::to_string(k);
    if (k >= 1 && k <= kMaxLevels && !g.play.levelnames[k].empty())
        text += " \"" + g.play.levelnames[k] + "\"";
    return text;
}

// Every cell loses its drawing values; the codes stay, so cells outside the new level and its
// ring keep those of earlier levels. With `keeprecord`, the stored words of the level proper
// (already read into place) are kept.
void cleargrid(tlevel& level, bool keeprecord) {
    for (int32_t r = 0; r < kGridSize; ++r)
        for (int32_t c = 0; c < kGridSize; ++c) {
            tcell& cellref = level.cells[r][c];
            cellref.phase = 0;
            cellref.offsetx = cellref.offsety = 0;
            if (keeprecord && r >= 1 && r <= level.height && c >= 1 && c <= level.width) continue;
            cellref.layer = layer::Pass1;
            cellref.spare = cellref.patternbase = 0;
        }
}

void copyrecord(const LevelRecord& record, tlevel& level) {
    level.graphicsfile = record.graphicsfile;
    level.levelname = record.levelname;
    level.startx = record.startx;
    level.starty = record.starty;
    level.reserved = record.reserved;
    level.width = record.width;
    level.height = record.height;
    for (int32_t r = 1; r <= record.height; ++r)
        for (int32_t c = 1; c <= record.width; ++c) {
            const tcell& from = record.cells[r][c];
            tcell& to = level.cells[r][c];
            to.code = from.code;
            to.spare = from.spare;
            to.layer = from.layer;
            to.patternbase = from.patternbase;
        }
    level.needed = record.needed;
}

void borderring(tlevel& level) {
    const int32_t w = level.width, h = level.height;
    for (int32_t c = 1; c <= w; ++c)
        level.cells[0][c].code = level.cells[h + 1][c].code = cell::BorderHorizontal;
    for (int32_t r = 1; r <= h; ++r)
        level.cells[r][0].code = level.cells[r][w + 1].code = cell::BorderVertical;
    level.cells[0][0].code = cell::BorderTopLeft;
    level.cells[0][w + 1].code = cell::BorderTopRight;
    level.cells[h + 1][0].code = cell::BorderBottomLeft;
    level.cells[h + 1][w + 1].code = cell::BorderBottomRight;
}

// Creatures leave the grid for the objects list, in reading order; their cells become held.
void takeoutmovers(tlevel& level) {
    level.objectcount = 0;
    for (int32_t r = 1; r <= level.height; ++r)
        for (int32_t c = 1; c <= level.width; ++c) {
            tcell& cellref = level.cells[r][c];
            if (cellref.code != cell::Mover1 && cellref.code != cell::Mover2) continue;
            const int32_t k = ++level.objectcount;
            tobject& o = level.objects[k];
            o.x = kCellPixels * c;
            o.y = kCellPixels * r;
            o.col = c;
            o.row = r;
            o.code = cellref.code;
            o.framecount = cellref.code == cell::Mover1 ? 8 : 0;
            o.kind = cellref.code == cell::Mover1 ? 1 : 2;
            o.frame = 0;
            o.moving = 0;
            o.phase = 0;
            o.heading = 0;
            level.turning[k] = 0;
            cellref.code = cell::Occupied;
        }
}

void loadgraphics(Game& g) {
    PlayState& p = g.play;
    const std::string& name = p.level.graphicsfile;
    // A levels file passed between players must not make the game open files elsewhere; an empty
    // name would match the empty name before the first set and play without tiles.
    if (!isbarefilename(name))
        throw std::runtime_error("the graphics set \"" + printable(name) +
                                 "\" is not a plain file name");
    if (name == p.lastgraphicsfile) return; // exact: another spelling loads the set again
    const auto path = lookupdatafile(g.userdir, g.gamedir, name);
    if (!path) throw std::runtime_error("the graphics set \"" + printable(name) + "\" is missing");
    g.tiles->loadfromfile(*path);
    p.lastgraphicsfile = name;
}

void setupcells(Game& g) {
    PlayState& p = g.play;
    tlevel& level = p.level;
    const int items = g.tiles->itemcount();
    p.infotronsneeded = 0;
    p.levelresult = 2;
    for (int32_t r = 1; r <= level.height; ++r)
        for (int32_t c = 1; c <= level.width; ++c) {
            tcell& cellref = level.cells[r][c];
            if (level.needed != 0)
                p.infotronsneeded = level.needed;
            else if (cellref.code == cell::Infotron)
                ++p.infotronsneeded;
            const int32_t frames = framecountof(g.tables, cellref.code);
            if (frames > 0) cellref.phase = g.rng.random(frames);
            // A code with no image in this set (a level made for another set) takes no offsets.
            if (cellref.code < 0 || cellref.code >= items) continue;
            cellref.offsetx = g.tiles->skipwidth(cellref.code);
            cellref.offsety = g.tiles->skipheight(cellref.code);
            if (g.tiles->width(cellref.code) == kWidePicture) cellref.offsety = kWideOffsetY;
            if (g.tiles->height(cellref.code) == kWidePicture) cellref.offsetx = kHighOffsetX;
        }
}

void resetcounters(PlayState& p) {
    p.lives = kStartLives;
    p.levtime = 0;
    p.infotronsgot = 0;
    p.bombsheld = 0;
    p.framebombs = 0;
}

// The player and the outcome as no level has touched them: a replay starts from the load alone.
void resetplayer(PlayState& p) {
    p.playerstate = 0;
    p.dying = false;
    p.deathtimer = 0;
    p.idling = false;
    p.idletimer = p.idleanimtimer = 0;
    p.sprite = PlayerSprite{};
    p.exitreached = p.gameover = p.aborted = false;
    p.aborttimer = p.gameovertimer = p.exittimer = p.endtimer = 0;
}

// Everything after the record is in the play field.
void finishload(Game& g) {
    PlayState& p = g.play;
    resetplayer(p);
    borderring(p.level);
    takeoutmovers(p.level);
    p.pixelx = p.level.startx;
    p.pixely = p.level.starty;
    p.playerx = p.level.startx;
    p.playery = p.level.starty;
    p.fallcount = 0;
    loadgraphics(g);
    setupcells(g);
    resetcounters(p);
    resetexplosions(g);
}

bool sizefits(const LevelRecord& record) {
    return record.width >= 1 && record.width <= kMaxLevelSide && record.height >= 1 &&
           record.height <= kMaxLevelSide;
}

// The player is placed, moved and drawn from the start; one far outside the grid would carry it
// off the play field and its coordinates past what the arithmetic and the blitter can hold.
void checkrecord(const LevelRecord& record) {
    if (!sizefits(record))
        throw std::runtime_error("its size " + std::to_string(record.width) + " x " +
                                 std::to_string(record.height) + " is outside 1..99");
    int32_t column = 0, row = 0;
    if (!startcell(record, column, row))
        throw std::runtime_error("its start position (" + std::to_string(record.startx) + ", " +
                                 std::to_string(record.starty) +
                                 ") is not the centre of a cell inside the level");
}

} // namespace

bool startcell(const LevelRecord& record, int32_t& column, int32_t& row) {
    if (!sizefits(record)) return false;
    // In 64 bits: the file may hold any 32-bit value.
    const int64_t half = kCellPixels / 2;
    const int64_t x = int64_t(record.startx) - half, y = int64_t(record.starty) - half;
    if (x < 0 || y < 0 || x % kCellPixels != 0 || y % kCellPixels != 0) return false;
    const int64_t c = x / kCellPixels, r = y / kCellPixels;
    if (c < 1 || c > record.width || r < 1 || r > record.height) return false;
    column = int32_t(c);
    row = int32_t(r);
    return true;
}

std::string levelspath(const Game& g) {
    if (!g.levelsfilepath.empty()) return g.levelsfilepath;
    // The configuration names a file of the game's folders, never one elsewhere.
    if (!isbarefilename(g.config.levelsfile))
        throw std::runtime_error(printable("the \"Levels File\" value \"" + g.config.levelsfile +
                                           "\" of " + kConfigurationFile +
                                           " is not a plain file name"));
    if (auto found = lookupdatafile(g.userdir, g.gamedir, g.config.levelsfile)) return *found;
    return g.gamedir + g.config.levelsfile;
}

void loadlevel(Game& g, int32_t k) {
    // The seed is kept, so a replay plays the level the same way; a fixed one lets tests do so.
    g.play.seed =
        g.fixedseed != 0
            ? g.fixedseed
            : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    g.rng.reseed(g.play.seed);
    try {
        if (k < 1 || k > g.play.levels.levelcount)
            throw std::runtime_error("the levels file has " +
                                     std::to_string(g.play.levels.levelcount) + " levels");
        cleargrid(g.play.level, false);
        readlevel(levelspath(g), g.play.levels, k, g.play.level);
        checkrecord(g.play.level);
        g.play.digest = leveldigest(g.play.level);
        finishload(g);
    } catch (const std::exception& e) {
        throw LevelLoadError(printable(describe(g, k) + ": " + e.what()));
    }
}

void setuplevel(Game& g, const LevelRecord& record) {
    try {
        checkrecord(record);
        g.play.digest = leveldigest(record);
        const bool inplace = &record == &g.play.level;
        cleargrid(g.play.level, inplace);
        if (!inplace) copyrecord(record, g.play.level);
        finishload(g);
    } catch (const std::exception& e) {
        throw LevelLoadError(printable("Level \"" + record.levelname + "\": " + e.what()));
    }
}

void startlevel(Game& g) {
    loadlevel(g, g.play.levelnumber);
    g.play.paused = false;
}
