// The players screen's input steps: held states, Esc, back and OK, the player and level arrows.
#include <algorithm>

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/input.h"
#include "game/screens/messages.h"
#include "game/screens/players.h"

namespace {
constexpr int32_t kMouseRepeat = 100; // ms between the steps of a held mouse button

// A new press starts the count again, also where no frame saw the key let go before it.
void holdstate(bool set, bool fresh, bool& held, uint16_t& counter) {
    // Without this, letting go and pressing again between two frames would look like one long
    // hold, and the new press would carry on at the old repeat rate.
    if (fresh) {
        held = false;
        counter = 0;
    }
    if (set) {
        // The first held frame leaves the counter at 0, which heldstep takes as an immediate step;
        // counting starts with the second.
        if (held) ++counter;
        held = true;
    } else {
        held = false;
        counter = 0;
    }
}

void escape(App& app) {
    PlayersScreenState& p = app.shell.players;
    InputState& in = app.game->input;
    // The first Esc only cancels the typing.
    if (in.escrequest && p.typing) {
        p.typing = false;
        p.typedname.clear();
        // Clearing the request here makes the next test fail, so one Esc does not both cancel the
        // typing and leave the screen.
        in.escrequest = false;
        app.shell.input.lastkey = kNoKey;
    }
    if (in.escrequest) {
        // Gives the same result as a click on the back button, choice 1, except that endtyping is
        // not called.
        p.leaving = true;
        p.playerschoice = 1;
        playsound(app, "ok");
        app.shell.input.lastkey = kNoKey;
    }
    in.escrequest = false;
}

void bottombuttons(App& app) {
    PlayersScreenState& p = app.shell.players;
    InputState& in = app.game->input;
    const int32_t x = in.mousex, y = in.mousey;
    // One area covers both buttons: x below 310 is back, above 330 is OK, and 310 to 330 is the
    // gap between them.
    const bool inside = x > 250 && x < 391 && y > 419 && y < 443;
    if (inside && in.clicked && !p.leaving) {
        p.leaving = true;
        // A click on a button ends the typing first, so that playrequest sees the name just typed.
        // A click in the gap leaves the typing alone.
        if (x < 310 || x > 330) endtyping(app);
        if (x < 310) {
            p.playerschoice = 1;
        } else if (x > 330) {
            // OK only raises the request; playrequest, called next, decides whether the level may
            // be played.
            in.enterrequest = true;
        } else {
            p.playerschoice = 0;
            showmessage(app, app.game->players.playercount == 0 ? 17 : 16);
        }
        if (p.playerschoice > 0) playsound(app, "ok");
    }
    // Takes leaving back for OK and the gap, where no choice has been made yet. After a back click
    // or an Esc the choice is 1, so leaving stands.
    if (inside && p.playerschoice == 0) p.leaving = false;
}

void playrequest(App& app) {
    Game& g = *app.game;
    PlayersScreenState& p = app.shell.players;
    InputState& in = g.input;
    if (!in.enterrequest) return;
    const size_t k = static_cast<size_t>(currententry(g));
    // The clamped entry is used, so the name and level lookups stay inside the arrays.
    if (g.players.playercount == 0) {
        showmessage(app, 17);
    } else if (g.players.playernames[k] == kNoName) {
        showmessage(app, 33);
    } else if (g.players.levelreached[k] >= g.play.levelnumber || g.shell.cheatmode) {
        p.leaving = true;
        p.playerschoice = 2;
        playsound(app, "ok");
    } else {
        showmessage(app, 16);
    }
    // The request is used up whatever the answer, so a refusal shows its message once. The click
    // goes too, so that the arrows tested later in this frame do not act on it.
    in.enterrequest = false;
    in.clicked = false;
}

// Hover over an arrow pair: 1 upper arrow, 2 between, 3 lower arrow.
void arrowpair(const InputState& in, int x0, int x1, int top, int bottom, int upperend,
               int lowerstart, bool& click, int32_t& hover) {
    const int32_t x = in.mousex, y = in.mousey;
    // Outside the area click and hover are left unchanged, so the caller has to reset hover
    // beforehand. The borders themselves do not count.
    if (x <= x0 || x >= x1 || y <= top || y >= bottom) return;
    if (in.clicked) click = true;
    // For the player arrows, with limits 301 and 334, y = 290 gives 1, 310 gives 2 and 340 gives
    // 3.
    hover = y < upperend ? 1 : y < lowerstart ? 2 : 3;
}

void choosepeople(App& app) {
    Game& g = *app.game;
    PlayersScreenState& p = app.shell.players;
    ShellInput& sh = app.shell.input;
    int32_t& current = g.players.currentplayer;
    // Kept so that a step undone by the clamp counts as no change: going back from entry 1 gives
    // 0, then 1 again, and the level is not touched.
    const int32_t before = current;
    if (sh.previousplayerrequest) {
        current -= 1;
        playsound(app, "click");
        sh.previousplayerrequest = false;
    }
    if (sh.nextplayerrequest) {
        current += 1;
        playsound(app, "click");
        sh.nextplayerrequest = false;
    }
    if (p.playerarrowclick) {
        // A click between the arrows steps nothing but is still used up below.
        if (p.playerarrowhover == 1 || p.playerarrowhover == 3) {
            current += p.playerarrowhover == 1 ? -1 : 1;
            playsound(app, "click");
        }
        p.playerarrowclick = false;
    }
    current = std::clamp(current, 1, kMaxPlayers);
    if (current != before) fitlevelnumber(g);
    // Set on every call, not just after a step, so the ball character follows the current entry
    // even if that was changed elsewhere.
    g.config.ballcharacter = g.players.playercharacter[static_cast<size_t>(current)] != 0;
}

// An arrow key sets both its held state and its request; the held state steps the level, so the
// request then only adds the click of the first step.
void levelrequest(App& app, bool& request, bool held, uint16_t counter, int32_t step) {
    if (!request) return;
    // Without a held state the key was let go before this frame saw it, so the request makes the
    // step itself and a short tap is not lost.
    if (!held) app.game->play.levelnumber += step;
    // While the key is held, only counter 0 clicks; the repeated steps after it are silent.
    if (!held || counter == 0) playsound(app, "click");
    request = false;
}

void chooselevel(App& app, int32_t dt) {
    Game& g = *app.game;
    PlayersScreenState& p = app.shell.players;
    ShellInput& sh = app.shell.input;
    // The hover is kept while a click is waiting, since the click needs to know which arrow it was
    // for.
    if (!p.levelarrowclick) p.levelarrowhover = 0;
    if (sh.mouseheld) {
        p.mouserepeat += dt;
        // The remainder is carried over: 250 ms takes off 100 twice and keeps 50. The click is a
        // flag, so even a long frame gives just one step.
        while (p.mouserepeat > kMouseRepeat) {
            p.mouserepeat -= kMouseRepeat;
            p.levelarrowclick = true;
        }
    }
    arrowpair(g.input, 330, 356, 275, 355, 298, 331, p.levelarrowclick, p.levelarrowhover);

    levelrequest(app, sh.uprequest, p.upheld, p.upcounter, -1);
    levelrequest(app, sh.downrequest, p.downheld, p.downcounter, 1);
    if (p.levelarrowclick) {
        if (p.levelarrowhover == 1 || p.levelarrowhover == 3) {
            g.play.levelnumber += p.levelarrowhover == 1 ? -1 : 1;
            playsound(app, "click");
        }
        p.levelarrowclick = false;
    }
    // Brings back any overshoot from the steps above and from playersinput. The upper limit is
    // applied first, so an empty level list gives 1 and not 0.
    g.play.levelnumber = std::max(1, std::min(g.play.levelnumber, g.play.levels.levelcount));
}
} // namespace

