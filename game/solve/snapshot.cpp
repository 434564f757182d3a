// Writing a play state compactly and putting it back.
#include "game/solve/snapshot.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "game/core/cells.h"
#include "game/core/game.h"

namespace {

// Both directions walk the same fields through one function, so they cannot drift apart.
class Writer {
  public:
    // Keeps a reference and only appends, so the vector must outlive the writer.
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02,
    // and anything below 128 takes one byte.
    void var(uint64_t v) {
        while (v >= 0x80) {
            out_.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(v));
    }
    void integer(const int32_t& v) {
        const auto u = static_cast<uint32_t>(v);
        // The sign moves to the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3. Without this, -1 would
        // take five bytes.
        var((u << 1) ^ static_cast<uint32_t>(v >> 31)); // small negatives stay small
    }
    // The raw bits are kept, so a value comes back exactly. States are compared by these bytes, so
    // even 0.0 and -0.0 count as different.
    void real(const double& v) {
        uint8_t bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        out_.insert(out_.end(), bytes, bytes + sizeof v);
    }
    void flag(const bool& v) { out_.push_back(v ? 1 : 0); }
    void word(const uint64_t& v) { real(std::bit_cast<double>(v)); }

  private:
    std::vector<uint8_t>& out_;
};

class Reader {
  public:
    // Only views the bytes, which must stay alive while it reads. Its methods carry the Writer's
    // names, so fields() can call either.
    explicit Reader(std::span<const uint8_t> in) : in_(in) {}
    uint64_t var() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = byte();
            v |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        // Reached when the tenth byte still says that more follow; 64 bits never need that many.
        throw std::logic_error("a put-aside state is damaged");
    }
    void integer(int32_t& v) {
        const auto u = static_cast<uint32_t>(var());
        // Undoes the Writer's folding: 3 gives 1 with all bits flipped, which is -2.
        v = static_cast<int32_t>((u >> 1) ^ (0u - (u & 1)));
    }
    void real(double& v) {
        // pos_ never passes the size, so the subtraction cannot wrap around.
        if (in_.size() - pos_ < sizeof v) throw std::logic_error("a put-aside state is short");
        std::memcpy(&v, in_.data() + pos_, sizeof v);
        pos_ += sizeof v;
    }
    void flag(bool& v) { v = byte() != 0; }
    void word(uint64_t& v) {
        double d;
        real(d);
        v = std::bit_cast<uint64_t>(d);
    }
    bool done() const { return pos_ == in_.size(); }

  private:
    uint8_t byte() {
        if (pos_ >= in_.size()) throw std::logic_error("a put-aside state is short");
        return in_[pos_++];
    }
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
};

