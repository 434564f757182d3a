// A level played without a window, sounds or pictures: the play screen's order per frame, with
// the cells' animations the drawing would advance.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/effects.h"
#include "game/script/script.h"

struct Game;
struct LevelRecord;
class ReplayRecorder;

class HeadlessPlay : public FramePlayer {
  public:
    HeadlessPlay();
    ~HeadlessPlay() override;
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    // Sets the level up as the game's level start does, with this seed and level number (which
    // a replay names). Throws LevelLoadError (a level with no start, a bad graphics name).
    void start(const LevelRecord& record, uint64_t seed, int32_t levelnumber);

    bool playing() const override { return screen == kPlayScreen; }
    // One frame of `dt` ms: the frame's input, the simulation step, the cells' animations and
    // the level's outcome. Does nothing once the level has handed over to another screen.
    void frame(uint8_t keys) override;
    void play(const ScriptCommand& c) { playcommand(*this, game(), c, dt); }

    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

    static constexpr int32_t kPlayScreen = 9;
    int32_t dt = 16;
    int32_t screen = kPlayScreen;
    int64_t frames = 0;
    ReplayRecorder* recorder = nullptr; // when set, every frame played is added to it

  private:
    class Quiet : public Effects {
      public:
        void playsound(const char*) override {}
        void stopsound(const char*) override {}
        void showmessage(int) override {}
        bool messageshown(int) const override { return false; }
    };
    class NoTiles : public TileSet {
      public:
        void loadfromfile(const std::string&) override {}
        int itemcount() const override { return 0; }
        int patterncount(int) const override { return 0; }
        int skipwidth(int) const override { return 0; }
        int skipheight(int) const override { return 0; }
    };
    std::unique_ptr<Game> game_;
    Quiet quiet_;
    NoTiles notiles_;
};
