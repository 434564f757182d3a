// Fuzzes the replay reader; what it reads must write back as the very bytes it read.
#include <algorithm>
#include <cstdlib>

#include "shared/replayfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    try {
        replay = parsereplay(std::span<const uint8_t>(data, size), "fuzz.qnr");
    } catch (const FormatError&) {
        return 0;
    }
    const std::vector<uint8_t> written = encodereplay(replay);
    if (written.size() != size || !std::equal(written.begin(), written.end(), data)) std::abort();
    return 0;
}
