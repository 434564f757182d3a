// Counting every heap allocation the program makes: operator new and the C allocator alike.
#pragma once

#include <cstdint>

namespace alloccount {

struct Counts {
    uint64_t news = 0;    // operator new, all forms
    uint64_t mallocs = 0; // malloc, calloc, realloc of a new block, the aligned forms
    uint64_t total() const { return news + mallocs; }
};

// Counts since the program started.
Counts now();

inline Counts since(const Counts& before) {
    const Counts after = now();
    return {after.news - before.news, after.mallocs - before.mallocs};
}

} // namespace alloccount
