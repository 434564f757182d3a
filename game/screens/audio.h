// Sound effects by name and the music by song number.
#pragma once

#include <cstdint>

struct App;
struct Game;

void playsound(App& app, const char* name);
void stopsound(App& app, const char* name);
// Starts song n (0: a random one); false when the music player failed and music was disabled.
bool playsong(App& app, int32_t n);
void stopmusic(App& app);
// The song of level `levelnumber`: 0 (a random one) when the configuration has no entry for it.
int32_t levelsong(const Game& g);
// The music player's end-of-song notification: plays the song again.
void mediapNotify(App& app, uint32_t generation);
// Opens the sound output and loads "sounds.dxg" when the list is empty; false (with the reason
// on standard error) when either fails.
bool initsounds(App& app);
