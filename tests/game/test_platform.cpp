// The platform layer: drawing on the back surface, image lists, scaling, timer, events, sounds.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/platform/display.h"
#include "game/platform/event_pump.h"
#include "game/platform/frame_timer.h"
#include "game/platform/image_list.h"
#include "game/platform/music.h"
#include "game/platform/platform_system.h"
#include "game/platform/sound.h"
#include "game/platform/surface.h"
#include "shared/frametime.h"
#include "test_shell_fixture.h"

using namespace testshell;

namespace {
// A picture of w x h where each pattern of pw x ph is one flat colour from colours, in order.
std::vector<uint32_t> patterned(int w, int h, int pw, int ph,
                                const std::vector<uint32_t>& colours) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    // For a 30 x 20 picture of 10 x 10 patterns there are 3 columns, so pixel (15, 12) belongs to
    // pattern 1 * 3 + 1 = 4. Fewer colours than patterns is allowed: they start again from the
    // first.
    const int columns = w / pw;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int p = (y / ph) * columns + x / pw;
            px[static_cast<size_t>(y * w + x)] = colours[static_cast<size_t>(p) % colours.size()];
        }
    return px;
}

class Drawing : public ::testing::Test {
  protected:
    // Declared first, so the platform is up before the surface and the list are made and goes down
    // only after they are destroyed.
    PlatformSystem system{true};
    Surface s;
    ImageList list;
};
} // namespace

