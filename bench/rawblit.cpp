// Raw blits straight on SDL surfaces, with nothing of the game around them.
#include "rawblit.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "game/platform/image_item.h"
#include "game/platform/image_list.h"

namespace {
constexpr int kTile = 40;
constexpr int kSheetTiles = 16;
constexpr Uint16 kKey = 0xF81F;
constexpr int kColumns = 640 / kTile, kRows = 480 / kTile;

SDL_Surface* rgb565(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
    if (!s) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    return s;
}
} // namespace

struct RawBlitData {
    SDL_Surface* sheet = nullptr;
    SDL_Surface* frame = nullptr;
    SDL_Surface* copy = nullptr;
    int tiles = 0;
    ~RawBlitData() {
        SDL_FreeSurface(sheet);
        SDL_FreeSurface(frame);
        SDL_FreeSurface(copy);
    }
};

RawBlit::RawBlit(const ImageList& tiles) : data_(std::make_unique<RawBlitData>()) {
    RawBlitData& d = *data_;
    d.sheet = rgb565(kTile * kSheetTiles, kTile);
    d.frame = rgb565(640, 480);
    d.copy = rgb565(640, 480);
    SDL_FillRect(d.sheet, nullptr, kKey);
    SDL_FillRect(d.frame, nullptr, 0x0841);
    // The set's own pictures, so the runs of transparent pixels are those the game draws.
    for (int item = 1; item < tiles.itemcount() && d.tiles < kSheetTiles; ++item) {
        const ImageList::Item* it = tiles.item(item);
        SDL_Rect src;
        if (!it || it->patternwidth != kTile || it->patternheight != kTile || !it->patternrect(0, src)) continue;
        if (it->transparency == Transparency::Alpha) continue;
        SDL_Rect dst{kTile * d.tiles, 0, kTile, kTile};
        SDL_BlitSurface(it->surface, &src, d.sheet, &dst);
        ++d.tiles;
    }
    if (d.tiles == 0) throw std::runtime_error("the graphics set has no 40 x 40 tiles");
    SDL_SetColorKey(d.sheet, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(d.sheet, 1);
    blit(1); // the first blit encodes the runs
}

RawBlit::~RawBlit() = default;

int RawBlit::sheettiles() const { return data_->tiles; }

void RawBlit::blit(int count) {
    RawBlitData& d = *data_;
    for (int i = 0; i < count; ++i) {
        const int t = i % d.tiles;
        const int cell = i % (kColumns * kRows);
        SDL_Rect src{kTile * t, 0, kTile, kTile};
        SDL_Rect dst{kTile * (cell % kColumns), kTile * (cell / kColumns), kTile, kTile};
        SDL_BlitSurface(d.sheet, &src, d.frame, &dst);
    }
}

void RawBlit::copyframe() {
    RawBlitData& d = *data_;
    SDL_BlitSurface(d.frame, nullptr, d.copy, nullptr);
}
