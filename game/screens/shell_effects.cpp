// The running game's Effects, on the shell's sound and message services.
#include "game/screens/shell_effects.h"

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/messages.h"

// Forwards the game's sound and message calls to the shell's global functions, where the leading
// :: keeps a method from calling itself. Message numbers outside 1 to kMessageMarks count as not
// shown.
void ShellEffects::playsound(const char* name) {
    ::playsound(app_, name);
}
void ShellEffects::stopsound(const char* name) {
    ::stopsound(app_, name);
}
void ShellEffects::showmessage(int number) {
    ::showmessage(app_, number);
}
bool ShellEffects::messageshown(int number) const {
    return number >= 1 && number <= kMessageMarks &&
           app_.shell.messages.messageshown[static_cast<size_t>(number)];
}
