// Where replays are kept and which run is kept as a player's best.
#pragma once

#include <string>
#include <string_view>

struct Game;
struct Replay;

// The folder of every replay the game writes, with its trailing separator. The one place that
// says where: a player's runs are kept in a folder of it named after the player.
std::string replaysfolder(const Game& g);

// A name made safe as one file name, reversibly: every byte outside A-Z a-z 0-9 _ - becomes %XX,
// so "/" and ".." can never form a path; the empty name becomes "%". A name whose encoding would
// pass kMaxSafeName bytes keeps its first part and ends in "~" and a digest of the whole name.
constexpr size_t kMaxSafeName = 200;
std::string safefilename(std::string_view name);

// The current player's folder and the files in it.
std::string playerreplays(const Game& g);
std::string bestrunpath(const Game& g, const Replay& run);
std::string lastrunpath(const Game& g);

// True when a run takes the place of the best run kept for its level: a won run, faster than the
// kept one, or any won run when none is kept, the kept one is damaged, or its level has changed.
bool keepsbest(const Replay& run, const Replay* kept);

// Writes the run as the player's last one and, when keepsbest says so, as the best one; creates
// the folders on first use. Throws FileError or FormatError naming the file.
void saverun(const Game& g, const Replay& run);
