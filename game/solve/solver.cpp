// The search: best-first over the states at rest, each move simulated frame by frame.
#include "game/solve/solver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <queue>
#include <thread>

#include "game/core/game.h"
#include "game/core/replay.h"
#include "game/solve/headless.h"
#include "game/solve/moves.h"
#include "game/solve/snapshot.h"
#include "game/solve/statestore.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames played after the exit is reached, at most, for the level to hand over.
constexpr int32_t kEndFrames = 10000;
// Threads that search together: the machine's cores, up to this many.
constexpr int32_t kMostWorkers = 2;

struct Entry {
    int32_t priority;
    uint32_t node;
    bool operator<(const Entry& o) const {
        // Higher priority first; among equals the newer state, which keeps a promising line going.
        return priority != o.priority ? priority < o.priority : node < o.node;
    }
};

// Progress first: an infotron collected outweighs any distance, then closeness to what is still
// wanted counts; each move costs a little, so a short way wins over a long one.
int32_t priorityof(const Progress& pr, uint32_t depth) {
    return pr.infotrons * 1024 - pr.distance * 4 - static_cast<int32_t>(depth);
}

class Frontier {
  public:
    void push(Entry e) { heap_.push(e); }
    Entry pop() {
        const Entry e = heap_.top();
        heap_.pop();
        return e;
    }
    bool empty() const { return heap_.empty(); }
    size_t size() const { return heap_.size(); }
    uint64_t bytes() const { return uint64_t(heap_.size()) * 2 * sizeof(Entry); }

  private:
    std::priority_queue<Entry> heap_;
};

