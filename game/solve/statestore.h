// The solver's visited set: every state seen, once, with the move that first reached it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

struct StateNode {
    const uint8_t* key = nullptr; // the state's bytes (snapshot.h), kept in the store's arena
    uint32_t keylength = 0;
    uint32_t parent = 0;     // the node this one was reached from; the root is its own parent
    uint32_t levtime = 0;    // ms of play
    uint32_t depth : 24 = 0; // moves from the start
    uint32_t move : 8 = 0;
};

class StateStore {
  public:
    StateStore();
    // Adds the state unless it is already here; returns its node, or -1 when it was seen.
    int64_t insert(std::span<const uint8_t> key, uint64_t hash, const StateNode& fields);
    // False when adding a state of this length could take the store past `limit` bytes.
    bool roomfor(size_t keylength, uint64_t limit) const;

    const StateNode& operator[](size_t k) const { return nodes_[k]; }
    size_t size() const { return nodes_.size(); }
    // Bytes held: the arena, the nodes and the table.
    uint64_t bytes() const;
    // What a state costs on average once the store is under way: its bytes, its node and hash,
    // and the two table slots it keeps at the table's fullest.
    uint64_t bytesperstate() const;

  private:
    struct Slot {
        uint32_t node = 0;  // node index + 1; 0: empty
        uint32_t check = 0; // the hash's high half, to skip most key comparisons
    };
    const uint8_t* keep(std::span<const uint8_t> key);
    void grow();

    static constexpr size_t kChunk = size_t(1) << 20;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_, big_;
    size_t used_ = kChunk; // bytes used of the last chunk; full: the next key opens one
    uint64_t arena_ = 0;   // bytes of all chunks
    uint64_t keys_ = 0;    // bytes of all states
    std::deque<StateNode> nodes_;
    std::vector<uint64_t> hashes_; // by node, to rehash on growth
    std::vector<Slot> table_;
};
