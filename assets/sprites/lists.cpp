// The three image lists in the order the programs index them.
#include "lists.h"

#include "characters.h"
#include "pictures.h"

#include <stdexcept>

namespace art {

// Builds three image lists by appending finished pictures one after another, so the order of the
// calls alone fixes the index of each item. Character strips and the explosion go in with
// addstrip, the rest as single pictures with add. Inserting or moving a call shifts the indexes
// behind it; in the first list a size check stops the run when the items before the clock do not
// number 24. Pictures marked Transparency::None depart from the default, Alpha.
ListWriter gamelist() {
    ListWriter list("quillnest.dxg");
    for (const CharacterImage& c : characterimages()) list.addstrip(c.name, c.patterns);
    list.addstrip("explozie", explosionframes());
    list.add("status", statuspanel(), Transparency::None);
    list.add("fondlm", margintile(), Transparency::None);
    list.add("pause", pausebadge());
    list.add("mesajfond", messagestrip());
    list.add("youmadeit", outcomebadge(1));
    list.add("killed", outcomebadge(2));
    list.add("aborted", outcomebadge(3));
    list.add("terminat", endbackground(), Transparency::None);
    list.add("termina", endmessage());
    // Indexes count from 0, so the next item gets the current size as its index. Ten items follow
    // the characters above, which means the check passes only with 14 character strips; one more
    // or fewer throws before the list can be written.
    if (list.items().size() != 24) throw std::runtime_error("quillnest.dxg: the status items must start at 24");
    list.add("clock", clockicon());
    list.add("infotronicon", infotronicon());
    list.add("lifeicon", lifeicon());
    list.add("levelicon", levelicon());
    list.add("bombicon", bombicon());
    // Digit 0 lands at index 29 and digit 9 at 38, so the index of a digit is 29 plus its value.
    for (int d = 0; d < 10; ++d) list.add("digit" + std::to_string(d), digit(d));
    list.add("infotronslash", infotronseparator());
    list.add("timecolon", minuteseparator());
    return list;
}

ListWriter menulist() {
    ListWriter list("meniu.dxg");
    list.add("vantreo", studiologo(), Transparency::None);
    list.add("background", menubackground(), Transparency::None);
    list.add("m2", titleshadow());
    list.add("sm", titleface());
    list.add("bomba", bombpicture());
    list.add("sg", menuitem("Start game"));
    list.add("in", menuitem("Information"));
    list.add("cr", menuitem("Credits"));
    list.add("exit", menuitem("Exit"));
    list.add("mouse", pointer());
    list.add("informatii", infobackground(), Transparency::None);
    list.add("informatii2", creditsframe());
    list.add("credits", creditsroll());
    const char* pages[] = {"c", "c1", "c2", "c3", "c4", "c5", "c6"};
    // Page numbers start at 1 and the array at 0: "c" gets page 1 and "c6" page 7.
    for (int i = 0; i < 7; ++i) list.add(pages[i], infopage(i + 1));
    list.add("updown", pagearrows());
    for (int i = 1; i <= 7; ++i) list.add("p" + std::to_string(i), pagenumber(i));
    list.add("eyn", namepanel());
    list.add("add", addbutton(false));
    list.add("adda", addbutton(true));
    list.add("butoane", arrowpair(0));
    // The argument 1 lights the upper arrow, 3 the lower one and 0 neither.
    list.add("butoane1", arrowpair(1));
    list.add("butoane2", arrowpair(3));
    list.add("cal", levelpanel());
    list.add("ex", editdelete(0));
    list.add("ex1", editdelete(1));
    list.add("ex2", editdelete(2));
    list.add("back", backbutton(false));
    list.add("backs", backbutton(true));
    list.add("ok", okbutton(false));
    list.add("oks", okbutton(true));
    list.add("cursor", textcursor());
    list.add("ballmeniu", characterportrait(true));
    list.add("qnmeniu", characterportrait(false));
    list.add("selectyourcharacter", selecttitle());
    return list;
}

ListWriter editorlist() {
    ListWriter list("Editor.dxg");
    list.add("p", paletteframe());
    list.add("fondtop", sidepanel());
    list.add("mousex", tilepointer());
    list.add("mouseup", scrollpointer(0));
    list.add("mousedown", scrollpointer(2));
    list.add("mouseleft", scrollpointer(3));
    list.add("mouse", pointer());
    list.add("about", aboutpicture(), Transparency::None);
    return list;
}

} // namespace art