TEST_F(Drawing, FillsAndRectanglesAreClipped) {
    s.fill(0x0000FF);
    EXPECT_EQ(s.pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(s.pixel(639, 479), 0x0000FFu);
    // Only columns and rows 0 to 9 of this square lie on the surface, and only the last ten of
    // each for the next one. The checks take the pixels on either side of those edges.
    s.fillrect(-10, -10, 20, 20, 0xFF0000);
    s.fillrect(630, 470, 50, 50, 0x00FF00);
    EXPECT_EQ(s.pixel(9, 9), 0xFF0000u);
    EXPECT_EQ(s.pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(s.pixel(639, 479), 0x00FF00u);
    EXPECT_EQ(s.pixel(629, 479), 0x0000FFu);
    // Tests step through pixels() in 16-bit units using pitch() / 2, which works only while the
    // pitch is even.
    EXPECT_EQ(s.pitch() % 2, 0);
    EXPECT_EQ(s.pixels()[0], 0xF800); // RGB565 red
}

TEST_F(Drawing, PositionsAtTheEndsOfIntDrawNothing) {
    const std::vector<uint32_t> red(40 * 40, 0xFFFF0000);
    list.additem("red", 40, 40, 40, 40, 0, 0, Transparency::None, red.data());
    s.fill(0x0000FF);
    // Adding a width of 40 or 80 to the largest of these overflows an int, so clipping that
    // computes the right edge naively could wrap round and draw.
    const int far[] = {INT32_MIN, INT32_MIN + 20, -1000000, INT32_MAX - 20, INT32_MAX};
    for (int x : far)
        for (int y : {0, x}) {
            s.draw(list, 0, 0, x, y);
            // Swapped, so that the extreme value is also tried as y with an ordinary x.
            s.draw(list, 0, 0, y, x);
            s.drawstretchalpha(list, 0, 0, x, y, 80, 80, 128);
        }
    // ASSERT ends the test at the first wrong pixel instead of reporting up to 307,200 of them.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            ASSERT_EQ(s.pixel(x, y), 0x0000FFu) << x << ", " << y;
}

TEST_F(Drawing, PatternsAreTakenLeftToRightThenTopToBottom) {
    const std::vector<uint32_t> colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                           0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
    const auto px = patterned(30, 20, 10, 10, colours);
    list.additem("Tiles", 30, 20, 10, 10, 3, -2, Transparency::None, px.data());
    // Names match whatever their case, but only as a whole: "tile" does not find "Tiles".
    EXPECT_EQ(list.find("tILES"), 0);
    EXPECT_EQ(list.find("tile"), -1);
    EXPECT_EQ(list.patterncount(0), 6);
    EXPECT_EQ(list.skipwidth(0), 3);
    EXPECT_EQ(list.skipheight(0), -2);
    EXPECT_EQ(list.width(0), 30);
    // A pattern drawn at 100 covers 100 to 109, so 110 must stay black; otherwise a neighbouring
    // pattern has leaked in.
    for (int p = 0; p < 6; ++p) {
        s.fill(0);
        s.draw(list, 0, p, 100, 100);
        EXPECT_EQ(s.pixel(100, 100), colours[static_cast<size_t>(p)] & 0xFFFFFF) << p;
        EXPECT_EQ(s.pixel(109, 109), colours[static_cast<size_t>(p)] & 0xFFFFFF) << p;
        EXPECT_EQ(s.pixel(110, 100), 0u) << p;
        EXPECT_EQ(s.pixel(100, 110), 0u) << p;
    }
    s.fill(0);
    // Patterns run from 0 to 5 and the list has only item 0, so these three are each one step
    // outside the valid range and must be ignored.
    s.draw(list, 0, 6, 100, 100); // no such pattern
    s.draw(list, 1, 0, 100, 100); // no such item
    s.draw(list, -1, 0, 100, 100);
    EXPECT_EQ(s.pixel(100, 100), 0u);
    // Columns and rows 5 to 9 of the pattern land on 0 to 4, so (4, 4) is its last visible pixel.
    s.draw(list, 0, 0, -5, -5); // clipped
    EXPECT_EQ(s.pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(s.pixel(5, 5), 0u);
}

TEST_F(Drawing, TransparencyKindsDraw) {
    std::vector<uint32_t> px = {0xFFFF0000, 0x00000000, 0x7F00FF00,
                                0x80FF00FF}; // opaque red, clear, 49%, magenta
    // The third and fourth pixels have alpha 127 and 128, the two sides of the limit from which a
    // keyed pixel is drawn.
    list.additem("key", 4, 1, 4, 1, 0, 0, Transparency::Key, px.data());
    list.additem("none", 4, 1, 4, 1, 0, 0, Transparency::None, px.data());
    std::vector<uint32_t> half = {0x80FFFFFF};
    list.additem("alpha", 1, 1, 1, 1, 0, 0, Transparency::Alpha, half.data());

    s.fill(0x0000FF);
    s.draw(list, 0, 0, 0, 0);
    EXPECT_EQ(s.pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(s.pixel(1, 0), 0x0000FFu); // alpha below 128: left out
    EXPECT_EQ(s.pixel(2, 0), 0x0000FFu);
    EXPECT_EQ(s.pixel(3, 0), 0xFF00FFu); // a picture's own magenta is not the key

    s.fill(0x0000FF);
    s.draw(list, 1, 0, 0, 0);
    // Without transparency the alpha is ignored, and the clear pixel is drawn as the black stored
    // in it.
    EXPECT_EQ(s.pixel(1, 0), 0x000000u);

    s.fill(0x000000);
    s.draw(list, 2, 0, 0, 0);
    const uint32_t p = s.pixel(0, 0);
    // Half-transparent white over black gives about 128. The tolerance covers RGB565, whose red
    // and blue move in steps of about 8.
    EXPECT_NEAR(static_cast<int>(p >> 16), 128, 10);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 10);
}

TEST_F(Drawing, StretchedAndFadedDrawing) {
    std::vector<uint32_t> white(4, 0xFFFFFFFF);
    list.additem("w", 2, 2, 2, 2, 0, 0, Transparency::Key, white.data());
    s.fill(0);
    // Starting at 10 with a size of 20 x 8, the picture covers columns 10 to 29 and rows 10 to 17.
    s.drawstretchalpha(list, 0, 0, 10, 10, 20, 8, 255);
    EXPECT_EQ(s.pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(29, 17), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(30, 17), 0u);
    EXPECT_EQ(s.pixel(29, 18), 0u);
    s.fill(0);
    s.drawstretchalpha(list, 0, 0, 0, 0, 640, 480, 64);
    const uint32_t faded = s.pixel(320, 240);
    // White at alpha 64 over black comes to about 64 of 255 in each channel.
    EXPECT_NEAR(static_cast<int>(faded >> 16), 64, 10);
    s.fill(0);
    s.drawstretchalpha(list, 0, 0, 0, 0, 640, 480, 0);
    EXPECT_EQ(s.pixel(320, 240), 0u);
    // Fading must not leave its alpha behind on the shared item, or a later plain draw would be
    // faint or invisible.
    s.draw(list, 0, 0, 0, 0); // the item still draws solid afterwards
    EXPECT_EQ(s.pixel(1, 1), 0xFFFFFFu);
}

TEST_F(Drawing, TextHasWidthAndColour) {
    const TextStyle style{14, 0xFFFF00, false};
    const int w1 = s.textwidth("i", style), w5 = s.textwidth("iiiii", style),
              wm = s.textwidth("MMMMM", style);
    EXPECT_GT(w1, 0);
    EXPECT_GT(w5, w1);
    EXPECT_GT(wm, w5);
    EXPECT_EQ(s.textwidth("", style), 0);
    // These two bytes are not valid UTF-8, so a width above zero shows that strings are taken as
    // Latin-1.
    EXPECT_GT(s.textwidth("\xE9\xE9", style), 0); // Latin-1 letters
    EXPECT_GT(s.textwidth("Hello", TextStyle{24, 0, false}),
              s.textwidth("Hello", TextStyle{12, 0, false}));
    s.fill(0);
    s.drawtext(100, 100, "MMMMM", style);
    int yellow = 0, outside = 0;
    for (int y = 90; y < 140; ++y)
        for (int x = 90; x < 200; ++x) {
            const uint32_t p = s.pixel(x, y);
            if (p == 0xFFFF00u) ++yellow;
            // Ink beyond 100 + wm would mean that drawtext and textwidth disagree, and text
            // centred or clipped by its width would then be off.
            if (p != 0 && (x < 100 || x > 100 + wm)) ++outside;
        }
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(outside, 0);
}

TEST(ImageLists, LoadFromFileAndRefuseDamagedOnes) {
    PlatformSystem system(true);
    GameDir dir;
    ImageList list;
    list.loadfromfile(dir.file("quillnest.dxg"));
    EXPECT_EQ(list.find("MESAJFOND"), 0);
    EXPECT_EQ(list.patternwidth(0), 500);
    EXPECT_EQ(list.patternheight(0), 20);
    EXPECT_EQ(list.patterncount(0), 1);
    // The good list is loaded first so that there is something to lose when the damaged one is
    // refused.
    const int items = list.itemcount();
    writefile(dir.file("bad.dxg"), "rubbish");
    try {
        list.loadfromfile(dir.file("bad.dxg"));
        FAIL() << "a damaged list was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bad.dxg"), std::string::npos) << e.what();
    }
    EXPECT_EQ(list.itemcount(), items); // the previous items stay
    EXPECT_THROW(list.loadfromfile(dir.file("none.dxg")), std::runtime_error);
}

TEST(ImageLists, PatternSizeMustFitThePicture) {
    PlatformSystem system(true);
    ImageList list;
    std::vector<uint32_t> px(16, 0xFFFFFFFF);
    // A pattern 5 wide cannot come from a picture 4 wide, and with a width of 0 no columns could
    // be counted. Neither refusal may leave a half-added item behind.
    EXPECT_THROW(list.additem("x", 4, 4, 5, 4, 0, 0, Transparency::None, px.data()),
                 std::runtime_error);
    EXPECT_THROW(list.additem("x", 4, 4, 0, 4, 0, 0, Transparency::None, px.data()),
                 std::runtime_error);
    EXPECT_EQ(list.itemcount(), 0);
}

TEST(Scaling, PictureFitsTheOutput) {
    struct Case {
        int outw, outh;
        ViewRect view;
    };
    // A whole multiple of 640 x 480 is kept where it fills enough of the output: 1920 x 1080 gets
    // exactly twice the size, not 2.25 times. At 1280 x 800 the single size would leave too much
    // border, so the picture fills the height: 800 * 640 / 480 rounds to 1067, and half of the
    // remaining 213 rounds down to 106. An output of 0 x 0 gives an empty view and must not divide
    // by zero.
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}},
        {2560, 1440, {320, 0, 1920, 1440}},
        {1280, 800, {106, 0, 1067, 800}},
        {1366, 768, {171, 0, 1024, 768}},
        {800, 600, {80, 60, 640, 480}},
        {320, 240, {0, 0, 320, 240}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ViewRect v = fitview(c.outw, c.outh, 640, 480);
        EXPECT_EQ(v.x, c.view.x) << c.outw << "x" << c.outh;
        EXPECT_EQ(v.y, c.view.y) << c.outw << "x" << c.outh;
        EXPECT_EQ(v.w, c.view.w) << c.outw << "x" << c.outh;
        EXPECT_EQ(v.h, c.view.h) << c.outw << "x" << c.outh;
    }
}

