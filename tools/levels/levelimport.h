// The import command: levels of a SupaPlex levels file appended to a levels file.
#pragma once

#include <string>
#include <vector>

// Appends the SupaPlex levels numbered in `numbers` (all 111 in order when it is empty) to the
// levels file `target`, created with an empty author when it does not exist. Each level is named
// after its title, with graphics "computer.dxg". Everything is checked before the target is
// replaced atomically: on any error (std::runtime_error naming the file: a number outside 1..111,
// a damaged target, more than 200 levels, a short or unreadable source) it is left as it was.
// Returns the line that says what was appended.
std::string importlevels(const std::string& source, const std::string& target,
                         const std::vector<int>& numbers);
