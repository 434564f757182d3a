// The pictures the game looks up in "quillnest.dxg" (`perslist`) and "meniu.dxg" (`meniulist`),
// with the least pattern count each needs: the lookups take their names from here, and the
// start-up refuses a list that lacks one.
#pragma once

#include <cstddef>
#include <cstdint>

// The player's sprite: the idle animation runs over the rest picture, walking over the picture
// of the pressed direction; pushing up or down shows that picture's pattern 1.
constexpr int32_t kIdlePatterns = 4;
constexpr int32_t kWalkPatterns = 2;
// An explosion shows pattern trunc(timer) while its timer runs from 0 to 10.
constexpr int kExplosionPatterns = 11;

template <class Id> struct RequiredPicture {
    Id id;
    const char* name;
    int patterns = 1; // the game draws patterns 0 .. patterns - 1
};

// "quillnest.dxg" by name: the two characters' sprites, the ball's first, then the pictures of
// the play screen, the messages and the end screen.
// clang-format off
enum class GamePicture : uint8_t {
    ball, ballsus, balljos, balls, balld, ballid, ballis, ballmort,
    divaz, eddiesus, eddiejos, eddies, eddied, eddiemort,
    explozie, status, fondlm, pause, mesajfond, youmadeit, killed, aborted, terminat, termina,
    count
};
// clang-format on

inline constexpr RequiredPicture<GamePicture> kGamePictures[] = {
    {GamePicture::ball, "ball", kIdlePatterns},
    {GamePicture::ballsus, "ballsus", kWalkPatterns},
    {GamePicture::balljos, "balljos", kWalkPatterns},
    {GamePicture::balls, "balls", kWalkPatterns},
    {GamePicture::balld, "balld", kWalkPatterns},
    {GamePicture::ballid, "ballid"},
    {GamePicture::ballis, "ballis"},
    {GamePicture::ballmort, "ballmort"},
    {GamePicture::divaz, "divaz", kIdlePatterns},
    {GamePicture::eddiesus, "eddiesus", kWalkPatterns},
    {GamePicture::eddiejos, "eddiejos", kWalkPatterns},
    {GamePicture::eddies, "eddies", kWalkPatterns},
    {GamePicture::eddied, "eddied", kWalkPatterns},
    {GamePicture::eddiemort, "eddiemort"},
    {GamePicture::explozie, "explozie", kExplosionPatterns},
    {GamePicture::status, "status"},
    {GamePicture::fondlm, "fondlm"},
    {GamePicture::pause, "pause"},
    {GamePicture::mesajfond, "mesajfond"},
    {GamePicture::youmadeit, "youmadeit"},
    {GamePicture::killed, "killed"},
    {GamePicture::aborted, "aborted"},
    {GamePicture::terminat, "terminat"},
    {GamePicture::termina, "termina"},
};

// "quillnest.dxg" by index: the status panel's icons, digits and separators, pattern 0.
namespace gameitem {
constexpr int clock = 24;
constexpr int infotron = 25;
constexpr int life = 26;
constexpr int bomb = 28;
constexpr int digitzero = 29; // to 38 for 9
constexpr int infotronseparator = 39;
constexpr int timeseparator = 40;
} // namespace gameitem

struct IndexedPicture {
    int index;
    const char* what; // for messages
};

inline constexpr IndexedPicture kGameItems[] = {
    {gameitem::clock, "the clock"},
    {gameitem::infotron, "the infotron icon"},
    {gameitem::life, "the life icon"},
    {gameitem::bomb, "the bomb icon"},
    {gameitem::digitzero + 0, "the digit 0"},
    {gameitem::digitzero + 1, "the digit 1"},
    {gameitem::digitzero + 2, "the digit 2"},
    {gameitem::digitzero + 3, "the digit 3"},
    {gameitem::digitzero + 4, "the digit 4"},
    {gameitem::digitzero + 5, "the digit 5"},
    {gameitem::digitzero + 6, "the digit 6"},
    {gameitem::digitzero + 7, "the digit 7"},
    {gameitem::digitzero + 8, "the digit 8"},
    {gameitem::digitzero + 9, "the digit 9"},
    {gameitem::infotronseparator, "the infotron separator"},
    {gameitem::timeseparator, "the time separator"},
};

