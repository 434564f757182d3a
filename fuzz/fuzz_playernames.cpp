// Fuzzes the player names reader; what it reads must write back as the bytes it consumed.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "shared/playernames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto players = std::make_unique<PlayerRecords>();
    int32_t speed = 0;
    try {
        speed = parseplayernames(std::span<const uint8_t>(data, size), "fuzz.grf", *players);
    } catch (const FormatError&) {
        return 0;
    }
    std::vector<uint8_t> written = encodeplayernames(*players, speed);
    if (written.size() > size || !std::equal(written.begin(), written.end(), data)) std::abort();
    return 0;
}
