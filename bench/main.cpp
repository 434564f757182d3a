// quillnest-bench: one summary table of frame cost against the raw blit limit of the same
// pictures, allocations per frame, level and graphics-set loading and start-up, every row measured
// in this run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "game/platform/platform_system.h"
#include "game/screens/app.h"
#include "game/screens/shell.h"
#include "idle.h"
#include "loading.h"
#include "playbench.h"
#include "present.h"
#include "timing.h"

namespace {

struct Options {
    bool quick = false;
    std::string datadir; // with its trailing separator
};

void usage() {
    std::fprintf(stderr, "usage: quillnest-bench [--quick] [--data DIR]\n"
                         "  --quick     few repetitions: a smoke run of a few seconds\n"
                         "  --data DIR  the shipped data files (default: the program's folder)\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            o.quick = true;
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            o.datadir = argv[++i];
        } else {
            usage();
            return false;
        }
    }
    if (o.datadir.empty()) o.datadir = executabledir();
    if (o.datadir.back() != '/') o.datadir.push_back('/');
    return true;
}

std::string loadaverage() {
    std::ifstream f("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(f >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}

const char* verdict(bool met) {
    return met ? "met" : "NOT met";
}

void row(const char* name, const std::string& figure, const std::string& target = "") {
    std::printf("| %-44s | %-64s | %-28s |\n", name, figure.c_str(), target.c_str());
}

std::string format(const char* fmt, auto... args) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

int run(const Options& o) {
    const int startups = o.quick ? 1 : 5;
    const int setloads = o.quick ? 1 : 5;
    const int levelloads = o.quick ? 20 : 200;
    PlayRun play;
    play.rounds = o.quick ? 2 : 20;
    play.framesperround = o.quick ? 20 : 50;
    const std::string loadbefore = loadaverage();

    const double startup = timestartup(o.datadir, startups);
    const IdleFigures idle = idlemainmenu(o.datadir, o.quick ? 1 : 5);
    const ScaledPresentFigures scaled = scaledpresent(o.quick ? 20 : 200);
    const LevelLoadFigures levels = timelevelloads(o.datadir, levelloads);
    const double setload = timegraphicsload(o.datadir, "computer.dxg", setloads);

    App app(AppOptions{o.datadir, true, 1});
    app.errorbox = [](const std::string& text) {
        std::fprintf(stderr, "quillnest-bench: %s\n", text.c_str());
    };
    DXDrawInitialize(app);
    if (!FormCreate(app)) return 1;
    const PlayFigures p = runplay(app, play);

    const int presents = o.quick ? 20 : 200;
    Present present;
    const double update = timing::medianof(presents, [&] { present.update(app.dxdraw); });
    const double lock = timing::medianof(presents, [&] { present.lock(app.dxdraw); });
    const double show = timing::medianof(presents, [&] { present.show(); });
    const double nearest = timing::medianof(presents, [&] { present.show(false); });
    const double updateshow = timing::medianof(presents, [&] {
        present.update(app.dxdraw);
        present.show();
    });
    const double lockshow = timing::medianof(presents, [&] {
        present.lock(app.dxdraw);
        present.show();
    });

    const int tiles = p.visible > 0 ? p.visible : 1;
    const double rawblit = p.pictures > 0 ? p.pictures : 1;
    const std::string loadafter = loadaverage();

    const double framex = p.shellframe / rawblit;
    const double drawx = p.draw / rawblit;
    const double tickx = p.tick / rawblit;
    std::printf("Quillnest benchmark%s: stress level 70 x 70, %d frames of %d ms in each mode; "
                "load average %s at the start, %s at the end\n\n",
                o.quick ? " (quick)" : "", p.frames, play.elapsed, loadbefore.c_str(),
                loadafter.c_str());
    std::printf("| %-44s | %-64s | %-28s |\n", "measure", "figure (medians)", "target");
    std::printf("|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(66, '-').c_str(),
                std::string(30, '-').c_str());
    row("stress state a frame", format("%d falling (of 100), %d creatures, %d explosions",
                                       p.falling, p.creatures, p.explosions));
    row("pictures a frame", format("%d on screen (%d tiles, %d explosions) of %d drawn", p.visible,
                                   p.tiles, p.visible - p.tiles, p.calls));
    row("raw blit: background + pictures of their own",
        format("%.1f us for %d pictures (%.3f us a picture)", p.pictures, tiles,
               p.pictures / tiles));
    row("  of which background copy", format("%.1f us", p.background));
    row("  of which tiles, RLE colour key",
        format("%.1f us (%.3f us a tile)", p.tilesown, p.tilesown / (p.tiles > 0 ? p.tiles : 1)));
    row("  of which explosions, RLE alpha",
        format("%.1f us (%.3f us a picture)", p.blasts,
               p.blasts / (p.visible > p.tiles ? p.visible - p.tiles : 1)));
    row("raw blit: as many tiles from one RLE sheet",
        format("%.1f us for %d tiles (%.3f us a tile) = %.2f x", p.sheet, tiles, p.sheet / tiles,
               p.sheet / rawblit));
    row("raw frame copy 640 x 480 x 2", format("%.1f us", p.copy));
    row("simulation tick alone", format("%.1f us/frame = %.2f x raw blit", p.tick, tickx),
        format("<= 0.25 x: %s", verdict(tickx <= 0.25)));
    row("drawing alone", format("%.1f us/frame; draw / raw blit = %.2f", p.draw, drawx));
    row("tick + drawing",
        format("%.1f us/frame = %.2f x raw blit", p.tickdraw, p.tickdraw / rawblit));
    row("full play frame (tick, drawing, overlay)",
        format("%.1f us/frame; frame / raw blit = %.2f", p.shellframe, framex),
        format("<= 1.5 x: %s", verdict(framex <= 1.5)));
    row("present, software renderer, 1920 x 1080",
        format("%.1f us: upload by update %.1f, scaled copy and show %.1f", updateshow, update,
               show));
    row("present, the texture streamed by lock",
        format("%.1f us: upload by lock %.1f, scaled copy and show %.1f", lockshow, lock, show));
    row("  scaled copy and show, nearest-pixel", format("%.1f us", nearest));
    row(scaled.software ? "present 1920 x 1080, own 2 x scaling, no GPU"
                        : "present 1920 x 1080 (GPU renderer)",
        format("%.0f us = %.2f x a plain copy of the 1920 x 1080 pixels (%.0f us)", scaled.present,
               scaled.present / scaled.copy, scaled.copy),
        format("<= 2 x copy: %s", verdict(scaled.present <= 2 * scaled.copy)));
    row(format("idle main menu, %.0f s at rest", idle.seconds).c_str(),
        format("%llu frames presented, %.1f %% of a core (main thread)",
               static_cast<unsigned long long>(idle.presented), 100 * idle.cpu),
        format("blinks only (<= %d): %s", 4 * static_cast<int>(idle.seconds + 0.5),
               verdict(idle.presented <= 4 * static_cast<uint64_t>(idle.seconds + 0.5))));
    row("full play frame + present (update)",
        format("%.1f us/frame = %.2f x raw blit", p.shellframe + updateshow,
               (p.shellframe + updateshow) / rawblit));
    using ull = unsigned long long;
    row("heap allocations a frame: tick + drawing",
        format("%llu max, %llu in %d frames", ull(p.playmax), ull(p.playtotal), p.frames),
        format("0: %s", verdict(p.playtotal == 0)));
    row("heap allocations a frame: whole shell frame",
        format("%llu max, %llu in %d frames (%llu new, %llu malloc)", ull(p.shellmax),
               ull(p.shelltotal), p.frames, ull(p.news), ull(p.mallocs)),
        format("0: %s", verdict(p.shelltotal == 0)));
    row("level load 99 x 99 (same graphics set)",
        format("%.0f us; file read %.0f us; beyond it %.0f us", levels.total99, levels.read99,
               levels.total99 - levels.read99),
        format("< 1000 us beyond: %s", verdict(levels.total99 - levels.read99 < 1000)));
    row("level load 40 x 40 (same graphics set)",
        format("%.0f us; file read %.0f us; beyond it %.0f us", levels.total40, levels.read40,
               levels.total40 - levels.read40),
        format("< 1000 us beyond: %s", verdict(levels.total40 - levels.read40 < 1000)));
    row("graphics set load (computer.dxg)", format("%.1f ms", setload / 1000));
    row("start-up to first drawn frame (headless)", format("%.1f ms", startup / 1000));
    if (!p.stayed) std::printf("\nwarning: the play screen left during the measured frames\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    try {
        return run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillnest-bench: %s\n", e.what());
        return 1;
    }
}