TEST(Scaling, PointerPositionsMapBackToSurfacePixels) {
    const ViewRect v{320, 60, 1280, 960};
    struct Case {
        double px, py;
        int sx, sy;
    };
    // The view is twice the surface size, so two output pixels share one surface pixel: 321.9 is
    // 0.95 in and gives 0, while 322 gives 1. Positions in the border are held to the nearest
    // edge, as 1700 would otherwise give 690.
    const Case cases[] = {{320, 60, 0, 0},        {321.9, 61.9, 0, 0},    {322, 62, 1, 1},
                          {1599, 1019, 639, 479}, {1700, 1079, 639, 479}, {0, 0, 0, 0},
                          {960, 540, 320, 240}};
    for (const Case& c : cases) {
        // Starts outside the valid range, so a result that was never written fails the check.
        int sx = -1, sy = -1;
        viewtosurface(v, 640, 480, c.px, c.py, sx, sy);
        EXPECT_EQ(sx, c.sx) << c.px;
        EXPECT_EQ(sy, c.sy) << c.py;
    }
}

TEST(FrameTimerTest, ElapsedMillisecondsAndFrameRate) {
    FrameTimer t;
    EXPECT_FALSE(t.enabled());
    t.setenabled(true, 1000);
    EXPECT_EQ(t.tick(1016), 16);
    EXPECT_EQ(t.tick(1016), 0);
    // A hundred ticks 10 ms apart, from 1026 to 2016, carry the timer past a full second, after
    // which the rate is known.
    for (uint64_t now = 1026; now <= 2016; now += 10)
        t.tick(now);
    EXPECT_EQ(t.framerate(), 100);
    t.setenabled(false, 2016);
    t.setenabled(true, 5000); // the pause does not count
    EXPECT_EQ(t.tick(5004), 4);
    // A machine suspended for an hour: one frame of the longest length.
    EXPECT_EQ(t.tick(5004 + 3'600'000), kMaxFrameElapsed);
}

