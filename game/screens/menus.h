// The menu screens' per-frame handlers, installed by the screen table.
#pragma once

#include <cstdint>

struct App;

void introscreen(App& app, int32_t elapsed);       // screen 0
void mainmenu(App& app, int32_t elapsed);          // screen 2
void playersscreen(App& app, int32_t elapsed);     // screen 3
void informationscreen(App& app, int32_t elapsed); // screen 6
void creditsscreen(App& app, int32_t elapsed);     // screen 7
void characterscreen(App& app, int32_t elapsed);   // screen 11
void endscreen(App& app, int32_t elapsed);         // screen 12

// Timings and limits of the menus.
constexpr double kIntroFade = 255;     // ms of the logo's fade-in
constexpr double kIntroSoundAt = 1000; // ms
constexpr double kIntroLength = 7500;  // ms
constexpr double kCreditsStop = -1200; // the credits image's last y
constexpr double kEndImageStop = 200;  // the end screen's image's last y
constexpr int32_t kInfoPages = 7;
constexpr int32_t kMenuItems = 4;
