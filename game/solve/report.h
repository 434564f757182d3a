// The solver's result and progress in words, as the command line and the editor show them.
#pragma once

#include <cstdint>
#include <string>

struct SolveResult;
struct SolveProgress;

// "123,456"; from a million on "2.1 M".
std::string countwords(uint64_t n);

// One line: "won in 57 moves (14.2 s of play)", "no way to win (123,456 states)" or
// "undecided after 60 s (2.1 M states): 14 of 20 infotrons, exit not reached".
std::string resultline(const SolveResult& r);

// "states 123,456  41,000/s  96 MB  best 14 of 20 infotrons, exit not reached  3.0 s"
std::string progressline(const SolveProgress& p, double elapsed);

// "14 of 20 infotrons, exit not reached"
std::string bestprogress(int32_t infotrons, int32_t needed, bool exitreached);
