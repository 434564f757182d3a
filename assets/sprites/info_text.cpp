// The words of the information pages and the credits.
#include "info_text.h"

namespace art {

// Holds the words of the help pages and the credits as plain tables, apart from the code that
// draws them. infopage picks one page by its number and draws its lines from top to bottom, while
// creditsroll walks through every credits section in order. Both tables are built on the first
// call and then returned by constant reference, so callers share one copy that lasts until the
// program ends. The strings are pointers to literals, so nothing has to be freed. The order of the
// entries matters, because the drawing code relies on it.
const std::vector<Page>& infopages() {
    // A page's place in this list is its number less one. infopage draws the second page as a key
    // table and the seventh with bullets, so moving a page also means changing those tests there.
    // The key table reads only the key and the text, and the other pages ignore the key. A line
    // with no tiles becomes a paragraph across the full width; a line with tiles puts its text
    // beside them. Adding a page also means changing the fixed seven in pagenumber.
    static const std::vector<Page> pages = {
        {"Welcome to Quillnest",
         {{{}, nullptr,
           "Deep inside the board lives a little hero with a big appetite. Every level asks the "
           "same three things of you, and every level makes them harder:"},
          {{16, 17, 18}, nullptr, "Eat your way through the circuits: just walk into them."},
          {{12}, nullptr,
           "Collect infotrons. The panel under the play field shows how many you hold and how many "
           "the exit wants."},
          {{63}, nullptr,
           "Reach the exit: once you hold enough infotrons, stand still in the cell right under it."},
          {{}, nullptr,
           "You start every level with three lives and can gather up to six. Lose the last one and "
           "the level ends, but the players screen lets you try it again at once. Use PgDn or the "
           "arrows below to read on."}}},
        {"Keys",
         {{{}, "Arrows, H J K L, keypad 8 2 4 6", "walk up, down, left and right"},
          {{}, "Space + direction", "snap: eat or collect the next cell without moving"},
          {{}, "Ctrl", "drop a bomb where you stand (no direction held)"},
          {{}, "P,  Esc", "pause the game; Esc gives up the level or leaves a screen"},
          {{}, "F1", "this help; Esc returns you to your level"},
          {{}, "PgUp, PgDn", "turn the pages of this help"},
          {{}, "C", "change your character, even during a level"},
          {{}, "T,  M,  S", "tips, music and sounds on or off"},
          {{}, "+  and  \u2212,  R", "play faster or slower; R shows the frame rate"},
          {{}, "Alt + Enter", "switch between full screen and a window"},
          {{}, "Players screen", "A add, E edit, D delete a name; ; and . pick the player; "
                                 "Up and Down pick the level; Enter plays"}}},
        {"Things to eat and collect",
         {{{16, 17, 18}, nullptr,
           "Circuits. Walk in to eat them, or hold Space and press towards one to eat it from "
           "where you stand."},
          {{12}, nullptr,
           "Infotron. Collect it. Infotrons fall when nothing holds them up and roll off round "
           "things, so look up before you grab one."},
          {{13}, nullptr, "Extra life. One more try, up to six lives."},
          {{19}, nullptr,
           "Bomb. Pick it up, then press Ctrl while standing still. It goes off one second later "
           "and clears the 3 \u00d7 3 square around it, so step away!"},
          {{14}, nullptr, "Plate. Walk over it; nothing happens."}}},
        {"Things that move",
         {{{20}, nullptr,
           "Ball. Falls and rolls off round things. Push it left or right into an empty cell. No "
           "explosion can break it."},
          {{21}, nullptr,
           "Charge box. Push it in any direction into an empty cell. It explodes when something "
           "lands on it, when a blast reaches it or when a terminal sets it off."},
          {{22}, nullptr,
           "Fuel cell. Push it sideways. It falls like a ball, and it explodes when it lands on "
           "anything solid."},
          {{}, nullptr,
           "Watch your head: a ball or an infotron that falls on you costs a life. Things that roll "
           "off a ledge you push them from can also reach you."}}},
        {"Passages and machines",
         {{{49, 50, 51, 52}, nullptr,
           "Ports. Pass through them the way the arrow points; you come out two cells further on, "
           "collecting what lies there."},
          {{23, 24, 25, 26}, nullptr,
           "Trap gates. They let you in only the arrow's way. Stop on one and it hurts: you lose a "
           "life and are thrown back two cells."},
          {{53, 54}, nullptr,
           "Terminals. Press against one to set off every charge box and fuel cell within ten "
           "cells. A floor terminal works once, stepped on from above."},
          {{28, 32}, nullptr, "Chips and hardware. Solid walls; only an explosion clears them."}}},
        {"Creatures and dangers",
         {{{38}, nullptr,
           "Snapper. Follows the walls, spinning as it turns. If it reaches you, it explodes. "
           "Drop something on it to blow it up first."},
          {{39}, nullptr,
           "Spark. Also follows the walls. Crush it with a falling ball and it bursts into "
           "infotrons."},
          {{65}, nullptr,
           "Zapper. Cross it sideways only while it is quiet. Stand on it while it crackles and "
           "it explodes under you."},
          {{66, 67}, nullptr,
           "Fans. They blow you left or right when you pass in front of them, even through walls."},
          {{}, nullptr,
           "Explosions destroy the 3 \u00d7 3 square around them and set off every charge box, "
           "fuel cell and bomb they reach. Balls and the level's border survive. An infotron "
           "caught in a blast is lost for good, so count before you blast."}}},
        {"Hints",
         {{{}, nullptr,
           "Stuck with no way out? Press Esc to give up the level and start it afresh."},
          {{}, nullptr,
           "Snapping with Space eats a circuit under a ball without stepping beneath it."},
          {{}, nullptr,
           "Tips pop up at the top of the screen when you get into trouble; T switches them off."},
          {{}, nullptr,
           "The players screen remembers how far every player has come. Levels written in red are "
           "still locked: finish the one before them."},
          {{}, nullptr,
           "Build levels of your own with the Quillnest Levels-Editor, and share them with your "
           "friends. Good luck, and mind the balls!"}}},
    };
    // infopage keeps a reference to one of these pages while it draws, which works because the
    // list is never changed or destroyed while the program is drawing.
    return pages;
}

// Sections and names appear in the roll in the order given here, with the heading turned to
// capitals while drawing. An entry that begins with a lower-case letter is drawn as a small italic
// note, so a role goes straight after the name it belongs to, and a person's name must begin with
// a capital. Each entry is one line that isn't wrapped, which is why a longer remark is split over
// two entries.
const std::vector<CreditsSection>& creditssections() {
    // Each section takes 26 for its heading, 28 for a name, 22 for a note and 52 as the gap after
    // it. A section with a single name is thus 26 + 28 + 52 = 106 high, and the whole list comes
    // to 1080. The roll has a fixed height, so additions here use up the free space at its end.
    static const std::vector<CreditsSection> sections = {
        {"Game design", {"Mara Lindqvist", "Tom\u00e1s Ferreira"}},
        {"Programming", {"Ion Petrescu", "game and engine", "Aiko Tanabe", "levels editor and tools"}},
        {"Art", {"Lena Voss", "characters and menus", "Dario Conti", "graphics sets"}},
        {"Sound and music", {"Ruth Adeyemi"}},
        {"Levels", {"Tom\u00e1s Ferreira", "Mara Lindqvist", "Ion Petrescu"}},
        {"Testing", {"Kwame Boateng", "Sofia Marin", "and everyone who stood", "under a falling ball"}},
        {"Special thanks", {"our families,", "for their patience", "with the late nights"}},
    };
    return sections;
}

} // namespace art
