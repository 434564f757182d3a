// The replays folder, safe file names and the best-run rule.
#include "game/screens/replays.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "game/core/game.h"
#include "shared/replayfile.h"

namespace {
// Names, writes and ranks replay files. Player and level-file names pass through safefilename on
// their way into a path. saverun writes the last run first, then asks keepsbest whether a win also
// replaces the best one. No state is held between calls: the paths follow from the game's user
// folder, its current player and the run.
bool plainbyte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}
} // namespace

std::string replaysfolder(const Game& g) {
    return g.userdir + "replays/";
}

std::string safefilename(std::string_view name) {
    // No other name can give a lone "%", since an encoded byte puts two hex digits after it.
    if (name.empty()) return "%";
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (plainbyte(c)) {
            out += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    if (out.size() <= kMaxSafeName) return out;
    // Past what a file system takes in one name: unique by the digest, no longer reversible.
    uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    // 17 is "~" plus 16 hex digits, so at most 183 encoded bytes are kept and the result stays
    // within kMaxSafeName.
    size_t keep = kMaxSafeName - 17;
    // Never cut an escape in two.
    while (keep > 0 && (out[keep - 1] == '%' || (keep > 1 && out[keep - 2] == '%')))
        --keep;
    char digest[18];
    std::snprintf(digest, sizeof digest, "~%016llx", static_cast<unsigned long long>(h));
    return out.substr(0, keep) + digest;
}

std::string playerreplays(const Game& g) {
    const int32_t k = std::clamp(g.players.currentplayer, 1, kMaxPlayers);
    return replaysfolder(g) + safefilename(g.players.playernames[static_cast<size_t>(k)]) + "/";
}

// A levels file "levels.dat" at level 3 gives "levels%2Edat-3.qnr".
std::string bestrunpath(const Game& g, const Replay& run) {
    return playerreplays(g) + safefilename(run.levelsfile) + "-" + std::to_string(run.level) +
           ".qnr";
}

std::string lastrunpath(const Game& g) {
    return playerreplays(g) + "last.qnr";
}

bool keepsbest(const Replay& run, const Replay* kept) {
    if (run.outcome != replayoutcome::Won) return false;
    if (!kept || kept->outcome != replayoutcome::Won || kept->digest != run.digest) return true;
    // The comparison is strict, so an equal time leaves the older run in place.
    return run.time < kept->time;
}

void saverun(const Game& g, const Replay& run) {
    std::error_code ec;
    const std::string folder = playerreplays(g);
    std::filesystem::create_directories(folder, ec);
    if (ec) throw FileError("cannot create the folder " + folder + ": " + ec.message());
    // Written before the outcome is tested, so a lost run still becomes the last one.
    writereplay(lastrunpath(g), run);
    if (run.outcome != replayoutcome::Won) return;
    const std::string best = bestrunpath(g, run);
    // Stays empty when the file is absent or unreadable; keepsbest then gets null and accepts the
    // win.
    std::optional<Replay> kept;
    try {
        if (std::filesystem::exists(best)) kept = readreplay(best);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Replays: %s; the new run replaces it\n", e.what());
    }
    if (keepsbest(run, kept ? &*kept : nullptr)) writereplay(best, run);
}
