// The game's command-line options and the checks of a test run before the window opens.
#include "game/screens/commandline.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <ostream>

#include "game/core/replay.h"
#include "game/screens/shell.h"
#include "shared/config.h"
#include "shared/dirlookup.h"
#include "shared/levelsfile.h"
#include "shared/printable.h"
#include "shared/settings.h"

namespace {
// Turns the command line into a StartChoice and checks the files a run would need before anything
// is opened. readcommandline first reads all arguments, then hands a replay to checkreplay, or a
// levels file or level number to checklevels. Both checks return an empty string when all is well
// and otherwise the text of the problem, exceptions included. Refusals are written to err and
// carry exit status 2.
constexpr const char* kVersion = "Quillnest 1.0";

constexpr const char* kHelp =
    "Usage: quillnest [OPTION]...\n"
    "Plays Quillnest. Its data files are read from the program's directory, or when installed\n"
    "from ../share/quillnest beside it and from $XDG_DATA_HOME/quillnest, where the player's\n"
    "files are kept.\n"
    "\n"
    "  --window        start in the 640 x 480 window rather than full screen\n"
    "  --levels FILE   play the levels of FILE for this run; the configuration is not changed\n"
    "  --level N       a test run: play level N of the levels file straight away with the\n"
    "                  configured character; no progress is saved, the program ends with the\n"
    "                  level and prints how it ended: won, lost or aborted\n"
    "  --replay FILE   watch a replay (.qnr), then end: + and - change the speed, P pauses,\n"
    "                  Esc stops; its levels file is the one of that name in the game's\n"
    "                  directory, or the one given with --levels\n"
    "  --help          show this text and end\n"
    "  --version       show the version and end\n";

// A file or level that cannot be played: the arguments themselves were right.
StartChoice refusefile(std::ostream& err, const std::string& text) {
    err << "quillnest: " << text << "\n";
    StartChoice c;
    c.exitstatus = 2;
    return c;
}

// Arguments the program does not understand.
StartChoice refuse(std::ostream& err, const std::string& text) {
    // Builds on refusefile, so both kinds of refusal end with status 2; just this one adds the
    // hint about --help.
    StartChoice c = refusefile(err, text);
    err << "Try 'quillnest --help' for more information.\n";
    return c;
}

bool readnumber(const std::string& text, int32_t& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" stops at the x and is refused, as are " 5" and "+5". A
    // number too large for int32_t sets ec. value may already hold 12 after "12x", so callers must
    // look at the result first.
    return ec == std::errc() && p == end && !text.empty();
}

// The levels file a run would play: the one given, else the configured one of the data folders.
std::string runlevelspath(const StartChoice& c, const DataDirs& dirs) {
    if (!c.levelsfile.empty()) return c.levelsfile;
    Configuration config;
    readconfiguration(datafile(dirs, kConfigurationFile), config);
    return datafile(dirs, config.levelsfile);
}

// Empty when the levels file reads and holds the level; else what is wrong.
std::string checklevels(const StartChoice& c, const DataDirs& dirs) {
    if (!c.levelsfile.empty() && !readablefile(c.levelsfile))
        return "cannot read the levels file " + c.levelsfile;
    // Without a configuration the start-up itself reports the missing file.
    if (c.levelsfile.empty() && !fileexists(dirs, kConfigurationFile)) return {};
    Tlevels levels;
    std::string names[kMaxLevels + 1];
    try {
        const std::string path = runlevelspath(c, dirs);
        // A file given with --levels was tested above; this covers the configured one, whose path
        // is known only after the configuration is read.
        if (c.levelsfile.empty() && !readablefile(path))
            return "cannot read the levels file " + path;
        readlevelsdirectory(path, levels, names);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Level 0 means that no test run was asked for and passes here, so with --levels alone it is
    // enough that the directory of the file can be read.
    if (c.level > levels.levelcount)
        return "there is no level " + std::to_string(c.level) + "; the levels file has " +
               std::to_string(levels.levelcount);
    if (c.level == 0) return {};
    // The level's graphics set too: a test run has no menus to fall back on.
    auto level = std::make_unique<LevelRecord>();
    try {
        readlevel(runlevelspath(c, dirs), levels, c.level, *level);
    } catch (const std::exception& e) {
        return e.what();
    }
    // The name comes from the levels file, so it must be a bare file name before it is looked up
    // in the data folders, and it goes through printable before it is shown.
    if (!isbarefilename(level->graphicsfile) || !fileexists(dirs, level->graphicsfile))
        return "level " + std::to_string(c.level) + " needs the graphics set \"" +
               printable(level->graphicsfile) + "\", which is not in " + dirs.gamedir +
               (dirs.installed() ? " nor in " + dirs.userdir : std::string());
    return {};
}
// Empty when the replay reads and its level is the one recorded; else what is wrong.
std::string checkreplay(const StartChoice& c, const DataDirs& dirs) {
    try {
        const Replay replay = readreplay(c.replay);
        auto record = std::make_unique<LevelRecord>();
        // The name without its folders serves both for the messages and for finding the levels
        // file that belongs to the replay.
        const std::string name = std::filesystem::path(c.replay).filename().string();
        readreplaylevel(replay,
                        replaylevelspath(replay, name, dirs.userdir, dirs.gamedir, c.levelsfile),
                        name, *record);
        if (!isbarefilename(record->graphicsfile) || !fileexists(dirs, record->graphicsfile))
            return name + ": its level needs the graphics set \"" +
                   printable(record->graphicsfile) + "\", which is not in " + dirs.gamedir +
                   (dirs.installed() ? " nor in " + dirs.userdir : std::string());
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}
} // namespace

StartChoice readcommandline(const std::vector<std::string>& args, const DataDirs& dirs,
                            std::ostream& out, std::ostream& err) {
    StartChoice c;
    // Arguments are taken in order and the first decisive one ends the reading: "--help --bogus"
    // prints the help with status 0, while "--bogus --help" is refused.
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help") {
            out << kHelp;
            c.exitstatus = 0;
            return c;
        }
        if (a == "--version") {
            out << kVersion << '\n';
            c.exitstatus = 0;
            return c;
        }
        if (a == "--window") {
            c.window = true;
        } else if (a == "--replay") {
            if (k + 1 >= args.size()) return refuse(err, "option --replay needs a value");
            // Stepping k takes the next argument as the value whatever it looks like, so "--replay
            // --window" names a file called "--window".
            if (args[++k].empty()) return refuse(err, "option --replay needs a file name");
            // Made absolute so that the path keeps its meaning if the working directory changes
            // later.
            c.replay = std::filesystem::absolute(args[k]).lexically_normal().string();
        } else if (a == "--levels" || a == "--level") {
            if (k + 1 >= args.size()) return refuse(err, "option " + a + " needs a value");
            const std::string& value = args[++k];
            if (a == "--levels") {
                if (value.empty()) return refuse(err, "option --levels needs a file name");
                c.levelsfile = std::filesystem::absolute(value).lexically_normal().string();
            } else if (!readnumber(value, c.level) || c.level < 1) {
                return refuse(err, "the level number must be a whole number from 1: " + value);
            }
        } else {
            return refuse(err, "unknown option " + a);
        }
    }
    // Checked only once all arguments are read, so --levels may stand before or after --replay.
    // The levels file then goes to checkreplay, and checklevels is not run.
    if (!c.replay.empty()) {
        if (c.level > 0) return refuse(err, "--replay and --level cannot go together");
        const std::string problem = checkreplay(c, dirs);
        if (!problem.empty()) return refusefile(err, problem);
        return c;
    }
    // A plain start skips the check.
    if (!c.levelsfile.empty() || c.level > 0) {
        const std::string problem = checklevels(c, dirs);
        if (!problem.empty()) return refusefile(err, problem);
    }
    return c;
}

StartChoice readcommandline(const std::vector<std::string>& args, const std::string& gamedir,
                            std::ostream& out, std::ostream& err) {
    return readcommandline(args, portabledirs(gamedir), out, err);
}

const char* testrunoutcome(int32_t levelresult) {
    // Values other than 1 and 2 count as aborted, including the 0 that testresult holds until the
    // level has ended.
    switch (levelresult) {
    case 1:
        return "won";
    case 2:
        return "lost";
    default:
        return "aborted";
    }
}
