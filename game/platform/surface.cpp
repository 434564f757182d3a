// The back surface: a software RGB565 SDL surface that every screen draws on.
#include "game/platform/surface.h"

#include <SDL.h>

#include <array>
#include <stdexcept>
#include <string>

#include "game/platform/fonts.h"
#include "game/platform/image_item.h"
#include "game/platform/image_list.h"

// A rendered text kept while it is in use: messages and captions stay the same for many frames,
// and rendering them again every frame costs more than the tiles under them.
struct CachedText {
    // The text, size, bold and colour together form the key: a change in one of them means another
    // picture.
    std::string utf8;
    int size = 0;
    bool bold = false;
    uint32_t colour = 0;
    // Owned by the entry and freed when the entry is reused or the surface is destroyed; null
    // marks an unused entry.
    SDL_Surface* picture = nullptr;
    uint64_t lastuse = 0;
};

struct SurfaceData {
    SDL_Surface* back = nullptr;
    FontCache fonts;
    std::string utf8; // reused text buffer
    std::array<CachedText, 16> texts;
    // Counts calls of renderedtext and serves as the time for lastuse, so entry ages do not depend
    // on the real clock.
    uint64_t textclock = 0;

    SDL_Surface* renderedtext(const TextStyle& style);
};

// Returns the picture for the text now in utf8, which the caller must have filled through toutf8.
// The cache keeps ownership, so the pointer is good only until a later call reuses that entry;
// callers blit it at once and do not free it.
SDL_Surface* SurfaceData::renderedtext(const TextStyle& style) {
    ++textclock;
    CachedText* oldest = &texts[0];
    for (CachedText& t : texts) {
        if (t.picture && t.size == style.size && t.bold == style.bold &&
            t.colour == style.colour && t.utf8 == utf8) {
            t.lastuse = textclock;
            return t.picture;
        }
        // Finds the least recently used entry along the way. Unused entries have lastuse 0 while
        // the clock starts at 1, so they are filled before a kept text is thrown out.
        if (t.lastuse < oldest->lastuse) oldest = &t;
    }
    SDL_Color c{static_cast<Uint8>((style.colour >> 16) & 0xFF),
                static_cast<Uint8>((style.colour >> 8) & 0xFF),
                static_cast<Uint8>(style.colour & 0xFF), 255};
    SDL_Surface* picture = TTF_RenderUTF8_Blended(fonts.get(style.size, style.bold), utf8.c_str(), c);
    // The old entry is given up only after the new picture exists, so a failed rendering leaves
    // the cache as it was.
    if (!picture) return nullptr;
    SDL_FreeSurface(oldest->picture);
    *oldest = CachedText{};
    oldest->utf8.reserve(256);
    oldest->utf8.assign(utf8);
    oldest->size = style.size;
    oldest->bold = style.bold;
    oldest->colour = style.colour;
    oldest->picture = picture;
    oldest->lastuse = textclock;
    return picture;
}

