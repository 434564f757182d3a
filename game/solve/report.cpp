// Words for the solver's numbers.
#include "game/solve/report.h"

#include <cstdio>

#include "game/solve/solver.h"

std::string countwords(uint64_t n) {
    char buffer[32];
    // The switch comes at exactly a million: 999999 still prints as "999,999", while 1000000
    // prints as "1.0 M".
    if (n >= 1000000) {
        std::snprintf(buffer, sizeof buffer, "%.1f M", static_cast<double>(n) / 1e6);
        return buffer;
    }
    std::string digits = std::to_string(n), out;
    for (size_t k = 0; k < digits.size(); ++k) {
        // A comma goes in wherever the digits still to come number a multiple of three: 41000 gets
        // one at k = 2, with three left. Testing k > 0 keeps 123456 from starting with a comma.
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

std::string bestprogress(int32_t infotrons, int32_t needed, bool exitreached) {
    return std::to_string(infotrons) + " of " + std::to_string(needed) + " infotrons, exit " +
           (exitreached ? "reached" : "not reached");
}

std::string resultline(const SolveResult& r) {
    char buffer[96];
    switch (r.outcome) {
    case SolveOutcome::Won:
        std::snprintf(buffer, sizeof buffer, "won in %d moves (%.1f s of play)", r.moves,
                      r.replay.time / 1000.0);
        return buffer;
    case SolveOutcome::NoWay:
        return "no way to win (" + countwords(r.states) + " states)";
    case SolveOutcome::Undecided:
        break;
    }
    // Only the part with the number is formatted into the buffer; the rest is joined as strings,
    // so its length needs no bound.
    std::snprintf(buffer, sizeof buffer, "undecided after %.0f s (", r.seconds);
    return buffer + countwords(r.states) +
           " states): " + bestprogress(r.infotrons, r.needed, r.exitreached);
}

std::string progressline(const SolveProgress& p, double elapsed) {
    // Each counter is loaded on its own, so a line may mix values from slightly different moments.
    const uint64_t states = p.states.load(std::memory_order_relaxed);
    // The average since the start, not the current speed; an elapsed time of zero gives 0 instead
    // of a division by zero.
    const uint64_t rate = elapsed > 0 ? static_cast<uint64_t>(states / elapsed) : 0;
    char tail[64];
    std::snprintf(tail, sizeof tail, "  %.1f s", elapsed);
    // Shifting by 20 turns bytes into whole MB, rounded down.
    return "states " + countwords(states) + "  " + countwords(rate) + "/s  " +
           std::to_string(p.memory.load(std::memory_order_relaxed) >> 20) + " MB  best " +
           bestprogress(p.infotrons.load(std::memory_order_relaxed),
                        p.needed.load(std::memory_order_relaxed),
                        p.exitreached.load(std::memory_order_relaxed)) +
           tail;
}
