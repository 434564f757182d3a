// A throw-away game directory with small data files, and a headless game running in it.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/pictures.h"
#include "game/screens/app.h"
#include "game/screens/input.h"
#include "game/screens/shell.h"
#include "shared/config.h"
#include "shared/dxg.h"
#include "shared/levelsfile.h"

namespace testshell {

namespace fs = std::filesystem;

inline size_t pngwrite(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    out->insert(out->end(), static_cast<const uint8_t*>(p),
                static_cast<const uint8_t*>(p) + size * n);
    return n;
}

// A PNG of one flat colour 0xAARRGGBB.
inline std::vector<uint8_t> flatpng(int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::vector<uint8_t> out;
    SDL_RWops* rw = SDL_AllocRW();
    rw->write = pngwrite;
    rw->close = [](SDL_RWops* r) {
        SDL_FreeRW(r);
        return 0;
    };
    rw->hidden.unknown.data1 = &out;
    IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    return out;
}

// A RIFF WAVE of a sine tone (silence with amplitude 0): 16-bit mono at 22050 Hz; amplitude 1 is
// full scale.
inline std::vector<uint8_t> tonewav(int milliseconds, double hz, double amplitude) {
    const uint32_t samples = 22050u * static_cast<uint32_t>(milliseconds) / 1000u;
    const uint32_t datasize = samples * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + datasize);
    auto text = [&](const char* t) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<uint8_t>(t[k]));
    };
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + datasize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    text("data");
    u32(datasize);
    for (uint32_t k = 0; k < samples; ++k) {
        const double v = amplitude * 32767.0 * std::sin(2 * 3.14159265358979 * hz * k / 22050.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return b;
}

inline std::vector<uint8_t> silentwav(int milliseconds) {
    return tonewav(milliseconds, 0, 0);
}

inline dxg::Item imageitem(const std::string& name, int w, int h, uint32_t argb) {
    dxg::Item it;
    it.name = name;
    it.kind = dxg::ItemKind::Image;
    it.transparency = dxg::Transparency::None;
    it.width = it.patternwidth = w;
    it.height = it.patternheight = h;
    it.payload = flatpng(w, h, argb);
    return it;
}

// A picture that draws nothing: `patterns` fully transparent 1 x 1 patterns side by side.
inline dxg::Item blankitem(const std::string& name, int patterns = 1) {
    // Encoded once for each width: every test directory holds some seventy of them.
    static std::map<int, std::vector<uint8_t>> encoded;
    auto [png, fresh] = encoded.try_emplace(patterns);
    if (fresh) png->second = flatpng(patterns, 1, 0x00000000u);
    dxg::Item it;
    it.name = name;
    it.kind = dxg::ItemKind::Image;
    it.transparency = dxg::Transparency::Key;
    it.width = patterns;
    it.height = it.patternwidth = it.patternheight = 1;
    it.payload = png->second;
    return it;
}

// A blank picture for each one of the table that the list lacks.
template <class Id, size_t N>
void addblanks(dxg::List& list, const RequiredPicture<Id> (&table)[N]) {
    for (const RequiredPicture<Id>& p : table)
        if (!list.findbyname(p.name)) list.add(blankitem(p.name, p.patterns));
}

// The game's list also needs items up to the last index the status panel draws.
inline void addblankitems(dxg::List& list) {
    int last = 0;
    for (const IndexedPicture& p : kGameItems)
        last = std::max(last, p.index);
    while (list.size() <= static_cast<size_t>(last))
        list.add(blankitem("item" + std::to_string(list.size())));
}

inline dxg::Item waveitem(const std::string& name, int milliseconds) {
    dxg::Item it;
    it.name = name;
    it.kind = dxg::ItemKind::Wave;
    it.payload = silentwav(milliseconds);
    return it;
}

inline void writefile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

inline std::string readfile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

constexpr uint32_t kMessageBackground = 0xFF00FF00; // "mesajfond": flat green

// A game directory holding every file the start-up needs.
class GameDir {
  public:
    GameDir() {
        char pattern[] = "/tmp/quillnest-shell-XXXXXX";
        dir_ = mkdtemp(pattern);
        dir_ += "/";
        dxg::List pers;
        pers.add(imageitem("mesajfond", 500, 20, kMessageBackground));
        pers.add(imageitem("youmadeit", 40, 40, 0xFF0000FF));
        // The start-up refuses lists without every picture the game looks up: the rest are blank.
        addblanks(pers, kGamePictures);
        addblankitems(pers);
        pers.save(dir_ + "quillnest.dxg");
        dxg::List menu;
        menu.add(imageitem("background", 64, 48, 0xFF000040));
        addblanks(menu, kMenuPictures);
        menu.save(dir_ + "meniu.dxg");
        // Only the levels' set is loaded; the others need only be there.
        dxg::List tiles;
        tiles.add(imageitem("t0", 40, 40, 0xFF101010u));
        for (const char* set : {"computer.dxg", "underground.dxg", "kitchen.dxg"})
            tiles.save(dir_ + set);
        for (int k = 1; k <= 63; ++k)
            tiles.add(imageitem("t" + std::to_string(k), 40, 40, 0xFF101010u + k));
        tiles.save(dir_ + "forest.dxg");
        dxg::List sounds;
        // Long enough to be still sounding while a test looks.
        for (const char* name : {"aparemesaj", "click", "ok", "vantreo", "explozie"})
            sounds.add(waveitem(name, 3000));
        sounds.save(dir_ + "sounds.dxg");
        config.levelsfile = "Quillnest.lev";
        config.songcount = 5;
        for (int k = 1; k <= 5; ++k) {
            config.songs[static_cast<size_t>(k)] = "song" + std::to_string(k) + ".wav";
            writefile(dir_ + config.songs[static_cast<size_t>(k)], tostring(silentwav(200)));
        }
        config.levelsongcount = 2;
        config.menusong = 2;
        config.levelsongs[1] = 3;
        config.levelsongs[2] = 0;
        writeconfig();
        writelevels(3);
    }
    ~GameDir() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    const std::string& path() const { return dir_; }
    std::string file(const std::string& name) const { return dir_ + name; }
    void remove(const std::string& name) const { fs::remove(dir_ + name); }
    void writeconfig() const { writeconfiguration(dir_ + "Quillnest.cfg", config); }

    // A levels file of n small levels on "forest.dxg".
    void writelevels(int n) const {
        LevelsFile f;
        for (int k = 1; k <= n; ++k) {
            LevelRecord r;
            r.graphicsfile = "forest.dxg";
            r.levelname = "Level " + std::to_string(k);
            r.width = 6;
            r.height = 6;
            r.startx = 60;
            r.starty = 60;
            for (int row = 1; row <= 6; ++row)
                for (int col = 1; col <= 6; ++col) {
                    r.cells[static_cast<size_t>(row)][static_cast<size_t>(col)].code = 15;
                    r.cells[static_cast<size_t>(row)][static_cast<size_t>(col)].layer = 100;
                }
            r.cells[6][6].code = 63;
            f.levels.push_back(std::move(r));
        }
        writelevelsfile(dir_ + "Quillnest.lev", f);
    }

    // Names of the files in the directory, sorted, with their sizes and contents.
    std::vector<std::pair<std::string, std::string>> snapshot() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : fs::directory_iterator(dir_))
            out.emplace_back(e.path().filename().string(), readfile(e.path().string()));
        std::sort(out.begin(), out.end());
        return out;
    }

    Configuration config;

  private:
    static std::string tostring(const std::vector<uint8_t>& b) {
        return std::string(b.begin(), b.end());
    }
    std::string dir_;
};

