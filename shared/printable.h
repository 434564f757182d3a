// Bytes from files made safe to show in a message.
#pragma once

#include <string>
#include <string_view>

// The text with every byte outside printable ASCII (control characters, NUL, binary) written as
// "\xNN", so a message shows what is there and is never cut short.
std::string printable(std::string_view bytes);
