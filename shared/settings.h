// Settings kept in the configuration file, and the player records kept in the player names file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kMaxSongs = 100;
constexpr int kMaxLevelSongs = 100;
constexpr int kMaxPlayers = 100;

struct Configuration {
    bool ballcharacter = false; // "Character = Divaz"
    bool showtips = true;
    bool musicenabled = true;
    bool soundsenabled = true;
    int32_t speed = 300;
    std::string levelsfile = "Quillnest.lev";
    int32_t songcount = 0;
    std::array<std::string, kMaxSongs + 1> songs{}; // 1-based
    int32_t levelsongcount = 0;
    int32_t menusong = 0;
    std::array<int32_t, kMaxLevelSongs + 1> levelsongs{}; // 1-based; 0 means a random song
};

struct PlayerRecords {
    int32_t playercount = 0;
    int32_t reserved = 0;
    std::array<std::string, kMaxPlayers + 1> playernames{};  // 1-based
    std::array<int32_t, kMaxPlayers + 1> levelreached{};     // 1-based
    std::array<uint8_t, kMaxPlayers + 1> playercharacter{};  // 1: the "ball" character
    int32_t currentplayer = 1;                               // not stored

    // The values used when no file is read.
    void setdefaults() {
        playercount = 0;
        reserved = 0;
        currentplayer = 1;
        for (int k = 1; k <= kMaxPlayers; ++k) {
            playernames[k] = "----------Noname----------";
            levelreached[k] = 1;
            playercharacter[k] = 0;
        }
    }
};
