// The checks before saving: what would make a level unplayable in the game.
#pragma once

#include <string>
#include <vector>

struct LevelRecord;
class LevelsDocument;

// The problems of level k, one line each ("Level 3 \"Caves\": no exit"); none when it
// can be played.
std::vector<std::string> levelproblems(const LevelRecord& level, int k);
// The problems of every level of the document, level by level.
std::vector<std::string> documentproblems(const LevelsDocument& doc);
