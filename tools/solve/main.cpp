// quillnest-solve: searches a level for a way to win and says what it found.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "game/core/loadlevel.h"
#include "game/core/textmap.h"
#include "game/solve/report.h"
#include "game/solve/solver.h"
#include "shared/atomicfile.h"
#include "shared/levelsfile.h"
#include "shared/replayfile.h"

namespace {

constexpr const char* kUsage =
    "usage: quillnest-solve (--lev FILE --level N | --map FILE) [--seconds S] [--memory MB]\n"
    "                       [--out SOLUTION] [--record REPLAY.qnr] [--quiet]\n";

// Exit statuses.
constexpr int kWon = 0, kNoWay = 1, kBadInput = 2, kUndecided = 3;

// Input errors come in two levels: both end with status 2, but a UsageError also prints the usage
// text.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct UsageError : BadInput {
    using BadInput::BadInput;
};

// Accepts the text only if all of it is a number within low and high, both included. An empty
// text, "12x", " 5" and "+5" are refused, as is "-5" for an unsigned T. Values too large for T
// fail through ec.
template <typename T> T number(std::string_view text, const char* option, T low, T high) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
        throw UsageError(std::string(option) + ": \"" + std::string(text) +
                         "\" is not a number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return value;
}

struct Options {
    std::string lev, map, out, record;
    int32_t level = 0;
    double seconds = 60;
    uint64_t memorymb = 1024;
    bool quiet = false;
};

Options parseoptions(int argc, char** argv) {
    Options o;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // The one option without a value, so it is handled before the next argument is taken.
        if (arg == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (!arg.starts_with("--")) throw UsageError("unexpected \"" + std::string(arg) + "\"");
        // Checked before the value is read, so a misspelt option in last place is reported as
        // unknown, not as lacking a value. It also lets the final else below stand for --record.
        if (arg != "--lev" && arg != "--level" && arg != "--map" && arg != "--seconds" &&
            arg != "--memory" && arg != "--out" && arg != "--record")
            throw UsageError("unknown option " + std::string(arg));
        if (k + 1 >= argc) throw UsageError(std::string(arg) + " needs a value");
        // Taken as it stands, even if it starts with "--". A repeated option replaces the earlier
        // value.
        const std::string_view value = argv[++k];
        if (arg == "--lev")
            o.lev = value;
        else if (arg == "--level")
            o.level = number<int32_t>(value, "--level", 1, kMaxLevels);
        else if (arg == "--map")
            o.map = value;
        else if (arg == "--seconds")
            o.seconds = number<int32_t>(value, "--seconds", 1, 7 * 24 * 3600);
        else if (arg == "--memory")
            o.memorymb = number<uint64_t>(value, "--memory", 16, uint64_t(1) << 20);
        else if (arg == "--out")
            o.out = value;
        else
            o.record = value;
    }
    // Equal when both are given or neither is; an empty file name counts as not given.
    if (o.map.empty() == o.lev.empty()) throw UsageError("give either --map or --lev");
    // Level 0 means "not given", which works because number() accepts levels from 1 only.
    if (!o.lev.empty() && o.level == 0) throw UsageError("--lev needs --level");
    if (o.lev.empty() && o.level != 0) throw UsageError("--level goes with --lev");
    if (!o.record.empty() && o.lev.empty())
        throw UsageError("--record needs --lev: a replay names its levels file, and a text map "
                         "is in none");
    return o;
}

// Runs the search on a worker thread while this one shows its progress on the terminal.
SolveResult search(const LevelRecord& record, const SolveOptions& options, bool showprogress) {
    // Declared before the worker, which uses it by reference: the future from std::async waits for
    // its thread when destroyed, so progress outlives the search even if this function is left by
    // an exception.
    SolveProgress progress;
    if (!showprogress) return solvelevel(record, options, &progress);
    auto worker =
        std::async(std::launch::async, [&] { return solvelevel(record, options, &progress); });
    const auto start = std::chrono::steady_clock::now();
    size_t shown = 0;
    while (worker.wait_for(std::chrono::milliseconds(250)) != std::future_status::ready) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::string line = progressline(progress, elapsed.count());
        const size_t length = line.size();
        // Spaces cover what is left of a longer line before: after 40 characters, a line of 35
        // gets 5 spaces. `shown` keeps the length without the padding.
        if (length < shown) line.append(shown - length, ' ');
        shown = length;
        std::fprintf(stderr, "\r%s", line.c_str());
        std::fflush(stderr);
    }
    // Blanks the progress line and returns to its start. Nothing was shown if the search ended
    // within the first 250 ms.
    if (shown > 0) std::fprintf(stderr, "\r%s\r", std::string(shown, ' ').c_str());
    // get() rethrows an exception from the worker here, so run() catches LevelLoadError the same
    // way with or without progress.
    return worker.get();
}

int run(int argc, char** argv) {
    const Options o = parseoptions(argc, argv);
    auto record = std::make_unique<LevelRecord>();
    SolveOptions options;
    try {
        if (!o.map.empty()) {
            loadtextmap(o.map, *record);
        } else {
            auto levels = std::make_unique<Tlevels>();
            auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
            readlevelsdirectory(o.lev, *levels, *names);
            // The option parser could only check against kMaxLevels; the file's own count is known
            // from here on.
            if (o.level > levels->levelcount)
                throw BadInput("--level: " + o.lev + " has " + std::to_string(levels->levelcount) +
                               " levels");
            readlevel(o.lev, *levels, o.level, *record);
            options.levelnumber = o.level;
            // Only the file name is kept: "sets/a.lev" gives "a.lev".
            options.levelsfile = std::filesystem::path(o.lev).filename().string();
        }
    } catch (const BadInput&) {
        // Passed on unchanged, ahead of the handler that turns every other standard exception from
        // loading into BadInput.
        throw;
    } catch (const std::exception& e) {
        throw BadInput(e.what());
    }
    options.budget.seconds = o.seconds;
    // Megabytes to bytes: 1024 becomes 1073741824. The largest accepted value, 2^20, gives 2^40,
    // well within 64 bits.
    options.budget.memorybytes = o.memorymb << 20;

    SolveResult result;
    try {
        // Progress is drawn only on a terminal, so a redirected stderr gets no carriage returns.
        result = search(*record, options, !o.quiet && isatty(STDERR_FILENO));
    } catch (const LevelLoadError& e) {
        throw BadInput(e.what());
    }
    // endl flushes, so the result is out before any file is written.
    std::cout << resultline(result) << std::endl;
    if (result.outcome == SolveOutcome::Won) {
        if (!o.out.empty()) replacefileatomically(o.out, formatscript(result.solution));
        if (!o.record.empty()) writereplay(o.record, result.replay);
        return kWon;
    }
    // Running out of budget is not proof: only NoWay reports that the level cannot be won,
    // everything else is undecided.
    return result.outcome == SolveOutcome::NoWay ? kNoWay : kUndecided;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "quillnest-solve: " << e.what() << '\n' << kUsage;
        return kBadInput;
    } catch (const BadInput& e) {
        std::cerr << "quillnest-solve: " << e.what() << '\n';
        return kBadInput;
    } catch (const std::exception& e) {
        std::cerr << "quillnest-solve: " << e.what() << '\n';
        return kBadInput;
    }
}
