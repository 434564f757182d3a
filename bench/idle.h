// The game at rest and its presenter without a GPU: what an idle main menu costs, and the
// program's own scaled present against a plain copy of the window's pixels.
#pragma once

#include <cstdint>
#include <string>

struct IdleFigures {
    uint64_t presented = 0; // frames shown during the rest
    double seconds = 0;     // of the rest, measured
    double cpu = 0;         // share of one core that the main thread used, 0..1
};

// The main menu, its items in place, left alone for `seconds` in a 640 x 480 window: the real
// frame loop runs until a quit arrives.
IdleFigures idlemainmenu(const std::string& datadir, int seconds);

struct ScaledPresentFigures {
    double present = 0;    // us for one new frame shown at 1920 x 1080 by Display
    double copy = 0;       // us for a plain copy of the window's 1920 x 1080 32-bit pixels
    bool software = false; // Display scaled the frame itself (no GPU renderer)
};

// `frames` new frames (a pixel changes each time) shown in a 1920 x 1080 window.
ScaledPresentFigures scaledpresent(int frames);
