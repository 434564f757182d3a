// Fuzzes the configuration reader; whatever it reads and the writer can store must read back.
#include <cstdlib>
#include <memory>

#include "shared/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = std::make_unique<Configuration>();
    try {
        parseconfiguration(text, "fuzz.cfg", *config);
    } catch (const FormatError&) {
        return 0;
    }
    std::string written;
    try {
        written = formatconfiguration(*config);
    } catch (const FormatError&) {
        return 0; // a value holding ";" the writer refuses
    }
    auto again = std::make_unique<Configuration>();
    parseconfiguration(written, "fuzz.cfg", *again);
    if (formatconfiguration(*again) != written) std::abort();
    return 0;
}
