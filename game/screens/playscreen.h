// The play screen (9) and the level-end screen (10): the handlers the screen table installs.
#pragma once

#include <cstdint>

struct App;

// One play frame: the simulation unless paused, the drawing, then the level's outcome and the
// screen requests.
void gametick(App& app, int32_t elapsed);
// The recording of the level just loaded, and its end: the run is kept as the player's last and,
// when it is the fastest win, best (game/screens/replays.h). Failures are reported on standard
// error; the game goes on.
void beginrecording(App& app);
void finishrecording(App& app);
// The frozen play field with the outcome picture for just over two seconds, then the players
// screen; a won level is recorded in the player's progress.
void levelend(App& app, int32_t elapsed);

// Top-left corner of the outcome picture on the back surface.
constexpr int kOutcomeX = 206;
constexpr int kOutcomeY = 173;
// Draws the picture of the level's outcome (won, killed, aborted) over the play field, if any.
void drawoutcome(App& app);
