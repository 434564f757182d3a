// Raw blits straight on SDL surfaces, with nothing of the game around them.
#include "rawblit.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/platform/image_item.h"
#include "game/platform/image_list.h"
#include "tilecount.h"

namespace {
constexpr int kTile = 40;
constexpr int kSheetTiles = 16;
constexpr Uint16 kKey = 0xF81F;
constexpr int kColumns = 640 / kTile, kRows = 480 / kTile;

SDL_Surface* check(SDL_Surface* s) {
    if (!s) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    return s;
}

SDL_Surface* rgb565(int w, int h) {
    return check(SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565));
}

// Copies the pixels of rectangle r of the item's picture into a new surface of the same format.
SDL_Surface* cut(const ImageList::Item& it, const SDL_Rect& r) {
    SDL_Surface* from = it.surface;
    SDL_Surface* s = check(SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, from->format->BitsPerPixel,
                                                          from->format->format));
    SDL_LockSurface(from); // decodes the runs if the picture has them
    const int bytes = from->format->BytesPerPixel;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<const Uint8*>(from->pixels) + (r.y + y) * from->pitch + r.x * bytes,
                    static_cast<size_t>(r.w * bytes));
    SDL_UnlockSurface(from);
    return s;
}

// Pattern p of the item in a surface of its own with SDL's fastest form for it: colour key with
// RLE, per-pixel alpha with RLE, or a plain copy for an opaque picture.
SDL_Surface* ownsurface(const ImageList::Item& it, int p) {
    SDL_Rect r;
    if (!it.patternrect(p, r)) return nullptr;
    SDL_Surface* s = cut(it, r);
    switch (it.transparency) {
    case Transparency::Key: {
        Uint32 key = kKey;
        SDL_GetColorKey(it.surface, &key);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_SetColorKey(s, SDL_TRUE, key);
        SDL_SetSurfaceRLE(s, 1);
        break;
    }
    case Transparency::Alpha:
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(s, 1);
        break;
    case Transparency::None:
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        break;
    }
    return s;
}

struct Owned {
    std::vector<std::vector<SDL_Surface*>> items; // [item][pattern]
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        for (auto& patterns : items)
            for (SDL_Surface* s : patterns)
                SDL_FreeSurface(s);
    }
    void build(const ImageList& list) {
        items.resize(static_cast<size_t>(list.itemcount()));
        for (int k = 0; k < list.itemcount(); ++k) {
            const ImageList::Item* it = list.item(k);
            for (int p = 0; it && p < it->patterncount; ++p)
                items[static_cast<size_t>(k)].push_back(ownsurface(*it, p));
        }
    }
    SDL_Surface* get(int item, int pattern) const {
        if (item < 0 || static_cast<size_t>(item) >= items.size()) return nullptr;
        const auto& patterns = items[static_cast<size_t>(item)];
        if (pattern < 0 || static_cast<size_t>(pattern) >= patterns.size()) return nullptr;
        return patterns[static_cast<size_t>(pattern)];
    }
};
} // namespace

struct RawBlitData {
    SDL_Surface* sheet = nullptr;
    SDL_Surface* frame = nullptr;
    SDL_Surface* copy = nullptr;
    Owned tiles, sprites;
    int sheettiles = 0;
    ~RawBlitData() {
        SDL_FreeSurface(sheet);
        SDL_FreeSurface(frame);
        SDL_FreeSurface(copy);
    }
};

RawBlit::RawBlit(const ImageList& tiles, const ImageList& sprites)
    : data_(std::make_unique<RawBlitData>()) {
    RawBlitData& d = *data_;
    d.sheet = rgb565(kTile * kSheetTiles, kTile);
    d.frame = rgb565(640, 480);
    d.copy = rgb565(640, 480);
    SDL_FillRect(d.sheet, nullptr, kKey);
    SDL_FillRect(d.frame, nullptr, 0x0841);
    // The set's own pictures, so the runs of transparent pixels are those the game draws.
    for (int item = 1; item < tiles.itemcount() && d.sheettiles < kSheetTiles; ++item) {
        const ImageList::Item* it = tiles.item(item);
        if (!it || it->patternwidth != kTile || it->patternheight != kTile) continue;
        if (it->transparency != Transparency::Key) continue;
        SDL_Rect r;
        it->patternrect(0, r);
        SDL_Surface* tile = cut(*it, r);
        SDL_Rect dst{kTile * d.sheettiles, 0, kTile, kTile};
        SDL_BlitSurface(tile, nullptr, d.sheet, &dst);
        SDL_FreeSurface(tile);
        ++d.sheettiles;
    }
    if (d.sheettiles == 0)
        throw std::runtime_error("the graphics set has no 40 x 40 colour-keyed tiles");
    SDL_SetColorKey(d.sheet, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(d.sheet, 1);
    sheet(1); // the first blit encodes the runs

    d.tiles.build(tiles);
    d.sprites.build(sprites);
    // The same for every picture of its own.
    for (const Owned* owned : {&d.tiles, &d.sprites})
        for (const auto& patterns : owned->items)
            for (SDL_Surface* s : patterns)
                if (s) SDL_BlitSurface(s, nullptr, d.frame, nullptr);
}

RawBlit::~RawBlit() = default;

void RawBlit::background() {
    RawBlitData& d = *data_;
    SDL_BlitSurface(d.tiles.get(0, 0), nullptr, d.frame, nullptr);
}

void RawBlit::pictures(const BlitCount& frame, int first, int last) {
    RawBlitData& d = *data_;
    const int stored = static_cast<int>(frame.pictures.size());
    if (last > stored) last = stored;
    for (int k = first; k < last; ++k) {
        const Picture& p = frame.pictures[static_cast<size_t>(k)];
        SDL_Surface* s = (p.sprite ? d.sprites : d.tiles).get(p.item, p.pattern);
        if (!s) continue;
        SDL_Rect dst{p.x, p.y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, d.frame, &dst);
    }
}

void RawBlit::sheet(int count) {
    RawBlitData& d = *data_;
    for (int i = 0; i < count; ++i) {
        const int t = i % d.sheettiles;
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
