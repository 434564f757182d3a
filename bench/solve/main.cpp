// quillnest-solve-bench: the solver over every level of the shipped levels file, as one table:
// each level's result and time, states a second and bytes a state.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/solve/report.h"
#include "game/solve/solver.h"
#include "shared/levelsfile.h"

namespace {

struct Options {
    bool quick = false;
    double seconds = 60;
    std::string datadir;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            o.quick = true;
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            o.datadir = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            o.seconds = std::atof(argv[++i]);
            if (!(o.seconds > 0)) return false;
        } else {
            return false;
        }
    }
    if (o.datadir.empty())
        o.datadir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    return true;
}

std::string loadaverage() {
    std::ifstream f("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(f >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: quillnest-solve-bench [--quick] [--data DIR] [--seconds S]\n"
                             "  --quick      the first three levels, 2 s each: a smoke run\n"
                             "  --data DIR   the folder of Quillnest.lev (default: the program's)\n"
                             "  --seconds S  the budget of each level, 60 by default\n");
        return 2;
    }
    if (o.quick) o.seconds = 2;
    try {
        const std::string path = o.datadir + "/Quillnest.lev";
        auto levels = std::make_unique<Tlevels>();
        auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
        readlevelsdirectory(path, *levels, *names);
        const int32_t count = o.quick ? std::min(levels->levelcount, 3) : levels->levelcount;

        std::printf("Solver over %s, %.0f s and 1024 MB a level (load average %s)\n", path.c_str(),
                    o.seconds, loadaverage().c_str());
        std::printf("%-5s %-22s %-12s %8s %12s %10s %11s  %s\n", "level", "name", "result",
                    "time s", "states", "states/s", "bytes/state", "");
        uint64_t allstates = 0, allbytes = 0;
        double alltime = 0;
        int32_t won = 0;
        for (int32_t k = 1; k <= count; ++k) {
            auto record = std::make_unique<LevelRecord>();
            readlevel(path, *levels, k, *record);
            SolveOptions options;
            options.budget.seconds = o.seconds;
            options.budget.memorybytes = uint64_t(1024) << 20;
            options.levelnumber = k;
            options.levelsfile = "Quillnest.lev";
            const SolveResult r = solvelevel(*record, options);
            const char* what = r.outcome == SolveOutcome::Won     ? "won"
                               : r.outcome == SolveOutcome::NoWay ? "NO WAY"
                                                                  : "undecided";
            const double rate = r.seconds > 0 ? r.states / r.seconds : 0;
            const uint64_t perstate = r.bytesperstate;
            std::string detail = resultline(r);
            std::printf("%-5d %-22.22s %-12s %8.2f %12llu %10.0f %11llu  %s\n", k,
                        record->levelname.c_str(), what, r.seconds,
                        static_cast<unsigned long long>(r.states), rate,
                        static_cast<unsigned long long>(perstate), detail.c_str());
            std::fflush(stdout);
            won += r.outcome == SolveOutcome::Won;
            allstates += r.states;
            allbytes += r.bytesperstate * r.states;
            alltime += r.seconds;
        }
        std::printf("won %d of %d levels in %.1f s; %.0f states/s, %llu bytes/state overall "
                    "(peak memory is in the solver's progress line)\n",
                    won, count, alltime, alltime > 0 ? allstates / alltime : 0.0,
                    static_cast<unsigned long long>(allstates > 0 ? allbytes / allstates : 0));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillnest-solve-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