TEST(Screenshots, SavedAsPngBesideTheDataFiles) {
    PlatformSystem system(true);
    GameDir dir;
    Surface s;
    s.fill(0x102030);
    s.fillrect(5, 6, 1, 1, 0xFF0000);
    const std::string first = savescreenshot(s, dir.path());
    // The second picture takes the next free number and leaves the first one in place.
    const std::string second = savescreenshot(s, dir.path());
    EXPECT_EQ(first, dir.file("quillnest001.png"));
    EXPECT_EQ(second, dir.file("quillnest002.png"));
    SDL_Surface* png = IMG_Load(first.c_str());
    ASSERT_NE(png, nullptr);
    // The loaded picture's pixel layout depends on the file, so it is converted to a known 32-bit
    // one before being read. The top byte of that format is unused and is masked off.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB888, 0);
    EXPECT_EQ(rgb->w, 640);
    EXPECT_EQ(rgb->h, 480);
    auto at = [&](int x, int y) {
        return static_cast<const uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x] & 0xFFFFFF;
    };
    // Compared with the surface, not with the colour given to fill, because RGB565 changes it: a
    // blue of 48 is stored as 6 of 31 and reads back as 49.
    EXPECT_EQ(at(5, 6), s.pixel(5, 6));
    EXPECT_EQ(at(0, 0), s.pixel(0, 0));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
}

namespace {
void pushkey(Uint32 type, SDL_Scancode sc, SDL_Keycode code, Uint16 mod) {
    // Zeroed, so the repeat field is 0 and the event counts as a fresh press. The position and the
    // letter are passed separately so that a test can make them disagree.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}
void pushrepeat(SDL_Scancode sc, SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = code;
    // This field alone marks the event as the keyboard's own repeat of a held key.
    e.key.repeat = 1;
    SDL_PushEvent(&e);
}
void pushtext(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}
// Empties the queue and returns what was in it. Tests call it once before pushing anything, so
// that events from starting the platform are not counted. One SDL event can give two input events
// or none.
std::vector<InputEvent> drain(EventPump& pump) {
    std::vector<InputEvent> out;
    InputEvent e;
    while (pump.poll(e, nullptr))
        out.push_back(e);
    return out;
}
} // namespace

TEST(Events, KeysByPositionTypedTextAsLatin1) {
    PlatformSystem system(true);
    EventPump pump;
    drain(pump);
    // The key where US keyboards have K, whatever letter the layout puts there.
    pushkey(SDL_KEYDOWN, SDL_SCANCODE_K, SDLK_z, 0);
    pushkey(SDL_KEYUP, SDL_SCANCODE_K, SDLK_z, 0);
    auto ev = drain(pump);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, InputEventType::KeyDown);
    // 75 is the code of the letter K, although the layout reported Z: the position decides.
    EXPECT_EQ(ev[0].key, 75);
    EXPECT_EQ(ev[1].type, InputEventType::KeyUp);