// The fields past the cells, in one order for both directions.
template <typename IO, typename G> void fields(IO& io, G& g) {
    // With a Writer, g is const and each call appends; with a Reader, the same call assigns. The
    // order of the calls is the format, so a field added here is both written and read.
    auto& p = g.play;
    io.real(p.playerx);
    io.real(p.playery);
    io.real(p.targetx);
    io.real(p.targety);
    io.integer(p.pixelx);
    io.integer(p.pixely);
    io.integer(p.playerstate);
    io.integer(p.infotronsgot);
    io.integer(p.bombsheld);
    io.integer(p.lives);
    io.flag(p.dying);
    io.integer(p.deathtimer);
    io.flag(p.pushrightflag);
    io.flag(p.pushleftflag);
    io.flag(p.pushupflag);
    io.flag(p.pushdownflag);
    io.integer(p.snapcol);
    io.integer(p.snaprow);
    io.flag(p.explosionlock);
    io.flag(p.exitreached);
    io.flag(p.gameover);
    io.flag(p.aborted);
    io.integer(p.levelresult);
    io.integer(p.aborttimer);
    io.integer(p.gameovertimer);
    io.integer(p.exittimer);

    // The count goes first because the loop runs on it, and when reading it comes from the bytes,
    // so it is checked before it indexes anything. Entries start at 1. Slots past the count are
    // not written, so leftovers there cannot make equal states look different.
    io.integer(p.fallcount);
    if (p.fallcount < 0 || p.fallcount > kMaxFalling)
        throw std::logic_error("a put-aside state has a bad falling list");
    for (int32_t k = 1; k <= p.fallcount; ++k) {
        auto& f = p.falling[k];
        io.integer(f.code);
        io.real(f.x);
        io.real(f.y);
        io.real(f.targetx);
        io.real(f.targety);
        io.integer(f.motion);
        io.integer(f.patterns);
        io.integer(f.tocol);
        io.integer(f.torow);
        io.integer(f.fromcol);
        io.integer(f.fromrow);
        io.real(f.angle);
        io.integer(f.pivotx);
        io.integer(f.landed);
    }

    io.integer(p.explosioncount);
    if (p.explosioncount < 0 || p.explosioncount > kMaxExplosions)
        throw std::logic_error("a put-aside state has a bad explosion list");
    for (int32_t k = 1; k <= p.explosioncount; ++k) {
        auto& e = p.explosionlist[k];
        io.integer(e.x);
        io.integer(e.y);
        io.integer(e.column);
        io.integer(e.row);
        io.real(e.timer);
    }
    io.integer(p.bombcount);
    if (p.bombcount < 0 || p.bombcount > kMaxBombs)
        throw std::logic_error("a put-aside state has a bad bomb list");
    for (int32_t k = 1; k <= p.bombcount; ++k) {
        auto& b = p.bomblist[k];
        io.integer(b.column);
        io.integer(b.row);
        io.real(b.fuse);
    }

    auto& lv = p.level;
    io.integer(lv.objectcount);
    if (lv.objectcount < 0 || lv.objectcount > kMaxObjects)
        throw std::logic_error("a put-aside state has a bad creature list");
    for (int32_t k = 1; k <= lv.objectcount; ++k) {
        auto& o = lv.objects[k];
        io.real(o.x);
        io.real(o.y);
        io.integer(o.col);
        io.integer(o.row);
        io.integer(o.code);
        io.integer(o.frame);
        io.integer(o.framecount);
        io.integer(o.kind);
        io.integer(o.moving);
        io.real(o.targetx);
        io.real(o.targety);
        io.real(o.phase);
        io.integer(o.heading);
        io.integer(o.fromcol);
        io.integer(o.fromrow);
        io.integer(o.serial);
        // Held in the level beside the objects under the same index, so it travels with its
        // creature.
        io.integer(lv.turning[k]);
    }
    // Only the creatures draw from the generator in ways that matter; the idle animation draws
    // from it too, so its timers count while creatures are left.
    if (lv.objectcount > 0) {
        // The generator is one word of state, copied as it stands.
        static_assert(std::is_trivially_copyable_v<Rng> && sizeof(Rng) == sizeof(uint64_t));
        uint64_t rng;
        // When writing, this fetches the generator's state; when reading, the value fetched is
        // replaced by io.word and then copied back into the game.
        std::memcpy(&rng, &g.rng, sizeof rng);
        io.word(rng);
        io.integer(p.idletimer);
        io.integer(p.idleanimtimer);
        io.flag(p.idling);
        if constexpr (std::is_same_v<IO, Reader>)
            std::memcpy(static_cast<void*>(&g.rng), &rng, sizeof rng);
    }
}

// Both are the last index included, not a count.
struct Area {
    int32_t lastrow, lastcol;
};

// Reaches one row and column past the level's size, within the grid: a width of 60 gives lastcol
// 61, so 62 columns if the grid has them. Cell positions are counted in rows of this length, so
// encoding and decoding must see the same level size.
Area area(const tlevel& level) {
    return {std::clamp(level.height + 1, 0, kGridSize - 1),
            std::clamp(level.width + 1, 0, kGridSize - 1)};
}

} // namespace