std::vector<ScriptCommand> pathto(const StateStore& store, uint32_t k) {
    std::vector<ScriptCommand> out;
    while (store[k].parent != k) {
        out.push_back(movecommand(static_cast<uint8_t>(store[k].move)));
        k = store[k].parent;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// A state found by a worker, waiting to be added to the store.
struct Child {
    size_t offset = 0, length = 0; // in the worker's key buffer
    uint64_t hash = 0;
    StateNode fields;
    int32_t priority = 0;
};

// What one thread needs of its own: a game to play moves in and its finds.
struct Worker {
    HeadlessPlay play;
    std::vector<uint8_t> key, keys;
    std::vector<Child> children;
    int32_t best = 0; // the most infotrons of a state it found
};

class Search {
  public:
    Search(const LevelRecord& record, const SolveOptions& options, SolveProgress* progress)
        : record_(record), options_(options), progress_(progress),
          initial_(std::make_unique<CellGrid>()) {}

    SolveResult run();

  private:
    enum class Stop { None, Time, Memory, States, Cancel };
    // Under the lock: whether the budget allows taking another state.
    Stop budgetleft();
    void publish();
    void work(Worker& w);
    // Plays every move from state `k`, outside the lock; finds go to w.children.
    void expand(Worker& w, uint32_t k, const StateNode& node);
    // The move just played from `parent` reached the exit: plays on to the level's end and
    // confirms the script from a fresh load. Outside the lock.
    void finishwin(Worker& w, uint32_t parent, uint8_t move);

    const LevelRecord& record_;
    const SolveOptions& options_;
    SolveProgress* progress_;
    std::unique_ptr<CellGrid> initial_; // the level's cells as loaded
    int32_t startlives_ = 0;
    Clock::time_point start_, published_;

    std::mutex mutex_; // guards everything below
    std::condition_variable wake_;
    StateStore store_;
    Frontier frontier_;
    int32_t active_ = 0; // workers expanding a state
    bool done_ = false;
    Stop stop_ = Stop::None;
    size_t keylength_ = 0; // the last state's length, to judge the room the next ones need
    uint64_t peak_ = 0;
    SolveResult result_;
};

Search::Stop Search::budgetleft() {
    const SolveBudget& b = options_.budget;
    if (progress_ && progress_->cancel.load(std::memory_order_relaxed)) return Stop::Cancel;
    if (b.states != 0 && store_.size() >= b.states) return Stop::States;
    peak_ = std::max(peak_, store_.bytes() + frontier_.bytes());
    // Room for every worker's finds of one state, and the frontier's next doubling.
    const uint64_t others = frontier_.bytes() * 2;
    const size_t batch = (keylength_ + 64) * solvemove::Count * kMostWorkers;
    if (others >= b.memorybytes || !store_.roomfor(batch, b.memorybytes - others))
        return Stop::Memory;
    const Clock::time_point now = Clock::now();
    if (std::chrono::duration<double>(now - start_).count() >= b.seconds) return Stop::Time;
    if (now - published_ >= std::chrono::milliseconds(50)) {
        published_ = now;
        publish();
    }
    return Stop::None;
}

void Search::publish() {
    if (!progress_) return;
    progress_->states.store(store_.size(), std::memory_order_relaxed);
    progress_->memory.store(store_.bytes() + frontier_.bytes(), std::memory_order_relaxed);
    progress_->infotrons.store(result_.infotrons, std::memory_order_relaxed);
    progress_->needed.store(result_.needed, std::memory_order_relaxed);
    progress_->exitreached.store(result_.exitreached, std::memory_order_relaxed);
}

void Search::finishwin(Worker& w, uint32_t parent, uint8_t move) {
    HeadlessPlay& play = w.play;
    const int64_t before = play.frames;
    for (int32_t k = 0; play.playing() && k < kEndFrames; ++k)
        play.frame(0);
    {
        std::lock_guard lock(mutex_);
        result_.exitreached = true;
    }
    if (play.playing() || play.game().play.levelresult != 1) return;
    std::vector<ScriptCommand> script;
    {
        std::lock_guard lock(mutex_);
        script = pathto(store_, parent);
    }
    script.push_back(movecommand(move));
    const int64_t ms = (play.frames - before) * options_.dt;
    script.push_back({ScriptCommand::Kind::Wait, 0, static_cast<int32_t>(ms), 0});
    Replay replay;
    // A win that does not play again from a fresh load is not one: the search goes on.
    if (!confirmsolution(record_, options_, script, replay)) return;
    std::lock_guard lock(mutex_);
    if (done_) return;
    done_ = true;
    result_.outcome = SolveOutcome::Won;
    result_.moves = static_cast<int32_t>(script.size()) - 1;
    result_.infotrons = play.game().play.infotronsgot;
    result_.solution = std::move(script);
    result_.replay = std::move(replay);
    wake_.notify_all();
}

void Search::expand(Worker& w, uint32_t k, const StateNode& node) {
    HeadlessPlay& play = w.play;
    Game& g = play.game();
    w.children.clear();
    w.keys.clear();
    bool fresh = false; // the worker's game holds this node's state
    for (uint8_t move = 0; move < solvemove::Count; ++move) {
        if (!fresh) {
            decodestate({node.key, node.keylength}, *initial_, node.levtime, g);
            play.screen = HeadlessPlay::kPlayScreen;
            fresh = true;
        }
        if (!worthtrying(g, move)) continue;
        const int32_t pixelx = g.play.pixelx, pixely = g.play.pixely;
        const bool mayanswer = answers(g, move);
        play.frames = 0;
        play.play(movecommand(move));
        fresh = false;
        // Nothing gave way and nothing answered: only a frame passed, which waits cover.
        if (!mayanswer && play.frames == 1 && g.play.playerstate == 0 && g.play.pixelx == pixelx &&
            g.play.pixely == pixely)
            continue;
        const Progress pr = progressof(g, startlives_);
        if (pr.dead) continue;
        if (g.play.exitreached && g.play.levelresult == 1) {
            finishwin(w, k, move);
            continue;
        }
        if (!play.playing()) continue;
        encodestate(g, *initial_, w.key);
        Child c;
        c.offset = w.keys.size();
        c.length = w.key.size();
        w.keys.insert(w.keys.end(), w.key.begin(), w.key.end());
        c.hash = statehash(w.key);
        c.fields.parent = k;
        c.fields.move = move;
        c.fields.depth = std::min<uint32_t>(node.depth + 1, (1u << 24) - 1);
        c.fields.levtime = static_cast<uint32_t>(g.play.levtime);
        c.priority = priorityof(pr, c.fields.depth);
        w.children.push_back(c);
        w.best = std::max(w.best, pr.infotrons);
    }
}

void Search::work(Worker& w) {
    std::unique_lock lock(mutex_);
    while (true) {
        while (!done_ && frontier_.empty() && active_ > 0)
            wake_.wait(lock);
        if (done_) return;
        if (frontier_.empty()) { // and no worker can add more: every state was seen
            done_ = true;
            result_.outcome = SolveOutcome::NoWay;
            wake_.notify_all();
            return;
        }
        const Stop stop = budgetleft();
        if (stop != Stop::None) {
            done_ = true;
            stop_ = stop;
            wake_.notify_all();
            return;
        }
        const uint32_t k = frontier_.pop().node;
        const StateNode node = store_[k];
        ++active_;
        lock.unlock();
        expand(w, k, node);
        lock.lock();
        --active_;
        for (const Child& c : w.children) {
            const std::span<const uint8_t> key(w.keys.data() + c.offset, c.length);
            const int64_t added = store_.insert(key, c.hash, c.fields);
            if (added >= 0) frontier_.push({c.priority, static_cast<uint32_t>(added)});
            keylength_ = c.length;
        }
        result_.infotrons = std::max(result_.infotrons, w.best);
        if (!w.children.empty() || active_ == 0) wake_.notify_all();
    }
}

SolveResult Search::run() {
    start_ = published_ = Clock::now();
    const int32_t count = std::clamp<int32_t>(
        options_.threads > 0 ? options_.threads
                             : static_cast<int32_t>(std::thread::hardware_concurrency()),
        1, kMostWorkers);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int32_t k = 0; k < count; ++k) {
        workers.push_back(std::make_unique<Worker>());
        workers.back()->play.dt = options_.dt;
        workers.back()->play.start(record_, options_.seed, options_.levelnumber);
    }
    Game& g = workers.front()->play.game();
    *initial_ = g.play.level.cells;
    startlives_ = g.play.lives;
    result_.needed = g.play.infotronsneeded;

    std::vector<uint8_t> root;
    encodestate(g, *initial_, root);
    store_.insert(root, statehash(root), StateNode{});
    frontier_.push({0, 0});
    keylength_ = root.size();

    std::vector<std::thread> threads;
    for (size_t k = 1; k < workers.size(); ++k)
        threads.emplace_back([this, &w = *workers[k]] { work(w); });
    work(*workers.front());
    for (std::thread& t : threads)
        t.join();

    result_.states = store_.size();
    result_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    result_.memory = std::max(peak_, store_.bytes() + frontier_.bytes());
    result_.bytesperstate = store_.bytesperstate();
    if (result_.outcome != SolveOutcome::Won)
        result_.outcome = stop_ == Stop::None ? SolveOutcome::NoWay : SolveOutcome::Undecided;
    result_.cancelled = stop_ == Stop::Cancel;
    publish();
    return result_;
}

} // namespace

bool confirmsolution(const LevelRecord& record, const SolveOptions& options,
                     const std::vector<ScriptCommand>& script, Replay& replay) {
    HeadlessPlay play;
    play.dt = options.dt;
    play.start(record, options.seed, options.levelnumber);
    ReplayRecorder recorder;
    recorder.begin(play.game(), options.levelsfile);
    play.recorder = &recorder;
    for (const ScriptCommand& c : script)
        play.play(c);
    if (recorder.overflowed()) return false;
    replay = recorder.finish(play.game());
    return !play.playing() && play.game().play.levelresult == 1;
}

SolveResult solvelevel(const LevelRecord& record, const SolveOptions& options,
                       SolveProgress* progress) {
    auto search = std::make_unique<Search>(record, options, progress);
    try {
        return search->run();
    } catch (const std::bad_alloc&) {
        // The machine ran short before the budget did: as good as a spent budget.
        SolveResult r;
        r.outcome = SolveOutcome::Undecided;
        return r;
    }
}