// A headless game in a game directory; error boxes are recorded.
struct Harness {
    explicit Harness(const std::string& gamedir, uint64_t seed = 7) {
        AppOptions options;
        options.gamedir = gamedir;
        options.headless = true;
        options.seed = seed;
        app = std::make_unique<App>(options);
        app->errorbox = [this](const std::string& text) { boxes.push_back(text); };
    }
    // The program's start: the surface comes up, then the start-up runs.
    bool start() {
        DXDrawInitialize(*app);
        return FormCreate(*app);
    }
    Game& game() { return *app->game; }
    ShellState& shell() { return app->shell; }
    void key(int32_t code, KeyShift shift = {}, bool repeat = false) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = code;
        e.repeat = repeat;
        e.alt = shift.alt;
        e.ctrl = shift.ctrl;
        e.shift = shift.shift;
        dispatch(*app, e);
    }
    // A key-down sent again by the system's auto-repeat while the key is held.
    void keyrepeat(int32_t code) { key(code, {}, true); }
    void keyup(int32_t code, KeyShift shift = {}) {
        InputEvent e;
        e.type = InputEventType::KeyUp;
        e.key = code;
        e.alt = shift.alt;
        e.ctrl = shift.ctrl;
        e.shift = shift.shift;
        dispatch(*app, e);
    }
    void type(const std::string& text) {
        for (char c : text) {
            InputEvent e;
            e.type = InputEventType::Char;
            e.ch = static_cast<uint8_t>(c);
            dispatch(*app, e);
        }
    }
    void mouse(InputEventType type, int x, int y) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        dispatch(*app, e);
    }
    void frame(int32_t elapsed) { runframe(*app, elapsed); }
    // Numbers of the queued messages, oldest first.
    std::vector<int32_t> queued() const {
        std::vector<int32_t> out;
        for (int32_t k = 0; k < app->shell.messages.count; ++k)
            out.push_back(app->shell.messages.entries[static_cast<size_t>(k)].number);
        return out;
    }

    std::unique_ptr<App> app;
    std::vector<std::string> boxes;
};

} // namespace testshell
