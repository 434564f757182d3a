// Writing the player's own files: the player names and the configuration, as soon as they change
// and again when the program closes.
#pragma once

#include <string>

struct App;

// False for a run that must leave the player's files alone: a test run, a replay watched, or a
// game whose folder cannot take files.
bool savesfiles(const App& app);
// Each writes its file atomically and returns the reason when it could not; empty when written or
// when the run saves nothing.
std::string writeplayersfile(App& app);
std::string writesettingsfile(App& app);
// The same when a change is made during the run: a failure goes to standard error, and the close
// reports it again when it still fails.
void saveplayers(App& app);
void savesettings(App& app);
