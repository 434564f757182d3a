// The simulation steps of the play screen and the entries they call in one another.
#pragma once

#include <cstdint>

struct Game;
struct LevelRecord;

// Level loading
void loadlevel(Game& g, int32_t k);                      // reads level k of the levels file, then setuplevel
void setuplevel(Game& g, const LevelRecord& record);     // everything after reading the record

// The player (TMurphy's move)
void murphymove(Game& g, int32_t elapsed);
void placebomb(Game& g, int32_t column, int32_t row);
void traphit(Game& g, int32_t column, int32_t row);
void extralife(Game& g);
void detonateterminal(Game& g, int32_t column, int32_t row);
void exittip(Game& g);

// Explosions and bombs
void explodeat(Game& g, int32_t column, int32_t row); // guarded by the explosion lock
void explode(Game& g, int32_t column, int32_t row);
void infotronburst(Game& g, int32_t column, int32_t row);
void addexplosionpicture(Game& g, int32_t column, int32_t row);
void updateexplosions(Game& g, int32_t elapsed);
void updatebombs(Game& g, int32_t elapsed);
void resetexplosions(Game& g);
void removemover(Game& g, int32_t k);
void loselife(Game& g);

// Falling, rolling and pushed objects; roaming creatures
void updateworld(Game& g, int32_t elapsed);
void updatemovers(Game& g, int32_t elapsed);
