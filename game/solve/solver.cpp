// The search: best-first over the states at rest, each move simulated frame by frame.
#include "game/solve/solver.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <queue>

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

class Search {
  public:
    Search(const LevelRecord& record, const SolveOptions& options, SolveProgress* progress)
        : record_(record), options_(options), progress_(progress),
          initial_(std::make_unique<CellGrid>()) {}

    SolveResult run();

  private:
    enum class Stop { None, Time, Memory, States, Cancel };
    Stop budgetleft();
    void publish();
    // The state just played won or may win: plays on to the level's end and confirms.
    bool finishwin(uint32_t parent, uint8_t move);

    const LevelRecord& record_;
    const SolveOptions& options_;
    SolveProgress* progress_;
    HeadlessPlay play_;
    std::unique_ptr<CellGrid> initial_;
    StateStore store_;
    Frontier frontier_;
    std::vector<uint8_t> key_;
    Clock::time_point start_;
    SolveResult result_;
    int32_t startlives_ = 0;
    uint64_t peak_ = 0;
};

Search::Stop Search::budgetleft() {
    const SolveBudget& b = options_.budget;
    if (progress_ && progress_->cancel.load(std::memory_order_relaxed)) return Stop::Cancel;
    if (b.states != 0 && store_.size() >= b.states) return Stop::States;
    const uint64_t held = store_.bytes() + frontier_.bytes();
    peak_ = std::max(peak_, held);
    if (!store_.roomfor(key_.size() * 2 + 64,
                        b.memorybytes - std::min(b.memorybytes, frontier_.bytes() * 2)))
        return Stop::Memory;
    if ((store_.size() & 63) == 0) {
        const std::chrono::duration<double> spent = Clock::now() - start_;
        if (spent.count() >= b.seconds) return Stop::Time;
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

bool Search::finishwin(uint32_t parent, uint8_t move) {
    const Game& g = play_.game();
    result_.exitreached = true;
    const int64_t before = play_.frames;
    for (int32_t k = 0; play_.playing() && k < kEndFrames; ++k)
        play_.frame(0);
    if (play_.playing() || g.play.levelresult != 1) return false;
    std::vector<ScriptCommand> script = pathto(store_, parent);
    script.push_back(movecommand(move));
    const int64_t ms = (play_.frames - before) * options_.dt;
    script.push_back({ScriptCommand::Kind::Wait, 0, static_cast<int32_t>(ms), 0});
    Replay replay;
    if (!confirmsolution(record_, options_, script, replay)) return false;
    result_.outcome = SolveOutcome::Won;
    result_.moves = static_cast<int32_t>(script.size()) - 1;
    result_.solution = std::move(script);
    result_.replay = std::move(replay);
    return true;
}

SolveResult Search::run() {
    start_ = Clock::now();
    play_.dt = options_.dt;
    play_.start(record_, options_.seed, options_.levelnumber);
    Game& g = play_.game();
    *initial_ = g.play.level.cells;
    startlives_ = g.play.lives;
    result_.needed = g.play.infotronsneeded;

    encodestate(g, *initial_, key_);
    store_.insert(key_, statehash(key_), StateNode{});
    frontier_.push({0, 0});

    Stop stop = Stop::None;
    while (!frontier_.empty()) {
        stop = budgetleft();
        if (stop != Stop::None) break;
        const uint32_t k = frontier_.pop().node;
        const StateNode node = store_[k];
        bool fresh = false; // the working game holds this node's state
        for (uint8_t move = 0; move < solvemove::Count; ++move) {
            if (!fresh) {
                decodestate({node.key, node.keylength}, *initial_, node.levtime, g);
                play_.screen = HeadlessPlay::kPlayScreen;
                fresh = true;
            }
            if (!worthtrying(g, move)) continue;
            const int32_t pixelx = g.play.pixelx, pixely = g.play.pixely;
            const bool mayanswer = answers(g, move);
            play_.frames = 0;
            play_.play(movecommand(move));
            fresh = false;
            // Nothing gave way and nothing answered: only a frame passed, which waits cover.
            if (!mayanswer && play_.frames == 1 && g.play.playerstate == 0 &&
                g.play.pixelx == pixelx && g.play.pixely == pixely)
                continue;
            const Progress pr = progressof(g, startlives_);
            if (pr.dead) continue;
            if (g.play.exitreached && g.play.levelresult == 1) {
                if (finishwin(k, move)) {
                    result_.states = store_.size();
                    result_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
                    result_.memory = peak_;
                    result_.infotrons = g.play.infotronsgot;
                    publish();
                    return result_;
                }
                continue;
            }
            if (!play_.playing()) continue;
            result_.infotrons = std::max(result_.infotrons, pr.infotrons);
            encodestate(g, *initial_, key_);
            StateNode fields;
            fields.parent = k;
            fields.move = move;
            fields.depth = std::min<uint32_t>(node.depth + 1, (1u << 24) - 1);
            fields.levtime = static_cast<uint32_t>(g.play.levtime);
            const int64_t added = store_.insert(key_, statehash(key_), fields);
            if (added >= 0)
                frontier_.push({priorityof(pr, fields.depth), static_cast<uint32_t>(added)});
        }
    }
    result_.states = store_.size();
    result_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    result_.memory = peak_;
    result_.outcome = stop == Stop::None ? SolveOutcome::NoWay : SolveOutcome::Undecided;
    result_.cancelled = stop == Stop::Cancel;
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
