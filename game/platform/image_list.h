// An image list: named items of one picture cut into equal patterns, loaded from a ".dxg" file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/effects.h"

enum class Transparency { None, Key, Alpha };

class ImageList : public TileSet {
public:
    ImageList();
    ~ImageList() override;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Replaces the items with those of a ".dxg" image list; throws std::runtime_error naming the
    // file and the problem, leaving the previous items in place.
    void loadfromfile(const std::string& path) override;
    void clear();
    // Adds an item from 32-bit pixels 0xAARRGGBB, row by row (tests and generated pictures).
    void additem(std::string_view name, int width, int height, int patternwidth, int patternheight,
                 int skipwidth, int skipheight, Transparency transparency, const uint32_t* argb);

    int itemcount() const override;
    int find(std::string_view name) const; // case-insensitive; -1 when absent
    const std::string& name(int item) const;
    int patterncount(int item) const override;
    int patternwidth(int item) const;
    int patternheight(int item) const;
    int width(int item) const override; // of the whole picture
    int height(int item) const override;
    int skipwidth(int item) const override;
    int skipheight(int item) const override;

    struct Item;
    const Item* item(int index) const; // nullptr when out of range

private:
    std::unique_ptr<struct ImageListData> data_;
};