// Also decides the format: a phase follows a cell's code exactly when this is true, and the reader
// asks it about the code just read.
bool timedcode(int32_t code) {
    return code == cell::SnappedCircuit || code == cell::SnappedInfotron || code == cell::Phased ||
           (code >= cell::EatingFirst && code <= cell::EatingLast);
}

void encodestate(const Game& g, const CellGrid& initial, std::vector<uint8_t>& out) {
    out.clear();
    Writer w(out);
    const tlevel& level = g.play.level;
    const Area a = area(level);
    // Changed or timed cells as (cells skipped + 1, code[, phase]); 0 ends the list.
    uint64_t skipped = 0;
    for (int32_t r = 0; r <= a.lastrow; ++r)
        for (int32_t c = 0; c <= a.lastcol; ++c) {
            const tcell& now = level.cells[r][c];
            const bool timed = timedcode(now.code);
            // A timed cell is written even with its code unchanged, since its phase may have moved
            // on.
            if (now.code == initial[r][c].code && !timed) {
                ++skipped;
                continue;
            }
            // The count runs on across row ends. If the first changed cell has index 5, 6 is
            // written; a change right after it writes 1. Adding one keeps 0 free as the end mark.
            w.var(skipped + 1);
            skipped = 0;
            w.integer(now.code);
            if (timed) w.real(now.phase);
        }
    // Unchanged cells after the last written one need no entry.
    w.var(0);
    fields(w, g);
}

void decodestate(std::span<const uint8_t> bytes, const CellGrid& initial, double levtime, Game& g) {
    PlayState& p = g.play;
    tlevel& level = p.level;
    const Area a = area(level);
    // The game may still hold another state, so the loaded cells go back first, phases included;
    // the list then only overrides them.
    for (int32_t r = 0; r <= a.lastrow; ++r)
        std::copy_n(initial[r].begin(), a.lastcol + 1, level.cells[r].begin());
    Reader in(bytes);
    const int64_t cells = int64_t(a.lastrow + 1) * (a.lastcol + 1);
    // One before the first cell, so that a first step of 6 lands on index 5.
    int64_t at = -1;
    for (uint64_t step = in.var(); step != 0; step = in.var()) {
        at += static_cast<int64_t>(step);
        if (at >= cells) throw std::logic_error("a put-aside state names a cell off the level");
        // Splits the running index into row and column: with 62 columns, index 130 is row 2,
        // column 6.
        tcell& cellref = level.cells[at / (a.lastcol + 1)][at % (a.lastcol + 1)];
        in.integer(cellref.code);
        if (timedcode(cellref.code)) in.real(cellref.phase);
    }
    // Must come before fields(), which overwrites these when creatures are left; set afterwards,
    // they would wipe out the values just read.
    p.idletimer = p.idleanimtimer = 0;
    p.idling = false;
    fields(in, g);
    // Bytes left over mean that the data does not match the format read here.
    if (!in.done()) throw std::logic_error("a put-aside state is too long");
    // Derived from bombsheld, so it has to wait until fields() has read that.
    p.framebombs = p.bombsheld;
    p.levtime = levtime;
    p.paused = false;
    g.input.escrequest = false;
}

uint64_t statehash(std::span<const uint8_t> bytes) {
    // FNV-1a over 8-byte words, then a final mix: fast and well spread for a hash table.
    uint64_t h = 0xcbf29ce484222325ull ^ bytes.size();
    size_t k = 0;
    for (; k + 8 <= bytes.size(); k += 8) {
        uint64_t w;
        // Copying avoids an unaligned read. The word depends on the machine's byte order, so
        // hashes compare only between machines that share it.
        std::memcpy(&w, bytes.data() + k, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // Multiplying carries changes only towards the high bits; this brings them back down.
        h ^= h >> 29;
    }
    // The last bytes, seven at most, go in one at a time.
    for (; k < bytes.size(); ++k)
        h = (h ^ bytes[k]) * 0x100000001b3ull;
    // Each of these steps can be reversed, so the mix spreads the bits without making two
    // different values of h equal. Different states may still share a hash; equal bytes always do.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}
