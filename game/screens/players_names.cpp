// The players screen's name editing: edit and delete, the name field, the add button and typing.
#include <algorithm>

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/menupictures.h"
#include "game/screens/messages.h"
#include "game/screens/players.h"
#include "game/screens/saving.h"

namespace {
// Lets the players screen add, rename and delete the entries of g.players, whose names, levels and
// characters sit in parallel arrays counted from 1. playersnames turns clicks and pending requests
// into a typing session held in app.shell.players. While that session lasts, playerstyping takes
// at most one key per call and draws the name, and storetypedname writes the result to the records
// and closes the session.
constexpr uint8_t kBackspace = 8, kEnter = 13;
constexpr int32_t kCursorPeriod = 600, kCursorShown = 300;
constexpr int32_t kListFull = 31;

// The player names file stores 8-bit text: control characters have no place in a name.
bool printable(int32_t ch) {
    return (ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch <= 0xFF);
}

void pressbutton(PlayersScreenState& p, int32_t kind) {
    p.editdeletepressed = kind;
    p.editdeletetimer = 1;
}

// Edit covers x 215 to 234 and delete 241 to 260. A click on the strip between them plays no sound
// and sets no kind.
void editdeletebuttons(App& app) {
    InputState& in = app.game->input;
    ShellInput& sh = app.shell.input;
    const int32_t x = in.mousex, y = in.mousey;
    if (!in.clicked || x <= 214 || x >= 261 || y <= 360 || y >= 377) return;
    sh.editdeleterequest = true;
    if (x < 235) sh.editdeletekind = 1;
    if (x > 240) sh.editdeletekind = 2;
    if (x < 235 || x > 240) {
        playsound(app, "click");
        pressbutton(app.shell.players, sh.editdeletekind);
    }
}

// Clears lastkey so that a key pressed before the field opened is not taken as the first
// character.
void starttyping(App& app, std::string_view text, bool editing) {
    PlayersScreenState& p = app.shell.players;
    p.typing = true;
    p.typedname = text;
    p.editingname = editing;
    app.shell.input.lastkey = kNoKey;
}

void editdelete(App& app) {
    Game& g = *app.game;
    ShellInput& sh = app.shell.input;
    if (!sh.editdeleterequest) return;
    const int32_t count = g.players.playercount;
    if (sh.editdeletekind == 1) {
        if (count == 0)
            showmessage(app, 29);
        else if (g.players.currentplayer > count)
            showmessage(app, 27);
        else
            starttyping(app, g.players.playernames[static_cast<size_t>(currententry(g))], true);
    } else if (sh.editdeletekind == 2) {
        if (count == 0)
            showmessage(app, 30);
        else if (g.players.currentplayer > count)
            showmessage(app, 28);
        else {
            deleteplayer(g);
            saveplayers(app);
        }
    }
    sh.editdeleterequest = false;
    sh.editdeletekind = 0;
}

void namefield(App& app) {
    PlayersScreenState& p = app.shell.players;
    InputState& in = app.game->input;
    ShellInput& sh = app.shell.input;
    const int32_t x = in.mousex, y = in.mousey;
    const bool field = in.clicked && x > 63 && x < 208 && y > 240 && y < 265;
    // A click or request during typing is ignored, since starttyping would wipe the name typed so
    // far.
    if (!(field || sh.addrequest) || p.typing) return;
    playsound(app, "click");
    starttyping(app, {}, false);
    sh.addrequest = false;
    p.cursortimer = 0;
}

void addbutton(App& app) {
    PlayersScreenState& p = app.shell.players;
    InputState& in = app.game->input;
    const int32_t x = in.mousex, y = in.mousey;
    if (!in.clicked || x <= 206 || x >= 262 || y <= 240 || y >= 260) return;
    if (p.typedname.empty()) {
        showmessage(app, p.typing ? 19 : 18);
        return;
    }
    playsound(app, "click");
    p.addpressed = true;
    p.addtimer = 1;
    storetypedname(app);
}
} // namespace