    pushtext("a\xC3\xA9\xE2\x82\xAC!"); // a, e acute, euro sign (not Latin-1), !
    ev = drain(pump);
    // The euro sign disappears without a substitute, so four characters give three events.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].ch, 'a');
    EXPECT_EQ(ev[1].ch, 0xE9);
    EXPECT_EQ(ev[2].ch, '!');

    pushkey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, 0);
    pushkey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    pushkey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0);
    pushkey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0);
    ev = drain(pump);
    // Four presses give six events: Enter and Backspace each add a typed character, 13 and 8,
    // while Alt+Enter and Ctrl give only their key.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].key, vk::Enter);
    EXPECT_EQ(ev[1].type, InputEventType::Char);
    EXPECT_EQ(ev[1].ch, 13);
    EXPECT_EQ(ev[2].key, vk::Enter);
    EXPECT_TRUE(ev[2].alt); // Alt+Enter types nothing
    EXPECT_EQ(ev[3].key, vk::Backspace);
    EXPECT_EQ(ev[4].ch, 8);
    EXPECT_EQ(ev[5].key, vk::Ctrl);
    // The key was pushed without modifier bits, so the flag has to come from the Ctrl key itself.
    EXPECT_TRUE(ev[5].ctrl);
}

TEST(Events, AutoRepeatIsMarkedAndOnlyBackspaceTypesAgain) {
    PlatformSystem system(true);
    EventPump pump;
    drain(pump);
    pushkey(SDL_KEYDOWN, SDL_SCANCODE_DOWN, SDLK_DOWN, 0);
    pushrepeat(SDL_SCANCODE_DOWN, SDLK_DOWN);
    pushrepeat(SDL_SCANCODE_RETURN, SDLK_RETURN);
    pushrepeat(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    pushrepeat(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    auto ev = drain(pump);
    // Five presses and one character. The repeated Enter adds no 13, so holding it does not
    // confirm again and again, while Backspace goes on deleting.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_FALSE(ev[0].repeat);
    EXPECT_EQ(ev[1].key, vk::Down);
    EXPECT_TRUE(ev[1].repeat);
    EXPECT_EQ(ev[2].key, vk::Enter);
    EXPECT_TRUE(ev[2].repeat);
    EXPECT_EQ(ev[3].key, vk::Esc);
    EXPECT_EQ(ev[4].key, vk::Backspace);
    EXPECT_TRUE(ev[4].repeat);
    EXPECT_EQ(ev[5].type, InputEventType::Char);
    EXPECT_EQ(ev[5].ch, 8);
}

TEST(Events, MusicEndNoticeArrivesWithItsGeneration) {
    PlatformSystem system(true);
    EventPump pump;
    drain(pump);
    SDL_Event e{};
    e.type = musicendedeventtype();
    // The number travels in the event's code field and must come out unchanged as the generation.
    e.user.code = 42;
    SDL_PushEvent(&e);
    auto ev = drain(pump);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, InputEventType::MusicEnded);
    EXPECT_EQ(ev[0].generation, 42u);
}

// Samples of the mixed output at the 16-bit limit, counted on the audio thread.
void countclipped(void* counts, Uint8* stream, int len) {
    // The argument is an array of two counters: samples at the limit, then all samples. They are
    // atomic because the test reads them while the audio thread adds to them.
    auto* n = static_cast<std::atomic<int>*>(counts);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    // The length is in bytes and a sample takes two.
    for (int k = 0; k < len / 2; ++k)
        if (s[k] == 32767 || s[k] == -32768) ++n[0];
    n[1] += len / 2;
}

TEST(Sounds, AnEffectOverASongLeavesTheMixHeadroom) {
    PlatformSystem system(true);
    GameDir dir;
    writefile(dir.file("loud.wav"), [] {
        const auto b = tonewav(2000, 440, 0.95);
        return std::string(b.begin(), b.end());
    }());
    dxg::List effects;
    dxg::Item effect = waveitem("boom", 10);
    // Together the two tones could reach 1.9 times full scale, so the mix stays below the limit
    // only if it is turned down.
    effect.payload = tonewav(2000, 660, 0.95);
    effects.add(effect);
    effects.save(dir.file("loud.dxg"));

    SoundPlayer sound;
    sound.init();
    sound.loadfromfile(dir.file("loud.dxg"));
    MusicPlayer music;
    music.open(dir.file("loud.wav"));
    std::atomic<int> counts[2] = {0, 0}; // clipped, all
    Mix_SetPostMix(countclipped, counts);
    music.play();
    ASSERT_TRUE(sound.play("boom"));
    // Waits one second or a little more at most. 44100 samples are half a second of stereo sound
    // at 44100 frames a second.
    for (int k = 0; k < 100 && counts[1] < 44100; ++k)
        SDL_Delay(10);
    // The callback is removed before the counters it writes to go out of scope.
    Mix_SetPostMix(nullptr, nullptr);
    // Without this check an output that never ran would pass, having clipped nothing.
    ASSERT_GE(counts[1], 44100) << "the output did not run";
    EXPECT_EQ(counts[0], 0);
}

// Samples of the mixed output that are not silent.
void countsounding(void* counter, Uint8* stream, int len) {
    // Zero samples are left out, so the count stops growing once the song is silent.
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    for (int k = 0; k < len / 2; ++k)
        if (s[k] != 0) ++*static_cast<std::atomic<int>*>(counter);
}

TEST(MusicOutput, ASongFadesOutWhenItIsClosed) {
    PlatformSystem system(true);
    GameDir dir;
    writefile(dir.file("loud.wav"), [] {
        const auto b = tonewav(2000, 440, 0.9);
        return std::string(b.begin(), b.end());
    }());
    MusicPlayer music;
    music.open(dir.file("loud.wav"));
    std::atomic<int> sounding{0};
    Mix_SetPostMix(countsounding, &sounding);
    music.play();
    for (int k = 0; k < 100 && sounding < 20000; ++k)
        SDL_Delay(10);
    // The song has to be heard before it is closed, or there would be nothing to fade.
    ASSERT_GE(sounding, 20000) << "the output did not run";
    const int before = sounding;
    music.close();
    // Read straight after close() returns, so the fade must already have run by then. At 88,200
    // samples a second, the 17,640 asked for below are 0.2 s, which leaves a margin under the 0.3
    // s fade.
    const int during = sounding - before;
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_FALSE(music.isopen());
    // 44100 stereo frames a second: the song went on for about 0.3 s, fading, instead of a cut.
    EXPECT_GE(during, 2 * 44100 * 2 / 10);
}

TEST(Sounds, SeveralCopiesAtOnceAndStopEveryCopy) {
    PlatformSystem system(true);
    GameDir dir;
    SoundPlayer sound;
    EXPECT_FALSE(sound.play("click")); // nothing loaded
    sound.init();
    sound.loadfromfile(dir.file("sounds.dxg"));
    EXPECT_EQ(sound.find("CLICK"), 1);
    // Each play starts another copy beside those still sounding, with no early limit and no
    // restart of the first.
    for (int k = 0; k < 20; ++k)
        EXPECT_TRUE(sound.play("click"));
    EXPECT_TRUE(sound.play("ok"));
    EXPECT_EQ(sound.started("click"), 20);
    EXPECT_EQ(sound.playing("click"), 20);
    sound.stop("click");
    // Stopping by name ends all twenty copies but leaves the other sound alone.
    EXPECT_EQ(sound.playing("click"), 0);
    EXPECT_EQ(sound.playing("ok"), 1);
    EXPECT_FALSE(sound.play("nosuchwave"));
    writefile(dir.file("bad.dxg"), "rubbish");
    EXPECT_THROW(sound.loadfromfile(dir.file("bad.dxg")), std::runtime_error);
    // A failed load keeps the five sounds that were there.
    EXPECT_EQ(sound.count(), 5);
}
