// The visited set: an arena of state bytes and an open-addressing table over them.
#include "game/solve/statestore.h"

#include <algorithm>
#include <cstring>

// Stores each distinct key once and numbers the nodes in order of arrival. insert probes the slot
// table and, on a miss, has keep copy the key into the arena before the node, its hash and its
// slot are added. Positions come from masking the hash, so the table size must stay a power of
// two, from 65536 here through each doubling in grow. roomfor changes nothing: a caller with a
// byte limit asks it before insert.
StateStore::StateStore() : table_(size_t(1) << 16) {}

uint64_t StateStore::bytes() const {
    return arena_ + nodes_.size() * (sizeof(StateNode) + sizeof(uint64_t)) +
           table_.size() * sizeof(Slot);
}

uint64_t StateStore::bytesperstate() const {
    if (nodes_.empty()) return 0;
    return keys_ / nodes_.size() + sizeof(StateNode) + sizeof(uint64_t) + 2 * sizeof(Slot);
}

bool StateStore::roomfor(size_t keylength, uint64_t limit) const {
    uint64_t next = bytes() + sizeof(StateNode) + 2 * sizeof(uint64_t);
    if (used_ + keylength > kChunk) next += std::max(kChunk, keylength);
    // The node and hash lists grow by doubling, the table too: count the next growth of each.
    if ((nodes_.size() + 1) * 2 > table_.size()) next += table_.size() * 2 * sizeof(Slot);
    if (hashes_.size() == hashes_.capacity()) next += hashes_.capacity() * sizeof(uint64_t);
    return next <= limit;
}

const uint8_t* StateStore::keep(std::span<const uint8_t> key) {
    keys_ += key.size();
    if (key.size() > kChunk) {
        // A state larger than a chunk gets a block of its own; the open chunk stays open.
        big_.push_back(std::make_unique<uint8_t[]>(key.size()));
        arena_ += key.size();
        std::memcpy(big_.back().get(), key.data(), key.size());
        return big_.back().get();
    }
    // A key never spans two chunks: the tail of a chunk too short for it stays unused. Chunks are
    // not resized, so the pointers held by nodes stay valid.
    if (used_ + key.size() > kChunk) {
        chunks_.push_back(std::make_unique<uint8_t[]>(kChunk));
        arena_ += kChunk;
        used_ = 0;
    }
    uint8_t* at = chunks_.back().get() + used_;
    std::memcpy(at, key.data(), key.size());
    used_ += key.size();
    return at;
}

int64_t StateStore::insert(std::span<const uint8_t> key, uint64_t hash, const StateNode& fields) {
    const size_t mask = table_.size() - 1;
    const auto check = static_cast<uint32_t>(hash >> 32);
    size_t at = hash & mask;
    // Ends because the table is at most half full, and leaves at on the empty slot the new node
    // takes.
    for (; table_[at].node != 0; at = (at + 1) & mask) {
        const Slot& s = table_[at];
        if (s.check != check) continue;
        const StateNode& n = nodes_[s.node - 1];
        if (n.keylength == key.size() && std::memcmp(n.key, key.data(), key.size()) == 0) return -1;
    }
    StateNode node = fields;
    node.key = keep(key);
    node.keylength = static_cast<uint32_t>(key.size());
    nodes_.push_back(node);
    hashes_.push_back(hash);
    table_[at] = {static_cast<uint32_t>(nodes_.size()), check};
    // With 65536 slots the 32769th node triggers the doubling, since 65538 > 65536.
    if (nodes_.size() * 2 > table_.size()) grow();
    return static_cast<int64_t>(nodes_.size() - 1);
}

void StateStore::grow() {
    std::vector<Slot> table(table_.size() * 2);
    const size_t mask = table.size() - 1;
    // The nodes are already distinct, so rehashing needs no key comparison.
    for (size_t k = 0; k < nodes_.size(); ++k) {
        size_t at = hashes_[k] & mask;
        while (table[at].node != 0)
            at = (at + 1) & mask;
        table[at] = {static_cast<uint32_t>(k + 1), static_cast<uint32_t>(hashes_[k] >> 32)};
    }
    table_.swap(table);
}
