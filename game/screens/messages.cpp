// The on-screen messages: their texts, the queue and the overlay drawn over every screen.
#include "game/screens/messages.h"

#include <array>

#include "game/core/pictures.h"
#include "game/screens/app.h"
#include "game/screens/audio.h"

namespace {
// Texts by number; numbers without a text are not used.
const std::array<const char*, kMaxMessages + 1> kTexts = [] {
    // The array has one slot more than kMaxMessages so that a message number is its own index;
    // slot 0 stays empty.
    std::array<const char*, kMaxMessages + 1> t{};
    // The braces above leave null pointers. Setting every slot to "" first means a number without
    // a text still gives a valid string to measure and draw.
    for (auto& s : t)
        s = "";
    t[2] = "You've just distroyed an infotron, and don't have enought left!";
    t[3] = "You must colect all the infotrons before reach the exit!";
    t[4] = "You've distroyed an other infotron...";
    t[5] = "Haha! Is seems to me that you just blocked you self.";
    t[6] = "Nop! You've find a way out...";
    t[7] = "An other infotron... keep it like this and you'll not have infotrons for exit";
    t[12] = "Music enabled";
    t[13] = "Music disabled";
    t[14] = "Sounds enabled";
    t[15] = "Sounds disabled";
    t[16] = "You cannot play the red levels!";
    t[17] = "First, please enter your name!";
    t[18] = "Click on the name field ( in the left ) to enter your name, before adding it!";
    t[19] = "Enter at least one character!";
    t[20] = "Cannot initialize sound! Sounds will be disabled";
    t[21] = "Please select and activate exit option if you want to exit";
    t[23] = "Cheater! Invincible property enabled!";
    t[24] = "Cheater! Invincible property disabled!";
    t[25] = "Tips enabled";
    t[26] = "Tips disabled";
    t[27] = "There is a unocuppied place for a name.Cannot edit it.";
    t[28] = "There is a unocuppied place for a name.Cannot delete it.";
    t[29] = "You have no name to edit.First please enter your name clicking on the name box.";
    t[30] = "You have no name to delete.First please enter your name clicking on the name box.";
    t[31] = "All 100 places for names are in use. Delete a name before adding one.";
    t[33] = "There is a unocuppied place for a name.You can play only under a name.";
    t[34] = "You can't have more than 6 lifes!";
    t[35] = "Error: Can't initialize MCI Device.";
    t[36] = "Error: Can't load music file ";
    t[37] = "Cheat enabled!";
    return t;
}();

constexpr int kLastTip = 7;
// Row i of the overlay starts at 10 + 25 * i, so the third message is drawn at y = 60.
constexpr int kOverlayX = 70, kOverlayTop = 10, kOverlayRow = 25;
constexpr TextStyle kMessageStyle{10, 0x800000, false}; // "Arial" 10, maroon
} // namespace

const char* messagetext(int32_t n) {
    // Both ends are checked here, so callers may pass a number outside the table and get an empty
    // text back.
    if (n < 1 || n > kMaxMessages) return "";
    return kTexts[static_cast<size_t>(n)];
}

// Adds the message at the end of the queue, which keeps the entries in order of arrival with the
// oldest on the top row.
void showmessage(App& app, int32_t n) {
    MessageQueue& q = app.shell.messages;
    if (n <= kLastTip && !app.game->config.showtips) return;
    // With a full queue the new message is dropped whole: it gets no mark and no sound, and the
    // older messages stay.
    if (q.count >= kMessageQueueSize) return;
    // Measured and rendered once here: the overlay then draws it every frame without allocating.
    const char* text = messagetext(n);
    // The age starts at 0. The width is kept because drawmessages needs it every frame to centre
    // the line; it belongs to kMessageStyle and must be measured again if the style changes.
    q.entries[static_cast<size_t>(q.count)] =
        QueuedMessage{n, 0, app.dxdraw.textwidth(text, kMessageStyle)};
    app.dxdraw.preparetext(text, kMessageStyle);
    ++q.count;
    // The mark outlives the message: agemessages leaves it set when the entry goes, and only
    // clearing the marks resets it. The range test keeps numbers above kMessageMarks from writing
    // past them.
    if (n >= 1 && n <= kMessageMarks) q.messageshown[static_cast<size_t>(n)] = true;
    playsound(app, "aparemesaj");
}

void agemessages(MessageQueue& q, int32_t elapsed) {
    int32_t i = 0;
    // The index moves on only when an entry stays, so two expired neighbours both go in the same
    // call.
    while (i < q.count) {
        QueuedMessage& m = q.entries[static_cast<size_t>(i)];
        m.age += elapsed;
        // The comparison is strict: with a lifetime of 5000, an entry at exactly 5000 stays for
        // one more call.
        if (m.age > kMessageLifetime) {
            // The later entries move up; the one now at i is looked at next.
            for (int32_t k = i + 1; k < q.count; ++k)
                q.entries[static_cast<size_t>(k - 1)] = q.entries[static_cast<size_t>(k)];
            --q.count;
        } else {
            ++i;
        }
    }
}

void clearmessages(MessageQueue& q) {
    // The old entries are left in the array; count alone decides which ones are live.
    q.count = 0;
    q.messageshown.fill(false);
}

void drawmessages(App& app) {
    const MessageQueue& q = app.shell.messages;
    const int background = app.perslist.find(picturename(GamePicture::mesajfond));
    for (int32_t i = 0; i < q.count; ++i) {
        const int y = kOverlayTop + kOverlayRow * i;
        // The background goes first, since the text is drawn over it.
        app.dxdraw.draw(app.perslist, background, 0, kOverlayX, y);
        const char* text = messagetext(q.entries[static_cast<size_t>(i)].number);
        // Centres the text on x = 320: a width of 200 starts it at 220.
        const int x = 320 - q.entries[static_cast<size_t>(i)].width / 2;
        app.dxdraw.drawtext(x, y, text, kMessageStyle);
    }
}
