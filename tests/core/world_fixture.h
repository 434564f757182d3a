// A small play field for the simulation tests: a level from a text map, a recording of sounds and
// messages, and frame stepping with fixed elapsed times.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/effects.h"
#include "game/core/game.h"
#include "game/core/sim.h"
#include "game/core/textmap.h"

struct RecordingEffects : Effects {
    std::vector<std::string> sounds;
    std::vector<int> messages;
    std::array<bool, 101> shown{};

    void playsound(const char* name) override { sounds.emplace_back(name); }
    void stopsound(const char*) override {}
    void showmessage(int number) override {
        messages.push_back(number);
        if (number >= 1 && number <= 100) shown[number] = true;
    }
    bool messageshown(int number) const override {
        return number >= 1 && number <= 100 && shown[number];
    }
    int count(std::string_view name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

// Flat tiles without offsets; loading is never asked for (the fixture names the set as loaded).
struct FakeTiles : TileSet {
    void loadfromfile(const std::string&) override {}
    int itemcount() const override { return 100; }
    int patterncount(int) const override { return 1; }
    int skipwidth(int) const override { return 0; }
    int skipheight(int) const override { return 0; }
};

class WorldTest : public ::testing::Test {
  protected:
    std::unique_ptr<Game> game = std::make_unique<Game>();
    Game& g = *game;
    PlayState& p = g.play;
    tlevel& lv = g.play.level;
    RecordingEffects fx;
    FakeTiles tiles;
    TextLegend legend;

    WorldTest() {
        g.effects = &fx;
        g.tiles = &tiles;
        initanimationtables(g.tables, g.config.speed);
    }

    // Loads a map given as rows (header lines allowed before "map:" is implied).
    void load(std::initializer_list<std::string_view> rows, uint64_t seed = 1) {
        std::string text = "map:\n";
        for (auto row : rows)
            (text += row) += '\n';
        auto record = std::make_unique<LevelRecord>();
        parsetextmap(text, *record, &legend);
        p.lastgraphicsfile = record->graphicsfile;
        setuplevel(g, *record);
        g.rng.reseed(seed);
        fx.sounds.clear();
        fx.messages.clear();
    }

    // Puts the player's centre at a point; `pixelx`, `pixely` follow as the move would leave them.
    void playerat(double x, double y) {
        p.playerx = x;
        p.playery = y;
        p.pixelx = static_cast<int32_t>(x);
        p.pixely = static_cast<int32_t>(y);
    }
    void playercell(int32_t c, int32_t r) { playerat(40.0 * c + 20, 40.0 * r + 20); }

    void world(int32_t elapsed, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            updateworld(g, elapsed);
    }
    void movers(int32_t elapsed, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            updatemovers(g, elapsed);
    }

    int32_t at(int32_t c, int32_t r) const { return lv.cells[r][c].code; }

    // The level proper printed row by row, ring left out.
    std::vector<std::string> rows() const {
        auto all = printgrid(lv, legend);
        std::vector<std::string> inner;
        for (size_t r = 1; r + 1 < all.size(); ++r)
            inner.push_back(all[r].substr(1, all[r].size() - 2));
        return inner;
    }
};

// Prints a grid one row per line for a readable failure.
inline std::string joined(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows)
        (out += r) += '\n';
    return out;
}
