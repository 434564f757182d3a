// Replaces the global operator new/delete and the C allocator entry points with counting ones.
// The C entry points are defined in the program itself, so calls made inside shared libraries
// (SDL, SDL_mixer, the C++ runtime) resolve to them as well; they forward to glibc's own.
#include "alloccount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// These are glibc's own entry points, and the functions below end in them rather than in malloc,
// calloc or free. Calling malloc from this file's malloc would recurse without end, and calling it
// from operator new would count one allocation in both totals.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {
// Constant initialisation makes both counters usable before any dynamic initialiser allocates.
// Relaxed order is enough because they are plain totals that guard no other data.
std::atomic<uint64_t> newcount{0};
std::atomic<uint64_t> malloccount{0};

// A size of zero becomes one byte, since operator new must return a non-null pointer while malloc
// may answer null for zero. The count goes up first, so a failed attempt is counted too.
void* newblock(size_t size) {
    newcount.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* newaligned(size_t size, std::align_val_t align) {
    newcount.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(static_cast<size_t>(align), size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

alloccount::Counts alloccount::now() {
    // The two loads are separate, so while other threads allocate, the pair is not a snapshot of
    // one instant.
    return {newcount.load(std::memory_order_relaxed), malloccount.load(std::memory_order_relaxed)};
}

extern "C" {
void* malloc(size_t size) {
    malloccount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    malloccount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    // Only a null p counts, because that call creates a block. Growing a buffer from null in three
    // calls adds one, even if the block moves.
    if (!p) malloccount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
    malloccount.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    malloccount.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    // The alignment must be a power of two: 32 & 31 is 0 and passes, 24 & 23 is 16 and is refused.
    // A refused call is not counted and leaves *out untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    malloccount.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

void* operator new(size_t size) { return newblock(size); }
void* operator new[](size_t size) { return newblock(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // This form must report failure as null, so it cannot share newblock, which throws.
    newcount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    newcount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t align) { return newaligned(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return newaligned(size, align); }

void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
// glibc releases memalign blocks with the ordinary free, so the size and alignment arguments can
// be ignored.
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
