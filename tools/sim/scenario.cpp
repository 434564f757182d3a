// The headless scenario runner's frame loop, script commands and JSON state.
#include "scenario.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/loadlevel.h"
#include "game/core/sim.h"
#include "game/core/tick.h"
#include "game/platform/image_list.h"
#include "game/platform/surface.h"
#include "game/render/playfield.h"

namespace {

constexpr int32_t kPlayScreen = 9;

class JsonWriter {
  public:
    std::string out;
    // Puts the comma before every key except the first since begin(), so no caller has to know
    // which field comes last. The name is written without escaping, so it must not hold quotes or
    // backslashes.
    void key(const char* name) {
        if (!first_) out += ',';
        first_ = false;
        out += '"';
        out += name;
        out += "\":";
    }
    void field(const char* name, int64_t v) {
        key(name);
        out += std::to_string(v);
    }
    void field(const char* name, bool v) {
        key(name);
        out += v ? "true" : "false";
    }
    void field(const char* name, double v) {
        key(name);
        char buffer[32];
        // to_chars gives the shortest text that reads back as the same double, whatever the
        // locale. It writes no terminating zero, so the end comes from r.ptr.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        out.append(buffer, r.ptr);
    }
    static void string(std::string& out, const std::string& s) {
        out += '"';
        for (const char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
                continue;
            }
            out += c;
        }
        out += '"';
    }
    void begin() {
        out += '{';
        first_ = true;
    }
    void end() { out += '}'; }

  private:
    bool first_ = true;
};

// Arrays place their own commas, since the writer's first_ flag only follows the keys of the
// object. `each` has to append the item's JSON itself.
template <typename T, typename F> void list(std::string& out, const std::vector<T>& items, F each) {
    out += '[';
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0) out += ',';
        each(items[k]);
    }
    out += ']';
}

} // namespace

// effects_ keeps a reference to game_->config, so game_ must stay declared before it: members are
// built in that order and destroyed in reverse.
Scenario::Scenario()
    : game_(std::make_unique<Game>()), effects_(game_->config),
      perslist_(std::make_unique<ImageList>()), patratele_(std::make_unique<ImageList>()),
      surface_(std::make_unique<Surface>()) {
    game_->effects = &effects_;
    game_->tiles = patratele_.get();
}

// Defined here because the header only forward-declares Game, ImageList and Surface, and
// unique_ptr needs the complete types to delete them.
Scenario::~Scenario() = default;

void Scenario::prepare(const LevelRecord& record, bool loadgraphics) {
    Game& g = *game_;
    g.config.showtips = g.config.soundsenabled = g.config.musicenabled = true;
    initanimationtables(g.tables, g.config.speed);
    effects_.clear();
    g.input = InputState{};
    // Names the record's graphics set as the one already loaded, so the level setup leaves the
    // pictures in patratele() as they are.
    if (!loadgraphics) g.play.lastgraphicsfile = record.graphicsfile;
}

void Scenario::started() {
    game_->play.paused = false;
    screen = kPlayScreen;
    frames = 0;
    time = 0;
    snapshots.clear();
}

void Scenario::start(const LevelRecord& record, uint64_t seed, bool loadgraphics) {
    Game& g = *game_;
    prepare(record, loadgraphics);
    g.play.seed = seed;
    // Seeded before setuplevel, so that whatever the setup draws at random already follows from
    // this seed.
    g.rng.reseed(seed);
    setuplevel(g, record);
    started();
}

void Scenario::startreplay(const Replay& replay, const LevelRecord& record, bool loadgraphics) {
    prepare(record, loadgraphics);
    startreplaylevel(*game_, replay, record);
    started();
}

// Packs the keys and dt into a ReplayFrame, so scripted and replayed play go through the same
// step().
void Scenario::frame(uint8_t keys) {
    Game& g = *game_;
    setkeys(g.input, keys);
    step(takeframe(g, dt));
}

void Scenario::step(const ReplayFrame& f) {
    if (!playing()) return;
    // As long as a replay may last and no longer: a script or a replay never runs for days.
    if (frames >= int64_t{kMaxReplayFrames} || time + f.elapsed > int64_t(kMaxReplayDuration))
        throw std::runtime_error("the run goes on past " + std::to_string(kMaxReplayFrames) +
                                 " frames or " + std::to_string(kMaxReplayDuration) +
                                 " ms, the longest a level is played");
    Game& g = *game_;
    applyframe(g, f);
    // Added after the limit check, so the recording holds only frames that were accepted, in the
    // order they were simulated.
    if (recorder) recorder->add(f);
    const auto elapsed = static_cast<int32_t>(f.elapsed);
    effects_.agemessages(elapsed);
    simulationstep(g, elapsed);
    drawplayfield(g, *surface_, *perslist_, *patratele_, elapsed);
    const ScreenRequests next = playoutcome(g, elapsed);
    endframe(g);
    // Without a request the screen stays 9. Any other value makes playing() false, and from then
    // on step() returns at once.
    if (next.last() != nextscreen::Stay) screen = next.last();
    ++frames;
    time += elapsed;
}