// "meniu.dxg", every picture drawn with pattern 0.
// clang-format off
enum class MenuPicture : uint8_t {
    vantreo, background, m2, sm, bomba, sg, in, cr, exit, mouse,
    informatii, informatii2, credits, c, c1, c2, c3, c4, c5, c6, updown,
    p1, p2, p3, p4, p5, p6, p7,
    eyn, add, adda, butoane, butoane1, butoane2, cal, ex, ex1, ex2, back, backs, ok, oks, cursor,
    ballmeniu, qnmeniu, selectyourcharacter,
    count
};
// clang-format on

inline constexpr RequiredPicture<MenuPicture> kMenuPictures[] = {
    {MenuPicture::vantreo, "vantreo"},
    {MenuPicture::background, "background"},
    {MenuPicture::m2, "m2"},
    {MenuPicture::sm, "sm"},
    {MenuPicture::bomba, "bomba"},
    {MenuPicture::sg, "sg"},
    {MenuPicture::in, "in"},
    {MenuPicture::cr, "cr"},
    {MenuPicture::exit, "exit"},
    {MenuPicture::mouse, "mouse"},
    {MenuPicture::informatii, "informatii"},
    {MenuPicture::informatii2, "informatii2"},
    {MenuPicture::credits, "credits"},
    {MenuPicture::c, "c"},
    {MenuPicture::c1, "c1"},
    {MenuPicture::c2, "c2"},
    {MenuPicture::c3, "c3"},
    {MenuPicture::c4, "c4"},
    {MenuPicture::c5, "c5"},
    {MenuPicture::c6, "c6"},
    {MenuPicture::updown, "updown"},
    {MenuPicture::p1, "p1"},
    {MenuPicture::p2, "p2"},
    {MenuPicture::p3, "p3"},
    {MenuPicture::p4, "p4"},
    {MenuPicture::p5, "p5"},
    {MenuPicture::p6, "p6"},
    {MenuPicture::p7, "p7"},
    {MenuPicture::eyn, "eyn"},
    {MenuPicture::add, "add"},
    {MenuPicture::adda, "adda"},
    {MenuPicture::butoane, "butoane"},
    {MenuPicture::butoane1, "butoane1"},
    {MenuPicture::butoane2, "butoane2"},
    {MenuPicture::cal, "cal"},
    {MenuPicture::ex, "ex"},
    {MenuPicture::ex1, "ex1"},
    {MenuPicture::ex2, "ex2"},
    {MenuPicture::back, "back"},
    {MenuPicture::backs, "backs"},
    {MenuPicture::ok, "ok"},
    {MenuPicture::oks, "oks"},
    {MenuPicture::cursor, "cursor"},
    {MenuPicture::ballmeniu, "ballmeniu"},
    {MenuPicture::qnmeniu, "qnmeniu"},
    {MenuPicture::selectyourcharacter, "selectyourcharacter"},
};

namespace pictures_detail {
// Each row stands at its own enumerator's place, so a name is found by indexing.
template <class Id, size_t N> constexpr bool inorder(const RequiredPicture<Id> (&table)[N]) {
    if (N != static_cast<size_t>(Id::count)) return false;
    for (size_t k = 0; k < N; ++k)
        if (static_cast<size_t>(table[k].id) != k) return false;
    return true;
}
} // namespace pictures_detail
static_assert(pictures_detail::inorder(kGamePictures));
static_assert(pictures_detail::inorder(kMenuPictures));

constexpr const char* picturename(GamePicture p) {
    return kGamePictures[static_cast<size_t>(p)].name;
}
constexpr const char* picturename(MenuPicture p) {
    return kMenuPictures[static_cast<size_t>(p)].name;
}
