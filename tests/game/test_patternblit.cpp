// Patterns drawn from surfaces of their own land exactly as blits from the whole picture do.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "game/platform/image_list.h"
#include "game/platform/platform_system.h"
#include "game/platform/surface.h"

namespace {

constexpr int kPw = 40, kPh = 30, kPatterns = 6, kColumns = 3; // two rows of three patterns
constexpr int kW = kPw * kColumns, kH = kPh * (kPatterns / kColumns);

// Edges of the two blends: SDL treats alpha below 8 as clear and from 248 on as opaque in one
// path but not the other, so these are the values where a faster path could differ.
constexpr uint32_t kAlphas[] = {0, 1, 7, 8, 60, 127, 128, 200, 247, 248, 254, 255};

// Pixels that vary in colour and alpha along every row, different in every pattern, with whole
// clear runs at the start and in the middle of rows.
std::vector<uint32_t> picture() {
    std::vector<uint32_t> px(static_cast<size_t>(kW * kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t n = static_cast<uint32_t>(y * 131 + x * 17 + (x / kPw) * 7);
            uint32_t a = kAlphas[(n / 3) % std::size(kAlphas)];
            if (x % kPw < 5 || (x % kPw > 20 && x % kPw < 26 && y % 4 != 0)) a = 0;
            const uint32_t rgb = (n * 2654435761u) & 0xFFFFFF;
            px[static_cast<size_t>(y * kW + x)] = a << 24 | rgb;
        }
    return px;
}

// A backdrop of many colours, so a blend shows in every pixel.
std::vector<uint32_t> backdrop() {
    std::vector<uint32_t> px(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            px[static_cast<size_t>(y * 640 + x)] =
                0xFF000000u | static_cast<uint32_t>((x * 7 + y) & 0xFF) << 16 |
                static_cast<uint32_t>((y * 3) & 0xFF) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF);
    return px;
}

SDL_Surface* argbsurface(const std::vector<uint32_t>& px, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &px[static_cast<size_t>(y * w)],
                   static_cast<size_t>(w) * 4);
    return s;
}

uint16_t to565(uint32_t argb) {
    return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) |
                                 ((argb >> 3) & 0x001F));
}

// The picture drawn the way it was drawn before patterns had surfaces of their own: a
// sub-rectangle of the whole picture, colour-keyed at alpha 128 or blended without runs.
SDL_Surface* reference(Transparency t, const std::vector<uint32_t>& px, int pattern, int x, int y) {
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* bd = argbsurface(backdrop(), 640, 480);
    SDL_BlitSurface(bd, nullptr, back, nullptr);
    SDL_FreeSurface(bd);
    SDL_Rect src{(pattern % kColumns) * kPw, (pattern / kColumns) * kPh, kPw, kPh};
    SDL_Rect dst{x, y, kPw, kPh};
    if (t == Transparency::Alpha) {
        SDL_Surface* sheet = argbsurface(px, kW, kH);
        SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(sheet, &src, back, &dst);
        SDL_FreeSurface(sheet);
    } else {
        for (int py = 0; py < kPh; ++py)
            for (int qx = 0; qx < kPw; ++qx) {
                const int tx = x + qx, ty = y + py;
                const uint32_t p = px[static_cast<size_t>((src.y + py) * kW + src.x + qx)];
                if (tx < 0 || ty < 0 || tx >= 640 || ty >= 480 || (p >> 24) < 128) continue;
                static_cast<uint16_t*>(back->pixels)[ty * (back->pitch / 2) + tx] = to565(p);
            }
    }
    return back;
}

struct Place {
    int pattern, x, y;
};

// Inside, across each edge and corner, and wholly off the surface.
constexpr Place kPlaces[] = {{0, 100, 100}, {4, -13, 50},  {2, 50, -11},  {5, 620, 200},
                             {1, 300, 465}, {3, -39, -29}, {5, 615, 470}, {0, -40, 10},
                             {4, 640, 0},   {1, 0, 480},   {2, 0, 0},     {3, 600, 450}};

} // namespace

TEST(PatternSurfaces, DrawPixelIdenticalToBlitsFromTheWholePicture) {
    PlatformSystem system{true};
    const std::vector<uint32_t> px = picture();
    const std::vector<uint32_t> bd = backdrop();
    for (Transparency t : {Transparency::Key, Transparency::Alpha}) {
        ImageList list;
        list.additem("backdrop", 640, 480, 640, 480, 0, 0, Transparency::None, bd.data());
        list.additem("picture", kW, kH, kPw, kPh, 0, 0, t, px.data());
        Surface s;
        for (const Place& at : kPlaces) {
            SCOPED_TRACE(testing::Message()
                         << (t == Transparency::Key ? "key" : "alpha") << ", pattern " << at.pattern
                         << " at " << at.x << ", " << at.y);
            s.draw(list, 0, 0, 0, 0);
            s.draw(list, 1, at.pattern, at.x, at.y);
            SDL_Surface* want = reference(t, px, at.pattern, at.x, at.y);
            int wrong = 0, firstx = -1, firsty = -1;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    const uint16_t got = s.pixels()[y * (s.pitch() / 2) + x];
                    const uint16_t exp =
                        static_cast<const uint16_t*>(want->pixels)[y * (want->pitch / 2) + x];
                    if (got != exp && wrong++ == 0) firstx = x, firsty = y;
                }
            SDL_FreeSurface(want);
            EXPECT_EQ(wrong, 0) << "first differing pixel at " << firstx << ", " << firsty;
        }
    }
}
