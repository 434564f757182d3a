// The stress level played headless: the tick, the drawing, the raw blit limit of the same
// pictures, the whole frame and its allocations.
#pragma once

#include <cstdint>

struct App;

struct PlayRun {
    int rounds = 20; // each round starts again from the same steady state
    int framesperround = 50;
    int32_t elapsed = 10; // ms a frame
};

struct PlayFigures {
    double tick = 0, draw = 0, tickdraw = 0, shellframe = 0; // median microseconds a frame
    double pictures = 0; // the frame's pictures blitted raw, each from a surface of its own:
    double background = 0, tilesown = 0, blasts = 0; // its three parts
    double sheet = 0;                          // as many 40 x 40 tiles blitted from one RLE sheet
    double copy = 0;                           // one 640 x 480 frame copied
    int32_t visible = 0, tiles = 0, calls = 0; // median pictures a frame
    int32_t falling = 0, explosions = 0, creatures = 0; // median counts a frame
    int frames = 0;                                     // frames measured in each mode
    uint64_t playmax = 0, playtotal = 0;   // allocations of the simulation and the drawing
    uint64_t shellmax = 0, shelltotal = 0; // of the shell's whole frame, overlay texts included
    uint64_t news = 0, mallocs = 0;        // the shell frames' totals by kind
    bool stayed = true;                    // the play screen stayed on for every frame
};

// Loads the stress level into the running game, brings it to a steady state and measures.
PlayFigures runplay(App& app, const PlayRun& run);
