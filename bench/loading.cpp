// Timing the level loader, the image list loader and the game's start-up.
#include "loading.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/loadlevel.h"
#include "game/core/sim.h"
#include "game/platform/image_list.h"
#include "game/screens/app.h"
#include "game/screens/shell.h"
#include "shared/levelsfile.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

// The game needs an Effects object to load a level. This one makes no sound or message and reports
// each message as already shown.
struct QuietEffects : Effects {
    void playsound(const char*) override {}
    void stopsound(const char*) override {}
    void showmessage(int) override {}
    bool messageshown(int) const override { return true; }
};

// A level of mixed cells: circuits, infotrons, balls, walls, blocks and a few creatures.
void filllevel(LevelRecord& r, int side) {
    static constexpr int32_t kCodes[] = {cell::Empty,    cell::Circuit1, cell::Circuit2, cell::Infotron,
                                         cell::Ball,     cell::Wall,     cell::Circuit3, cell::Block,
                                         cell::Empty,    cell::Chip,     cell::Circuit1, cell::Mover2};
    r.graphicsfile = "computer.dxg";
    r.levelname = "LOAD " + std::to_string(side);
    r.width = r.height = side;
    r.startx = r.starty = kCellPixels + kCellPixels / 2;
    for (int row = 1; row <= side; ++row)
        for (int c = 1; c <= side; ++c) {
            tcell& t = r.cells[static_cast<size_t>(row)][static_cast<size_t>(c)];
            // The pattern depends only on the position, so each run loads the same level. Row 1
            // starts at (7 + 3) % 12 = 10, a Circuit1, and goes on with 1, 4 and 7: Circuit1, Ball
            // and Block.
            t.code = kCodes[static_cast<size_t>(row * 7 + c * 3) % std::size(kCodes)];
            t.layer = layer::Pass1;
        }
    // The two corners are set after the fill because the pattern would otherwise decide them.
    r.cells[1][1].code = cell::Empty;
    r.cells[static_cast<size_t>(side)][static_cast<size_t>(side)].code = cell::Exit;
}

// Owns a temporary folder for as long as the object lives and deletes it with its contents, also
// when an exception ends the measure.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quillnest-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a scratch directory in /tmp");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form is used because a destructor must not throw. remove_all deletes a
        // symbolic link itself and not its target, so the linked graphics file survives.
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

LevelLoadFigures timelevelloads(const std::string& datadir, int runs) {
    ScratchDir dir;
    // The target is made absolute because a relative one would be resolved from the scratch
    // folder, where the link lies.
    fs::create_symlink(fs::absolute(datadir + "computer.dxg"), dir.path() + "/computer.dxg");
    {
        // The inner scope frees both built levels before anything is timed, leaving only the file
        // on disk.
        LevelsFile file;
        file.levels.resize(2);
        filllevel(file.levels[0], 99);
        filllevel(file.levels[1], 40);
        writelevelsfile(dir.path() + "/bench.lev", file);
    }

    auto game = std::make_unique<Game>();
    Game& g = *game;
    QuietEffects effects;
    ImageList tiles;
    // The game holds plain pointers to these locals, so they must stay alive through the last
    // loadlevel call.
    g.effects = &effects;
    g.tiles = &tiles;
    g.gamedir = dir.path() + "/";
    g.config.levelsfile = "bench.lev";
    initanimationtables(g.tables, g.config.speed);
    const std::string path = levelspath(g);
    // The directory comes before any load, since readlevel takes g.play.levels to find a level in
    // the file.
    readlevelsdirectory(path, g.play.levels, g.play.levelnames);
    loadlevel(g, 1); // loads the set once; both levels share it

    auto record = std::make_unique<LevelRecord>();
    LevelLoadFigures f;
    // Level numbers start at 1, so 1 is the level of side 99 and 2 that of side 40. The read
    // figures below time readlevel alone, into one reused record, so they can be set against the
    // whole load.
    f.total99 = timing::medianof(runs, [&] { loadlevel(g, 1); });
    f.total40 = timing::medianof(runs, [&] { loadlevel(g, 2); });
    f.read99 = timing::medianof(runs, [&] { readlevel(path, g.play.levels, 1, *record); });
    f.read40 = timing::medianof(runs, [&] { readlevel(path, g.play.levels, 2, *record); });
    return f;
}

double timegraphicsload(const std::string& datadir, const std::string& set, int runs) {
    ImageList list;
    const std::string path = datadir + set;
    // Each run loads into the same list, so later runs replace what the earlier one left.
    return timing::medianof(runs, [&] { list.loadfromfile(path); });
}

double timestartup(const std::string& datadir, int runs) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = timing::Clock::now();
        // A new App is built in each pass, so no run profits from the one before.
        App app(AppOptions{datadir, true, 1});
        app.errorbox = [](const std::string& text) { throw std::runtime_error("start-up: " + text); };
        DXDrawInitialize(app);
        if (!FormCreate(app)) throw std::runtime_error("start-up failed");
        runframe(app, 1);
        // The sample is taken while the App still exists, so its destruction at the end of the
        // pass is not timed. Start-up here includes the first frame.
        samples.push_back(timing::microseconds(t0, timing::Clock::now()));
    }
    return timing::median(samples);
}
