// A play field loaded from a text map, with recorded sounds and messages, for driving the
// player's move frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/cells.h"
#include "game/core/effects.h"
#include "game/core/game.h"
#include "game/core/sim.h"
#include "game/core/textmap.h"

// Kept apart from the other fixtures of this test program, which have helpers of the same names.
namespace playertest {

class RecordingEffects : public Effects {
  public:
    void playsound(const char* name) override { sounds.emplace_back(name); }
    void stopsound(const char*) override {}
    void showmessage(int number) override {
        if (number <= 7 && !tips) return;
        messages.push_back(number);
        shown.at(number) = true;
    }
    bool messageshown(int number) const override { return shown.at(number); }

    void reset() {
        sounds.clear();
        messages.clear();
        shown.fill(false);
    }
    int soundcount(const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    int messagecount(int number) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), number));
    }

    bool tips = true;
    std::vector<std::string> sounds;
    std::vector<int> messages;
    std::array<bool, 101> shown{};
};

// A graphics set whose images have no patterns and no drawing offsets.
class BlankTiles : public TileSet {
  public:
    void loadfromfile(const std::string&) override {}
    int itemcount() const override { return cell::LastCode + 1; }
    int patterncount(int) const override { return 0; }
    int skipwidth(int) const override { return 0; }
    int skipheight(int) const override { return 0; }
};

struct Keys {
    bool up = false, down = false, left = false, right = false;
    bool snap = false, bomb = false;
};

struct Put {
    int column, row;
    char ch;
};

// Rows of a width x height text map filled with `fill`, the start at (startc, startr).
inline std::string textmap(int width, int height, int startc, int startr,
                           std::initializer_list<Put> puts, char fill = '.') {
    std::vector<std::string> rows(height, std::string(width, fill));
    rows[startr - 1][startc - 1] = '@';
    for (const Put& p : puts)
        rows[p.row - 1][p.column - 1] = p.ch;
    std::string text;
    for (const std::string& r : rows)
        text += r + "\n";
    return text;
}

class PlayerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        g->effects = &fx;
        g->tiles = &tiles;
        initanimationtables(g->tables, g->config.speed);
    }

    // Loads the rows of a text map (the level proper, '@' the start) with the given header.
    void load(const std::string& rows, int needed = 0) {
        auto record = std::make_unique<LevelRecord>();
        parsetextmap("needed: " + std::to_string(needed) + "\nmap:\n" + rows, *record);
        g->play.lastgraphicsfile = record->graphicsfile; // the set counts as loaded
        setuplevel(*g, *record);
        // What the shell's reset clears between levels.
        PlayState& p = g->play;
        p.playerstate = 0;
        p.dying = p.idling = p.exitreached = p.gameover = false;
        p.deathtimer = p.idletimer = p.idleanimtimer = 0;
        release();
        fx.reset();
    }

    void press(const Keys& k) {
        g->input.up = k.up;
        g->input.down = k.down;
        g->input.left = k.left;
        g->input.right = k.right;
        g->input.snapkey = k.snap;
        g->input.bombkey = k.bomb;
    }
    void release() { press(Keys{}); }

    void frames(int count, int dt = 10) {
        for (int i = 0; i < count; ++i)
            murphymove(*g, dt);
    }

    // Holds the keys for one frame, then keeps moving without keys until the player rests.
    // Returns the frames taken.
    int step(const Keys& k, int dt = 10) {
        press(k);
        murphymove(*g, dt);
        release();
        int n = 1;
        while ((g->play.playerstate != 0 || g->play.dying) && n < 1000) {
            murphymove(*g, dt);
            ++n;
        }
        return n;
    }

    tcell& at(int column, int row) { return g->play.level.cells[row][column]; }
    int32_t code(int column, int row) { return at(column, row).code; }
    int column() const { return g->play.pixelx / 40; }
    int row() const { return g->play.pixely / 40; }
    bool centred() const {
        return g->play.pixelx % 40 == 20 && g->play.pixely % 40 == 20 &&
               g->play.playerx == g->play.pixelx && g->play.playery == g->play.pixely;
    }

    std::unique_ptr<Game> g = std::make_unique<Game>();
    RecordingEffects fx;
    BlankTiles tiles;
};

inline Keys direction(int d) {
    return {.up = d == 1, .down = d == 2, .left = d == 3, .right = d == 4};
}
inline Keys up() {
    return {.up = true};
}
inline Keys down() {
    return {.down = true};
}
inline Keys left() {
    return {.left = true};
}
inline Keys right() {
    return {.right = true};
}
inline Keys snap(Keys k) {
    k.snap = true;
    return k;
}
inline Keys bomb() {
    return {.bomb = true};
}

} // namespace playertest