namespace {
Uint32 maprgb(const SDL_Surface* s, uint32_t rgb) {
    return SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Whether a w x h rectangle at (x, y) touches the surface, in 64 bits: the blitter's own clipping
// overflows on positions near the ends of int.
bool onsurface(const SDL_Surface* s, int x, int y, int w, int h) {
    // Touching the edge does not count: a 32 pixel wide picture at x = -32 ends at 0 and is
    // skipped, while at -31 one column shows.
    return int64_t{x} < s->w && int64_t{y} < s->h && int64_t{x} + w > 0 && int64_t{y} + h > 0;
}

// Latin-1 to UTF-8 into a reused buffer; true when there is anything to draw.
bool toutf8(std::string_view latin1, std::string& out) {
    out.clear();
    for (char ch : latin1) {
        auto c = static_cast<unsigned char>(ch);
        // The result is handed on as a C string, which would end at a zero anyway.
        if (c == 0) break;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            // Characters from 0x80 up take two bytes, the top two bits in the first and the low
            // six in the second: 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return !out.empty();
}
} // namespace

Surface::Surface(int width, int height) : data_(std::make_unique<SurfaceData>()) {
    data_->back = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
    if (!data_->back)
        throw std::runtime_error(std::string("Cannot create the drawing surface: ") +
                                 SDL_GetError());
    data_->utf8.reserve(512);
}

Surface::~Surface() {
    if (!data_) return;
    // Entries never filled hold null, which SDL_FreeSurface accepts.
    for (CachedText& t : data_->texts) SDL_FreeSurface(t.picture);
    SDL_FreeSurface(data_->back);
}

int Surface::width() const {
    return data_->back->w;
}
int Surface::height() const {
    return data_->back->h;
}

void Surface::fill(uint32_t rgb) {
    SDL_FillRect(data_->back, nullptr, maprgb(data_->back, rgb));
}

void Surface::fillrect(int x, int y, int w, int h, uint32_t rgb) {
    if (w <= 0 || h <= 0) return;
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(data_->back, &r, maprgb(data_->back, rgb));
}

void Surface::draw(const ImageList& list, int item, int pattern, int x, int y) {
    const ImageList::Item* it = list.item(item);
    SDL_Rect src;
    SDL_Surface* back = data_->back;
    // patternrect must come first: it fills src, whose size onsurface needs, and a pattern it
    // refuses never becomes an index below.
    if (!it || !it->patternrect(pattern, src) || !onsurface(back, x, y, src.w, src.h)) return;
    SDL_Rect dst{x, y, src.w, src.h};
    // When the item has separate surfaces for its patterns, the whole one is drawn; otherwise src
    // cuts the pattern out of the full picture.
    if (!it->patterns.empty())
        SDL_BlitSurface(it->patterns[static_cast<size_t>(pattern)], nullptr, back, &dst);
    else
        SDL_BlitSurface(it->surface, &src, back, &dst);
}

void Surface::drawstretchalpha(const ImageList& list, int item, int pattern, int x, int y, int w,
                               int h, int opacity) {
    const ImageList::Item* it = list.item(item);
    SDL_Rect src;
    if (!it || !it->patternrect(pattern, src) || w <= 0 || h <= 0 || opacity <= 0 ||
        !onsurface(data_->back, x, y, w, h))
        return;
    // Full opacity at the original size needs neither scaling nor fading, so the plain draw does
    // it with the item's own blend mode.
    if (opacity >= 255 && w == src.w && h == src.h) {
        draw(list, item, pattern, x, y);
        return;
    }
    SDL_Surface* s = it->surface;
    SDL_BlendMode oldmode;
    // The item's surface is shared by every later draw, so its blend mode is saved and put back,
    // and the alpha returned to 255. Without that, the next plain draw would come out faded.
    SDL_GetSurfaceBlendMode(s, &oldmode);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(s, static_cast<Uint8>(opacity > 255 ? 255 : opacity));
    SDL_Rect dst{x, y, w, h};
    SDL_BlitScaled(s, &src, data_->back, &dst);
    SDL_SetSurfaceAlphaMod(s, 255);
    SDL_SetSurfaceBlendMode(s, oldmode);
}

void Surface::drawtext(int x, int y, std::string_view latin1, const TextStyle& style,
                       int clipwidth) {
    if (!toutf8(latin1, data_->utf8)) return;
    SDL_Surface* text = data_->renderedtext(style);
    if (!text) return;
    // A negative clipwidth means no limit. A text 120 pixels wide with clipwidth 50 shows its left
    // 50 pixels, cut and not squeezed; 0 shows nothing.
    SDL_Rect src{0, 0, clipwidth >= 0 && clipwidth < text->w ? clipwidth : text->w, text->h};
    SDL_Rect dst{x, y, src.w, src.h};
    SDL_BlitSurface(text, &src, data_->back, &dst);
}

int Surface::textwidth(std::string_view latin1, const TextStyle& style) const {
    // Although const, this overwrites the shared utf8 buffer, so a text converted earlier must not
    // be expected there afterwards.
    if (!toutf8(latin1, data_->utf8)) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(data_->fonts.get(style.size, style.bold), data_->utf8.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

void Surface::preparetext(std::string_view latin1, const TextStyle& style) {
    // Renders into the cache without drawing, so a following drawtext with the same text and style
    // finds the picture ready, unless other texts have pushed it out.
    if (toutf8(latin1, data_->utf8)) data_->renderedtext(style);
}

uint32_t Surface::pixel(int x, int y) const {
    const SDL_Surface* s = data_->back;
    // Outside the surface the answer is 0, which is also what a black pixel gives.
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // The pitch is in bytes and a pixel takes two, hence the halving.
    uint16_t v = static_cast<const uint16_t*>(s->pixels)[y * (s->pitch / 2) + x];
    uint32_t r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
    // Repeats the top bits in the freed low ones so that the full range is reached: red 31 becomes
    // 248 | 7 = 255, and 16 becomes 128 | 4 = 132. Green has six bits and is shifted by two.
    r = (r << 3) | (r >> 2);
    g = (g << 2) | (g >> 4);
    b = (b << 3) | (b >> 2);
    return (r << 16) | (g << 8) | b;
}

const uint16_t* Surface::pixels() const {
    // Points into the back surface itself, so later drawing shows through it; rows are pitch()
    // bytes apart.
    return static_cast<const uint16_t*>(data_->back->pixels);
}
int Surface::pitch() const {
    return data_->back->pitch;
}
void* Surface::native() const {
    return data_->back;
}