// Expects currentplayer between 1 and playercount; editdelete rules out a free entry before
// calling. With 4 players and the second deleted, entries 3 and 4 become 2 and 3, slot 4 is
// blanked and currentplayer stays 2.
void deleteplayer(Game& g) {
    PlayerRecords& r = g.players;
    for (int32_t k = g.players.currentplayer + 1; k <= r.playercount; ++k) {
        const size_t to = static_cast<size_t>(k - 1), from = static_cast<size_t>(k);
        r.playernames[to] = r.playernames[from];
        r.levelreached[to] = r.levelreached[from];
        r.playercharacter[to] = r.playercharacter[from];
    }
    const size_t last = static_cast<size_t>(r.playercount);
    r.playernames[last] = kNoName;
    // A player added later reuses this slot and storetypedname sets no level, so this reset is
    // what makes that player start at level 1.
    r.levelreached[last] = 1;
    r.playercount -= 1;
    if (r.playercount == 0) return;
    // Deleting the last of 4 leaves currentplayer at 4 with 3 names, so it steps back to 3.
    r.currentplayer = std::min(r.currentplayer, r.playercount);
    fitlevelnumber(g);
}

// Lowers levelnumber but never raises it: for a player who has reached level 5, a chosen 8 becomes
// 5 and a 3 stays.
void fitlevelnumber(Game& g) {
    const PlayerRecords& r = g.players;
    if (r.currentplayer < 1 || r.currentplayer > r.playercount)
        return; // a free entry plays nothing
    g.play.levelnumber =
        std::min(g.play.levelnumber, r.levelreached[static_cast<size_t>(r.currentplayer)]);
}

void endtyping(App& app) {
    PlayersScreenState& p = app.shell.players;
    if (!p.typing) return;
    app.shell.input.lastkey = kNoKey;
    if (p.typedname.empty()) {
        p.typing = false;
        return;
    }
    storetypedname(app);
}

void storetypedname(App& app) {
    Game& g = *app.game;
    PlayersScreenState& p = app.shell.players;
    PlayerRecords& r = g.players;
    if (p.editingname) {
        // The arrows or a delete may have moved the current entry off the names in use meanwhile.
        if (r.currentplayer > r.playercount)
            showmessage(app, 27);
        else
            r.playernames[static_cast<size_t>(r.currentplayer)] = p.typedname;
    } else if (r.playercount >= kMaxPlayers) {
        showmessage(app, kListFull);
    } else {
        r.playercount += 1;
        r.currentplayer = r.playercount;
        r.playernames[static_cast<size_t>(r.currentplayer)] = p.typedname;
        fitlevelnumber(g);
    }
    // Reached on a refusal too: with a full list, or no name left to edit, the typed text is
    // dropped.
    p.typing = false;
    p.typedname.clear();
    saveplayers(app);
}

void playersnames(App& app) {
    editdeletebuttons(app);
    editdelete(app);
    namefield(app);
    addbutton(app);
}

void playerstyping(App& app, int32_t dt, int left) {
    PlayersScreenState& p = app.shell.players;
    int32_t& key = app.shell.input.lastkey;
    if (!p.typing) return;
    if (key != kNoKey) {
        if (key == kBackspace) {
            if (!p.typedname.empty()) p.typedname.pop_back();
        } else if (key == kEnter) {
            storetypedname(app);
        } else if (printable(key) && p.namefits && p.typedname.size() < kMaxNameLength) {
            p.typedname.push_back(static_cast<char>(key));
        }
        // Consumed whether or not it was used, so one key event cannot act again on the next
        // frame.
        key = kNoKey;
    }
    if (!p.typing) return;
    const TextStyle style = menutext(colour::aqua);
    app.dxdraw.drawtext(left + 77, 240, p.typedname, style);
    const int width = app.dxdraw.textwidth(p.typedname, style);
    // Measured after the key is handled, so the character that reaches the limit stays and later
    // ones are refused until a deletion makes the name narrower.
    p.namefits = width < kNameWidthLimit;
    // Wraps at 600 with the cursor shown below 300: 590 plus a dt of 20 gives 10, so it shows
    // again.
    p.cursortimer = (p.cursortimer + dt) % kCursorPeriod;
    if (p.cursortimer < kCursorShown)
        drawmenupicture(app, MenuPicture::cursor, left + 77 + width, 242);
}
