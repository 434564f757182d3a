// The decoded form of one image list item, shared by the image list and the surface that draws it.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "game/platform/image_list.h"

struct ImageList::Item {
    std::string name;
    int width = 0, height = 0;               // the whole picture
    int patternwidth = 0, patternheight = 0; // never 0 once loaded
    int skipwidth = 0, skipheight = 0;
    int columns = 1; // patterns per row of the picture
    int patterncount = 0;
    Transparency transparency = Transparency::None;
    SDL_Surface* surface = nullptr; // RGB565 (colour key or opaque) or ARGB8888 (alpha)
    // Transparent items: each pattern again in a run-length surface of its own, because SDL
    // walks a whole picture's runs from its left edge on every blit of a pattern inside it.
    std::vector<SDL_Surface*> patterns;

    Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    Item(Item&& other) noexcept { *this = std::move(other); }
    Item& operator=(Item&& other) noexcept;
    ~Item();

    // The rectangle of pattern p in the picture; false when p is out of range.
    bool patternrect(int p, SDL_Rect& r) const {
        if (p < 0 || p >= patterncount) return false;
        r.x = (p % columns) * patternwidth;
        r.y = (p / columns) * patternheight;
        r.w = patternwidth;
        r.h = patternheight;
        return true;
    }
};