void Scenario::snapshot() {
    // One frame can pass several times: with dt 16, the times 20 and 30 are both recorded at 32.
    // Once the level is over, every time still waiting gets the final state. The loop stops at the
    // first time not reached, which is why they must ascend.
    while (nextat_ < at_.size() && (time >= at_[nextat_] || !playing())) {
        snapshots.push_back(json());
        ++nextat_;
    }
}

void Scenario::command(const ScriptCommand& c) {
    // Every frame of the command, then the states of the `at` times it reached.
    class Frames : public FramePlayer {
      public:
        // As a local class of a member function it may use the scenario's private playing() and
        // snapshot().
        explicit Frames(Scenario& s) : s_(s) {}
        bool playing() const override { return s_.playing(); }
        void frame(uint8_t keys) override {
            s_.frame(keys);
            s_.snapshot();
        }

      private:
        Scenario& s_;
    } frames(*this);
    playcommand(frames, *game_, c, dt);
}

// Ends because each pass either moves time on by dt or, with the level over, lets snapshot() empty
// the rest of the list. A time beyond the replay limit ends in the exception from step().
void Scenario::finishat() {
    while (nextat_ < at_.size()) {
        if (playing()) frame(0);
        snapshot();
    }
}

void Scenario::run(const std::vector<ScriptCommand>& commands, const std::vector<int64_t>& at) {
    // Frames of 0 ms would never bring time nearer to the `at` times.
    if (dt <= 0) throw std::invalid_argument("the frame time must be at least 1 ms");
    at_ = at;
    nextat_ = 0;
    // Records a time of 0 before the first frame is played.
    snapshot();
    for (const ScriptCommand& c : commands)
        command(c);
    finishat();
}

void Scenario::runreplay(const Replay& replay, const std::vector<int64_t>& at) {
    at_ = at;
    nextat_ = 0;
    snapshot();
    ReplayCursor cursor(&replay);
    ReplayFrame f;
    // playing() is asked first, so no further frame is read once the level has handed over.
    while (playing() && cursor.next(f)) {
        step(f);
        snapshot();
    }
    // If the replay ends while the level is still being played, the remaining times are reached
    // with keyless frames of dt ms.
    finishat();
}

std::string Scenario::json() const {
    const Game& g = *game_;
    const PlayState& p = g.play;
    JsonWriter w;
    w.begin();
    w.key("grid");
    list(w.out, printgrid(p.level, legend),
         [&](const std::string& row) { JsonWriter::string(w.out, row); });
    w.key("unknown");
    list(w.out, unknowncells(p.level, legend), [&](const UnknownCell& u) {
        w.out += '[' + std::to_string(u.column) + ',' + std::to_string(u.row) + ',' +
                 std::to_string(u.code) + ']';
    });
    // The int64_t braces choose the overload: a plain int32_t converts equally well to int64_t,
    // bool and double, so the call would be ambiguous.
    w.field("lives", int64_t{p.lives});
    w.field("infotronsgot", int64_t{p.infotronsgot});
    w.field("infotronsneeded", int64_t{p.infotronsneeded});
    w.field("bombsheld", int64_t{p.bombsheld});
    w.field("levelresult", int64_t{p.levelresult});
    w.field("exitreached", p.exitreached);
    w.field("gameover", p.gameover);
    w.field("playerstate", int64_t{p.playerstate});
    w.field("playerx", p.playerx);
    w.field("playery", p.playery);
    w.field("levtime", p.levtime);
    w.field("fallcount", int64_t{p.fallcount});
    w.field("objectcount", int64_t{p.level.objectcount});
    w.field("explosions", int64_t{p.explosioncount});
    w.field("bombs", int64_t{p.bombcount});
    w.field("frames", frames);
    w.field("screen", int64_t{screen});
    w.key("movers");
    w.out += '[';
    // Objects are numbered from 1 to objectcount inclusive, so element 0 is not printed.
    for (int32_t k = 1; k <= p.level.objectcount; ++k) {
        const tobject& o = p.level.objects[k];
        if (k > 1) w.out += ',';
        w.out += '[' + std::to_string(o.col) + ',' + std::to_string(o.row) + ',' +
                 std::to_string(o.code) + ']';
    }
    w.out += ']';
    w.key("messages");
    list(w.out, effects_.messages, [&](int n) { w.out += std::to_string(n); });
    w.key("sounds");
    list(w.out, effects_.sounds, [&](const std::string& s) { JsonWriter::string(w.out, s); });
    w.end();
    return w.out;
}
