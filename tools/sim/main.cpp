// quillnest-sim: plays a level headless from an input script and prints the state as JSON.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "game/core/game.h"
#include "game/platform/image_list.h"
#include "game/platform/surface.h"
#include "scenario.h"
#include "shared/datadirs.h"
#include "shared/dirlookup.h"
#include "shared/levelsfile.h"
#include "shared/printable.h"
#include "shared/replayfile.h"

namespace {

// Loads a level from a text map, a levels file or the levels file of a replay, lets a Scenario
// play it and prints the state as JSON. Input comes either from a script, with the chosen frame
// time and seed, or from a replay that brings its own. In run the data folders and the level must
// be in place before the Scenario starts, and recording, screenshot and JSON are written after it
// has played. Messages go to the error stream, so standard output carries JSON alone.
constexpr const char* kUsage =
    "usage: quillnest-sim (--map FILE | --lev FILE --level N) [--dt MS] [--seed N]\n"
    "                     [--script FILE] [--record FILE.qnr] [--at MS[,MS...]]\n"
    "                     [--screenshot FILE.png]\n"
    "       quillnest-sim --replay FILE.qnr [--lev FILE] [--at MS[,MS...]]\n"
    "                     [--screenshot FILE.png]\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes the text only if all of it is a number of type T within low and high, both included. For
// an unsigned T from_chars accepts no minus sign, so "--seed -1" is an error and does not wrap to
// a huge seed.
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

std::string readtext(const std::string& path, const char* what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the " + what);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file inserts nothing, which sets the fail state of the string stream and not of the
    // file. Testing bad() on the file therefore reports real read errors and lets an empty file
    // give an empty string.
    if (in.bad()) throw std::runtime_error(path + ": cannot read the " + what);
    return text.str();
}

// The directory of this program, with its trailing separator: the data files are found from it.
std::string programdir(const char* argv0) {
    std::error_code ec;
    // On Linux this link leads to the running program even when it was started through PATH and
    // argv[0] has no folder. If it cannot be resolved, argv[0] is taken relative to the current
    // folder.
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string() + "/";
}

struct Options {
    std::string map, lev, script;
    std::string record, replay; // a replay to write, a replay to play
    // These record that --seed or --dt was given. The values cannot tell, since "--dt 16" equals
    // the default, and a replay must refuse both options even then.
    bool seeded = false, timed = false;
    std::string screenshot; // the last frame's picture, for looking at a scenario
    // 0 means that --level was not given; the option itself accepts only numbers from 1.
    int32_t level = 0;
    int32_t dt = 16;
    uint64_t seed = 1;
    // Snapshot times in milliseconds, never decreasing, though the same time may occur twice.
    std::vector<int64_t> at;
};

Options parseoptions(int argc, char** argv) {
    Options o;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // Every option takes a value, so the loop moves on by two arguments. A last argument
        // without one ends here, even if its name is unknown.
        if (k + 1 >= argc) throw UsageError(std::string(arg) + " needs a value");
        const std::string_view value = argv[++k];
        if (arg == "--map")
            o.map = value;
        else if (arg == "--lev")
            o.lev = value;
        else if (arg == "--level")
            o.level = number<int32_t>(value, "--level", 1, kMaxLevels);
        else if (arg == "--dt") {
            o.dt = number<int32_t>(value, "--dt", 1, 10000);
            o.timed = true;
        } else if (arg == "--seed") {
            o.seed = number<uint64_t>(value, "--seed", 0, UINT64_MAX);
            o.seeded = true;
        } else if (arg == "--record")
            o.record = value;
        else if (arg == "--replay")
            o.replay = value;
        else if (arg == "--script")
            o.script = value;
        else if (arg == "--screenshot")
            o.screenshot = value;
        else if (arg == "--at") {
            size_t pos = 0;
            // For "0,500" the first round reads 0 and sets pos to 2, the second reads 500 and sets
            // pos to 6, past the length of 5. The comparison includes the length so that an empty
            // value or a trailing comma yields an empty piece, which number refuses.
            while (pos <= value.size()) {
                size_t comma = value.find(',', pos);
                if (comma == std::string_view::npos) comma = value.size();
                const int64_t t = number<int64_t>(value.substr(pos, comma - pos), "--at", 0,
                                                  int64_t(kMaxReplayDuration));
                // o.at is kept between options, so the order also holds across several --at.
                if (!o.at.empty() && t < o.at.back())
                    throw UsageError("--at: the times must not decrease");
                o.at.push_back(t);
                pos = comma + 1;
            }
        } else
            throw UsageError("unknown option " + std::string(arg));
    }
    if (!o.replay.empty()) {
        // The replay holds the level, its seed and every frame's time and input.
        if (!o.map.empty() || o.level != 0 || !o.script.empty() || o.seeded || o.timed ||
            !o.record.empty())
            throw UsageError("--replay takes only --lev, --at and --screenshot");
        return o;
    }
    if (!o.record.empty() && o.lev.empty())
        throw UsageError("--record needs --lev: a replay names its levels file");
    // The two tests are equal when both options are missing and when both are given, so this
    // refuses either case. The checks below can rely on exactly one being set.
    if (o.map.empty() == o.lev.empty()) throw UsageError("give either --map or --lev");
    if (!o.lev.empty() && o.level == 0) throw UsageError("--lev needs --level");
    if (o.lev.empty() && o.level != 0) throw UsageError("--level goes with --lev");
    return o;
}

