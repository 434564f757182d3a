// The players screen's parts: its input steps, the name editing and the two lists it draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct App;
struct Game;
struct PlayersScreenState;

constexpr const char* kNoName = "----------Noname----------";
constexpr int kNameWidthLimit = 120;   // pixels in "Arial" 14
constexpr size_t kMaxNameLength = 255; // the player names file's one-byte length
constexpr double kPressedEnd = 10;     // pressed pictures: timer from 1, 0.1 per ms

// Held-key stepping of the chosen level: at once, every 12 frames, after 36 frames every 6.
bool heldstep(uint16_t counter);

// The interactive steps, in their order, while every panel is in place.
void playersinput(App& app, int32_t dt); // held states to the level arrows
void playersnames(App& app);             // edit and delete, name field, add button
// The typed character waiting, while a name is typed; draws the text and the cursor.
void playerstyping(App& app, int32_t dt, int left);
// Stores the typed name: a new entry after the last one in use, or the entry being edited.
void storetypedname(App& app);
// Leaving the screen ends the typing: a name typed so far is kept as the add button keeps it.
void endtyping(App& app);
// A newly current player starts on a level they may play: the chosen level is lowered to theirs.
void fitlevelnumber(Game& g);
// Deletes entry `currentplayer`: the entries after it move down one place.
void deleteplayer(Game& g);

// A line of the player list or of the level list.
struct ListLine {
    int32_t number = 0; // the entry or level number
    int y = 0;
    uint32_t colour = 0;
};
struct ListLines {
    std::array<ListLine, 3> lines{};
    int count = 0;
    void add(int32_t number, int y, uint32_t colour) {
        lines[static_cast<size_t>(count++)] = ListLine{number, y, colour};
    }
};
ListLines playerlines(const Game& g);
// The levels around the chosen one; red for those the current player cannot play.
ListLines levellines(const Game& g);
void drawlists(App& app, int left, int right);

// The entry shown in the middle, held within the array.
int32_t currententry(const Game& g);
