// Bytes from files made safe to show in a message.
#pragma once

#include <string>
#include <string_view>

// The text with every byte outside printable ASCII (control characters, NUL, binary) written as
// "\xNN", so a message shows what is there and is never cut short.
std::string printable(std::string_view bytes);
// The same for a path in a message: only control characters are written as "\xNN", so a folder
// named in UTF-8 stays readable and a name taken from a file cannot drive the terminal.
std::string printablepath(std::string_view path);