int run(int argc, char** argv) {
    const Options o = parseoptions(argc, argv);
    auto scenario = std::make_unique<Scenario>();
    Game& g = scenario->game();
    // The same data files as the game: beside the program in a portable copy, else the user's
    // folder and then the shipped ones. Nothing is written there, so the folder is not made.
    const DataDirs dirs = datadirsfor(programdir(argv[0]));
    g.gamedir = dirs.gamedir;
    g.userdir = dirs.userdir;
    scenario->dt = o.dt;

    if (auto path = lookupdatafile(dirs, "quillnest.dxg"))
        scenario->perslist().loadfromfile(*path);
    else
        std::cerr << "quillnest-sim: \"quillnest.dxg\" is not among the data files in "
                  << dirs.gamedir << "; drawing without it\n";

    auto record = std::make_unique<LevelRecord>();
    Replay replay;
    if (!o.replay.empty()) {
        replay = readreplay(o.replay);
        // The levels file named by the replay, among the data files unless --lev gives one.
        std::string levels = o.lev;
        if (levels.empty()) {
            auto found = lookupdatafile(dirs, replay.levelsfile);
            if (!found)
                throw std::runtime_error(o.replay + ": its levels file " +
                                         printable(replay.levelsfile) +
                                         " is not among the data files; give it with --lev");
            levels = *found;
        }
        readreplaylevel(replay, levels, o.replay, *record);
    } else if (!o.map.empty()) {
        // Only this way of loading fills the scenario's legend, which is passed along with the
        // record.
        loadtextmap(o.map, *record, &scenario->legend);
    } else {
        readlevelsdirectory(o.lev, g.play.levels, g.play.levelnames);
        // parseoptions could only compare with kMaxLevels; the real count is known once the
        // directory has been read, and it must be checked before readlevel uses the number.
        if (o.level > g.play.levels.levelcount)
            throw UsageError("--level: " + o.lev + " has " +
                             std::to_string(g.play.levels.levelcount) + " levels");
        readlevel(o.lev, g.play.levels, o.level, *record);
        g.play.levelnumber = o.level;
    }
    // The script is parsed before the level starts, so a mistake in it ends the program before any
    // frame is played. For a replay the list is empty, as parseoptions refuses --script there.
    const std::vector<ScriptCommand> script =
        o.script.empty() ? std::vector<ScriptCommand>{}
                         : parsescript(readtext(o.script, "script"), o.script);

    // The outcome never depends on the pictures, so a missing set only leaves the drawing
    // without tiles; a name the game would refuse is still refused by the loader.
    const std::string& graphics = record->graphicsfile;
    // A name that is not a bare file name counts as present without being looked up. That way it
    // reaches the loader, which refuses it, and is not passed over with a mere warning.
    const bool present = !isbarefilename(graphics) || lookupdatafile(dirs, graphics);
    if (!present)
        std::cerr << "quillnest-sim: graphics set \"" << printable(graphics)
                  << "\" is not among the data files; drawing without it\n";
    if (!o.replay.empty()) {
        scenario->startreplay(replay, *record, present);
        scenario->runreplay(replay, o.at);
    } else {
        ReplayRecorder recorder;
        // The level has to be started before begin is called, since the recorder is given the
        // running game. The scenario gets only the recorder's address, so the recorder must exist
        // for the whole of run.
        scenario->start(*record, o.seed, present);
        if (!o.record.empty()) {
            // Only the file name goes into the replay: "maps/a.lev" is stored as "a.lev". Playing
            // it back looks that name up among the data files, unless --lev gives a path.
            recorder.begin(g, std::filesystem::path(o.lev).filename().string());
            scenario->recorder = &recorder;
        }
        scenario->run(script, o.at);
        if (!o.record.empty()) {
            // Tested before anything is written, so a recording that ran over its limit leaves no
            // replay file behind.
            if (recorder.overflowed())
                throw std::runtime_error(o.record + ": the run is too long for a replay");
            writereplay(o.record, recorder.finish(g));
        }
    }

    // The picture is taken after the last frame and before the JSON is printed, so a failure here
    // leaves standard output empty. IMG_SavePNG returns 0 on success.
    if (!o.screenshot.empty() &&
        IMG_SavePNG(static_cast<SDL_Surface*>(scenario->surface().native()),
                    o.screenshot.c_str()) != 0)
        throw std::runtime_error(o.screenshot + ": cannot write the picture: " + IMG_GetError());

    // Without --at the output is a single state. With it the output is an array that holds the
    // snapshots and then the final state, so two snapshots give three elements. The final state
    // has no comma after it, which keeps the array valid JSON.
    if (o.at.empty()) {
        std::cout << scenario->json() << '\n';
    } else {
        std::cout << '[';
        for (const std::string& s : scenario->snapshots)
            std::cout << s << ",\n";
        std::cout << scenario->json() << "]\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        // This handler must come before the one for std::exception, which would also catch a
        // UsageError and leave out the usage text.
        std::cerr << "quillnest-sim: " << e.what() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quillnest-sim: " << e.what() << '\n';
        return 1;
    }
}