bool heldstep(uint16_t counter) {
    // Steps fall on counters 0, 12, 24 and 36, then 42, 48 and so on. 36 divides by both 12 and 6,
    // so the change of pace leaves no odd gap.
    return counter <= 35 ? counter % 12 == 0 : counter % 6 == 0;
}

void playersinput(App& app, int32_t dt) {
    Game& g = *app.game;
    PlayersScreenState& p = app.shell.players;
    InputState& in = g.input;

    // The held states come first because both the steps below and levelrequest in chooselevel rely
    // on them.
    holdstate(in.up, pressedsinceframe(app, InputStateId::Up), p.upheld, p.upcounter);
    holdstate(in.down, pressedsinceframe(app, InputStateId::Down), p.downheld, p.downcounter);
    // The button press is turned into a click for this frame and then cleared, so one press acts
    // once.
    in.clicked = in.button1 && p.nameinplace;
    in.button1 = false;
    // Must be reset before the three steps below: bottombuttons reads 0 as nothing chosen yet.
    p.playerschoice = 0;

    // This order matters: Esc sets its choice before bottombuttons tests it, and bottombuttons
    // raises the request that playrequest answers in the same frame.
    escape(app);
    bottombuttons(app);
    playrequest(app);

    if (!p.playerarrowclick) p.playerarrowhover = 0;
    arrowpair(in, 38, 64, 278, 358, 301, 334, p.playerarrowclick, p.playerarrowhover);
    // May pass the first or last level for a moment; chooselevel holds the number in range at the
    // end.
    if (p.upheld && heldstep(p.upcounter)) g.play.levelnumber -= 1;
    if (p.downheld && heldstep(p.downcounter)) g.play.levelnumber += 1;
    choosepeople(app);
    chooselevel(app, dt);
}
