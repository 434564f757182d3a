// What the simulation asks of the world outside it: sounds, on-screen messages, random numbers,
// and the tile image list of the current graphics set.
#pragma once

#include <cstdint>
#include <string>

class Effects {
public:
    virtual ~Effects() = default;
    virtual void playsound(const char* name) = 0;
    virtual void stopsound(const char* name) = 0;
    // Queues message 1..37; tips (1..7) appear only while tips are on, and mark themselves shown.
    virtual void showmessage(int number) = 0;
    virtual bool messageshown(int number) const = 0;
};

// The tile image list ("patratele") as the loader and the simulation see it.
class TileSet {
public:
    virtual ~TileSet() = default;
    // Loads the graphics set from a file path; throws std::runtime_error naming the problem.
    virtual void loadfromfile(const std::string& path) = 0;
    virtual int itemcount() const = 0;
    virtual int patterncount(int item) const = 0;
    virtual int skipwidth(int item) const = 0;
    virtual int skipheight(int item) const = 0;
    // Size of the item's whole picture (the loader's 168-pixel rule); 0 when unknown.
    virtual int width(int /*item*/) const { return 0; }
    virtual int height(int /*item*/) const { return 0; }
};

// Seeded generator so a played level replays exactly.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }
    // 0 <= result < n (0 when n <= 0).
    int32_t random(int32_t n) {
        if (n <= 0) return 0;
        return static_cast<int32_t>((next() >> 33) % static_cast<uint64_t>(n));
    }
    // 0 <= result < 1.
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};
