// The "Arial" fonts of the game's texts: Liberation Sans at 96 DPI, opened once per size.
#pragma once

#include <SDL_ttf.h>

#include <array>
#include <string>

class FontCache {
  public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of that size; throws std::runtime_error naming the font file when it cannot be
    // opened.
    TTF_Font* get(int size, bool bold);

  private:
    struct Entry {
        int size = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
    };
    std::array<Entry, 16> entries_{};
    int count_ = 0;
};

// Path of the Liberation Sans file, or empty when none is installed.
std::string liberationsanspath(bool bold);
